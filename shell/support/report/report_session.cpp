/*
 * Takes a report from its print options through the run to the preview or the printer. begin() and
 * step() return true while cycles remain; once the progress window is open, the end of the run
 * goes through end(), which closes it before the pages are delivered.
 */
#include "shell/support/report/report_session.h"

#include "shell/support/report/report_kit.h"

namespace vlm {

ReportSession::ReportSession(ReportJob& job, ReportFrame& frame, ReportKit& kit)
    : kit_(kit)
    , run_(job, frame)
{
}

bool ReportSession::begin()
{
    const auto chosen = kit_.askPrintOptions(PrintOptions {});
    if (!chosen) {
        run_.cancel();
        return false;
    }
    options_ = *chosen;
    if (!run_.openFiles())
        return false;
    kit_.openProgress();
    progressOpen_ = true;
    // Set before start(), which already reports 0 percent.
    run_.onProgress([this](int percent, const std::string& text) { kit_.showProgress(percent, text); });
    run_.start();
    return run_.ended() ? end() : true;
}

bool ReportSession::step()
{
    // Without this, a further call would reach end() again and deliver a document already moved
    // out.
    if (run_.ended())
        return false;
    if (kit_.cancelRequested())
        run_.cancel();
    else
        run_.cycle();
    return run_.ended() ? end() : true;
}

bool ReportSession::end()
{
    if (progressOpen_) {
        kit_.closeProgress();
        progressOpen_ = false;
    }
    if (run_.state() == ReportRun::State::Completed) {
        if (options_.preview)
            kit_.display(run_.takeDocument());
        else
            kit_.print(run_.takeDocument(), options_);
    }
    return false;
}

int runReport(ReportJob& job, ReportFrame& frame, ReportKit& kit)
{
    ReportSession session(job, frame, kit);
    if (session.begin())
        while (session.step()) { }
    return session.response();
}

} // namespace vlm
