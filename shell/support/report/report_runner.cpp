#include "shell/support/report/report_runner.h"

#include <QtCore/QTimer>

#include "shell/support/report/report_frame.h"
#include "shell/support/report/report_job.h"
#include "shell/support/report/report_kit.h"

namespace vlm {

ReportRunner::ReportRunner(
    std::unique_ptr<ReportJob> job, std::unique_ptr<ReportFrame> frame, std::unique_ptr<ReportKit> kit, QObject* parent)
    : QObject(parent)
    , job_(std::move(job))
    , frame_(std::move(frame))
    , kit_(std::move(kit))
    , session_(*job_, *frame_, *kit_)
{
}

ReportRunner::~ReportRunner() = default;

void ReportRunner::start()
{
    running_ = true;
    if (session_.begin())
        scheduleCycle();
    else
        end();
}

// Each cycle is queued after the events already waiting, never nested inside one of them: a cycle
// cannot start again while the progress window is repainting for the one before.
void ReportRunner::scheduleCycle()
{
    QTimer::singleShot(0, this, &ReportRunner::cycle);
}

void ReportRunner::cycle()
{
    if (session_.step())
        scheduleCycle();
    else
        end();
}

void ReportRunner::end()
{
    running_ = false;
    emit finished(session_.response());
}

} // namespace vlm
