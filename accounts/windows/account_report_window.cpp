#include "accounts/windows/account_report_window.h"

#include "dictionary/records/kardex.h"
#include "dictionary/work_file_run.h"

namespace vlm::accounts {

bool AccountReportWindow::rowsRead(const WorkRows& rows, const char* caption)
{
    if (rows.status)
        return true;
    tell(caption, "NO SE PUDO LEER LOS DATOS DEL REPORTE ||" + rows.status.message);
    return false;
}

void AccountReportWindow::printRows(const char* report, const WorkRows& rows, WorkReportCall call, const char* caption,
    const std::vector<Long>* accounts)
{
    if (!rowsRead(rows, caption))
        return;
    File<RepCxC01> work;
    File<Kardex> list;
    std::vector<FileHandle*> files { &work };
    if (accounts)
        files.push_back(&list);
    const auto fill = [&](WorkFileRun& run) {
        Status written = run.start();
        for (std::size_t i = 0; written && i < rows.rows.size(); ++i) {
            work.rec = rows.rows[i];
            written = work.add();
        }
        for (std::size_t i = 0; written && accounts && i < accounts->size(); ++i) {
            list.clear();
            list.rec.NROMOV = (*accounts)[i];
            written = list.add();
        }
        if (written)
            written = run.flush();
        if (!written)
            written.message = "NO SE PUDO PREPARAR EL REPORTE ||" + written.message;
        return written;
    };
    printFromWorkFiles(files, fill, report, { Request::None, std::move(call) }, caption);
}

} // namespace vlm::accounts
