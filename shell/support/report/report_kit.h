#pragma once

#include "shell/support/report/page_document.h"
#include "shell/support/report/print_options.h"

#include <optional>
#include <string>

namespace vlm {

// The print options, the progress window, the preview and the printer as a report run uses them.
// The windowed kit shows dialogs; tests put a scripted one in its place.
class ReportKit {
public:
    virtual ~ReportKit() = default;

    // The print options, starting from `initial`; empty when the user cancelled.
    virtual std::optional<PrintOptions> askPrintOptions(const PrintOptions& initial) = 0;

    virtual void openProgress() = 0;
    virtual void showProgress(int percent, const std::string& text) = 0;
    // Asked between cycles: the user pressed Cancel or closed the progress window.
    virtual bool cancelRequested() = 0;
    virtual void closeProgress() = 0;

    // Shows the pages under the report's title, at 100 %, maximised; the user may print them there.
    virtual void display(PageDocument pages) = 0;
    // Sends the pages to the printer chosen in the options, in the copies and order chosen there.
    virtual void print(const PageDocument& pages, const PrintOptions& options) = 0;
};

} // namespace vlm
