/*
 * Fills the account report work files from rows gathered in memory and prints a list from them.
 * printRows passes the filling as a callback to printFromWorkFiles, which hands it the WorkFileRun
 * to write under.
 */
#include "accounts/windows/account_report_window.h"

#include "dictionary/records/kardex.h"
#include "dictionary/work_file_run.h"

namespace vlm::accounts {

void AccountReportWindow::printRows(const char* report, const std::function<WorkRows()>& gather, WorkReportCall call,
    const char* caption, const std::vector<Long>* accounts)
{
    File<RepCxC01> work;
    File<Kardex> list;
    // The Kardex file is taken only when accounts are given.
    std::vector<FileHandle*> files { &work };
    if (accounts)
        files.push_back(&list);
    const auto fill = [&](WorkFileRun& run) {
        const WorkRows rows = gather();
        // Checked before the status, so a stopped run ends without an error message.
        if (runProgress()->stopped())
            return Status::ok();
        if (!rows.status) {
            Status unread = rows.status;
            unread.message = "NO SE PUDO LEER LOS DATOS DEL REPORTE ||" + unread.message;
            return unread;
        }
        Status written = run.start();
        // One failed write ends both loops and skips the flush, and its message gets the heading
        // below.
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
