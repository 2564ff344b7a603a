#pragma once

#include "shell/support/report/print_options.h"
#include "shell/support/report/report_run.h"

namespace vlm {

class ReportFrame;
class ReportJob;
class ReportKit;

// A report called from a window: print options, the run under its progress window, then the preview
// or the printer. begin() and step() let a driver give the event loop its turn between cycles.
class ReportSession {
public:
    ReportSession(ReportJob& job, ReportFrame& frame, ReportKit& kit);

    // False when the session ended already: options cancelled (nothing opened), a file not opened,
    // an empty selection (nothing shown, nothing said) or a view that would not open.
    bool begin();
    // One cycle; false once the session has ended, after the pages were shown or printed.
    bool step();

    // 1 when the report reached its end, 2 otherwise.
    int response() const { return run_.response(); }
    const ReportRun& run() const { return run_; }

private:
    bool end();

    ReportKit& kit_;
    ReportRun run_;
    PrintOptions options_;
    bool progressOpen_ = false;
};

// Runs a report start to end without giving the event loop a turn: for callers that hold no window
// (tests, batch printing) and for measuring.
int runReport(ReportJob& job, ReportFrame& frame, ReportKit& kit);

} // namespace vlm
