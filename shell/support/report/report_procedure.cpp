#include "shell/support/report/report_procedure.h"

#include <QtCore/QEventLoop>
#include <QtWidgets/QApplication>

#include "shell/support/report/dialog_report_kit.h"
#include "shell/support/report/report_job.h"
#include "shell/support/report/report_runner.h"
#include "shell/support/report/standard_report_frame.h"

namespace vlm {

namespace {

ReportProcedure::KitFactory& kitFactory()
{
    static ReportProcedure::KitFactory installed;
    return installed;
}

std::unique_ptr<ReportKit> makeKit(QWidget* dialogParent)
{
    if (kitFactory())
        return kitFactory()(dialogParent);
    return std::make_unique<DialogReportKit>(dialogParent);
}

} // namespace

ReportProcedure::ReportProcedure(std::string name, JobFactory makeJob)
    : ReportProcedure(std::move(name), [makeJob = std::move(makeJob)](const CallRequest&) { return makeJob(); })
{
}

ReportProcedure::ReportProcedure(std::string name, RequestJobFactory makeJob)
    : Procedure(std::move(name), WindowLayout {})
    , makeJob_(std::move(makeJob))
{
}

std::unique_ptr<ReportJob> ReportProcedure::makeJob(const CallRequest& request) const
{
    return makeJob_(request);
}

void ReportProcedure::useKit(KitFactory factory)
{
    kitFactory() = std::move(factory);
}

// The report runs here, before any window would open, and the procedure then ends without one: its
// answer is the report's. The caller waits, as for any called procedure, while the run gives the event
// loop a turn after every cycle.
bool ReportProcedure::prepareRecords()
{
    QWidget* dialogParent = QApplication::activeWindow();
    ReportRunner runner(makeJob_(request()), std::make_unique<StandardReportFrame>(), makeKit(dialogParent));
    int response = 2;
    QEventLoop loop;
    connect(&runner, &ReportRunner::finished, &loop, [&](int answer) {
        response = answer;
        loop.quit();
    });
    runner.start();
    if (runner.running())
        loop.exec(QEventLoop::DialogExec);
    setLocalResponse(response == 1 ? Response::Completed : Response::Cancelled);
    return false;
}

} // namespace vlm
