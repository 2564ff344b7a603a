#include "accounts/windows/account_report_window.h"

#include "dictionary/records/kardex.h"
#include "dictionary/work_file_run.h"
#include "shell/support/process/question_presenter.h"
#include "shell/support/process/wait_cursor.h"

#include <QPushButton>
#include <chrono>

namespace vlm::accounts {

void AccountReportWindow::whenPressed(int button, std::function<void()> action)
{
    connect(control<QPushButton>(button), &QPushButton::clicked, this, std::move(action));
}

StdDate AccountReportWindow::firstOfMonth(StdDate date)
{
    const auto ymd = fromStdDate(date);
    return toStdDate(ymd.year() / ymd.month() / std::chrono::day { 1 });
}

void AccountReportWindow::exportTable(const char* shownPath, const std::function<std::string(std::string* note)>& write)
{
    std::string failure;
    std::string note;
    {
        WaitCursor wait;
        failure = write(&note);
    }
    if (!failure.empty()) {
        questionPresenter().tell(
            { "A V I S O", "     NO SE PUDO CREAR EL ARCHIVO EN " + std::string(shownPath) + " ||" + failure });
        return;
    }
    questionPresenter().tell(
        { "A V I S O", "     SE HA CREADO EL ARCHIVO EN " + std::string(shownPath) + " ||" + note });
    procedureReturn();
}

bool AccountReportWindow::rowsRead(const WorkRows& rows, const char* caption)
{
    if (rows.status)
        return true;
    questionPresenter().tell({ caption, "NO SE PUDO LEER LOS DATOS DEL REPORTE ||" + rows.status.message });
    return false;
}

} // namespace vlm::accounts

namespace vlm::accounts {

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
    WorkFileRun run(files);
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
    if (!written) {
        questionPresenter().tell({ caption, "NO SE PUDO PREPARAR EL REPORTE ||" + written.message });
        return;
    }
    this->call(report, { Request::None, std::move(call) });
}

} // namespace vlm::accounts
