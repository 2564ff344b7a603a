/*
 * Puts a report run's questions, progress and results on screen through Qt dialogs parented to one
 * widget, or sends the pages to a printer. The progress window is held between calls by a guarded
 * pointer, which turns null if the window is destroyed elsewhere, so each progress call tests it
 * first.
 */
#include "shell/support/report/dialog_report_kit.h"

#include <QtPrintSupport/QPrinter>
#include <QtWidgets/QMessageBox>

#include "shell/support/report/print_options_dialog.h"
#include "shell/support/report/report_output.h"
#include "shell/support/report/report_preview.h"
#include "shell/support/report/report_progress_dialog.h"

namespace vlm {

DialogReportKit::DialogReportKit(QWidget* parent)
    : parent_(parent)
{
}

DialogReportKit::~DialogReportKit()
{
    closeProgress();
}

std::optional<PrintOptions> DialogReportKit::askPrintOptions(const PrintOptions& initial)
{
    PrintOptionsDialog dialog(initial, parent_);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.options();
}

void DialogReportKit::openProgress()
{
    progress_ = new ReportProgressDialog(parent_);
    progress_->setWindowModality(Qt::ApplicationModal);
    progress_->show();
}

void DialogReportKit::showProgress(int percent, const std::string& text)
{
    if (progress_)
        progress_->setProgress(percent, QString::fromStdString(text));
}

bool DialogReportKit::cancelRequested()
{
    // A missing window counts as a cancel: before openProgress, after closeProgress, or once the
    // window has been destroyed, this returns true.
    return !progress_ || progress_->wasCancelled();
}

void DialogReportKit::closeProgress()
{
    if (progress_)
        progress_->finish();
    // Forgetting the window makes a second close harmless, such as the destructor's after an
    // explicit one.
    progress_ = nullptr;
}

void DialogReportKit::display(PageDocument pages)
{
    ReportPreview::display(std::move(pages), parent_);
}

void DialogReportKit::print(const PageDocument& pages, const PrintOptions& options)
{
    QPrinter printer(QPrinter::HighResolution);
    if (!printPages(pages, printer, options))
        QMessageBox::warning(parent_, QString::fromStdString(pages.title),
            QStringLiteral("No se pudo imprimir el reporte en %1.").arg(printer.printerName()));
}

} // namespace vlm
