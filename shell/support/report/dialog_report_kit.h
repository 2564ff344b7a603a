#pragma once

#include <QtCore/QPointer>

#include "shell/support/report/report_kit.h"
#include "shell/support/report/report_progress_dialog.h"

class QWidget;

namespace vlm {

// The report kit of the windows: the options dialog, the progress window, the preview and the printer.
class DialogReportKit : public ReportKit {
public:
    explicit DialogReportKit(QWidget* parent);
    ~DialogReportKit() override;

    std::optional<PrintOptions> askPrintOptions(const PrintOptions& initial) override;
    void openProgress() override;
    void showProgress(int percent, const std::string& text) override;
    bool cancelRequested() override;
    void closeProgress() override;
    void display(PageDocument pages) override;
    void print(const PageDocument& pages, const PrintOptions& options) override;

    ReportProgressDialog* progress() const { return progress_; }

private:
    QPointer<QWidget> parent_;
    QPointer<ReportProgressDialog> progress_;
};

} // namespace vlm
