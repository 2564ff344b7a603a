/*
 * Shows a finished page document in Qt's preview widget and lets the user print it or save it as a
 * PDF. Drawing happens on request: updatePreview() makes the widget emit paintRequested, and the
 * handler paints `pages_` on the printer the signal carries. The widget works with `printer_`,
 * while askAndPrint() makes a fresh printer and a PDF goes through writePdf(). The status line is
 * refreshed by previewChanged and by the zoom actions.
 */
#include "shell/support/report/report_preview.h"

#include <QtCore/QDir>
#include <QtPrintSupport/QPrintDialog>
#include <QtPrintSupport/QPrintPreviewWidget>
#include <QtPrintSupport/QPrinter>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QToolBar>
#include <QtWidgets/QVBoxLayout>

#include "shell/support/report/page_painter.h"
#include "shell/support/report/report_output.h"

#include <cmath>

namespace vlm {

ReportPreview::ReportPreview(PageDocument pages, QWidget* parent)
    : QDialog(parent)
    , pages_(std::move(pages))
    , printer_(new QPrinter(QPrinter::HighResolution))
    , view_(nullptr)
    , toolBar_(new QToolBar(this))
    , status_(new QLabel(this))
{
    setWindowTitle(QString::fromStdString(pages_.title));
    setWindowFlags(windowFlags() | Qt::WindowMinMaxButtonsHint);
    printer_->setPageLayout(pageLayoutOf(pages_));
    printer_->setFullPage(true);
    printer_->setDocName(QString::fromStdString(pages_.title));

    view_ = new QPrintPreviewWidget(printer_, this);
    // Connected before updatePreview() below, which emits this signal for the first rendering.
    connect(view_, &QPrintPreviewWidget::paintRequested, this, [this](QPrinter* p) { paintRequested(p); });
    connect(view_, &QPrintPreviewWidget::previewChanged, this, &ReportPreview::refreshStatus);
    view_->setZoomMode(QPrintPreviewWidget::CustomZoom);
    view_->setZoomFactor(1.0);

    buildToolBar();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(toolBar_);
    layout->addWidget(view_, 1);
    layout->addWidget(status_);
    view_->updatePreview();
    refreshStatus();
}

ReportPreview::~ReportPreview()
{
    // The view keeps a pointer to the printer without owning it, so it goes first; left to
    // QWidget's destructor, it would outlive the printer. Deleting a child by hand also takes it
    // off the dialog's list of children, so it is not deleted twice.
    delete view_;
    delete printer_;
}

ReportPreview* ReportPreview::display(PageDocument pages, QWidget* parent)
{
    auto* preview = new ReportPreview(std::move(pages), parent);
    // Closing the window frees the object, so a caller must not use the returned pointer after
    // that.
    preview->setAttribute(Qt::WA_DeleteOnClose);
    preview->showMaximized();
    return preview;
}

void ReportPreview::buildToolBar()
{
    toolBar_->addAction(QStringLiteral("&Imprimir..."), this, &ReportPreview::askAndPrint);
    toolBar_->addAction(QStringLiteral("&Guardar PDF..."), this, &ReportPreview::askAndSavePdf);
    toolBar_->addSeparator();
    // Pages count from 1. The two step actions test no bound: on page 1, `<` asks for page 0 and
    // leaves that to the widget. Page turns leave the status to previewChanged, while the zoom
    // actions refresh it themselves.
    toolBar_->addAction(QStringLiteral("|<"), this, [this] { view_->setCurrentPage(1); });
    toolBar_->addAction(QStringLiteral("<"), this, [this] { view_->setCurrentPage(view_->currentPage() - 1); });
    toolBar_->addAction(QStringLiteral(">"), this, [this] { view_->setCurrentPage(view_->currentPage() + 1); });
    toolBar_->addAction(QStringLiteral(">|"), this, [this] { view_->setCurrentPage(view_->pageCount()); });
    toolBar_->addSeparator();
    toolBar_->addAction(QStringLiteral("-"), this, [this] {
        view_->zoomOut();
        refreshStatus();
    });
    toolBar_->addAction(QStringLiteral("+"), this, [this] {
        view_->zoomIn();
        refreshStatus();
    });
    toolBar_->addAction(QStringLiteral("100 %"), this, [this] {
        view_->setZoomMode(QPrintPreviewWidget::CustomZoom);
        view_->setZoomFactor(1.0);
        refreshStatus();
    });
    toolBar_->addAction(QStringLiteral("&Ajustar"), this, [this] {
        view_->fitInView();
        refreshStatus();
    });
    toolBar_->addSeparator();
    toolBar_->addAction(QStringLiteral("&Cerrar"), this, &QDialog::close);
}

void ReportPreview::paintRequested(QPrinter* printer)
{
    const PagePainter painter(pages_);
    // The default options keep choices made in the print dialog out of the preview.
    painter.paint(*printer, printSequence(pages_.pageCount(), PrintOptions {}), paperOrigin(*printer));
}

int ReportPreview::zoomPercent() const
{
    // Rounded, because 1.15 times 100 comes out just under 115 in floating point and a plain cast
    // would show 114.
    return static_cast<int>(std::lround(view_->zoomFactor() * 100));
}

int ReportPreview::currentPage() const
{
    return view_->currentPage();
}

int ReportPreview::pageCount() const
{
    return view_->pageCount();
}

void ReportPreview::refreshStatus()
{
    status_->setText(QStringLiteral("Zoom (%1%)   Página %2 de %3")
                         .arg(zoomPercent())
                         .arg(view_->currentPage())
                         .arg(view_->pageCount()));
}

bool ReportPreview::savePdf(const QString& path)
{
    return writePdf(pages_, path);
}

void ReportPreview::askAndSavePdf()
{
    const QString suggested = QDir::home().filePath(QString::fromStdString(pages_.title) + QStringLiteral(".pdf"));
    const QString path = QFileDialog::getSaveFileName(
        this, QStringLiteral("Guardar como PDF"), suggested, QStringLiteral("Documentos PDF (*.pdf)"));
    // An empty path means the user cancelled, which calls for no warning.
    if (path.isEmpty())
        return;
    if (!savePdf(path))
        QMessageBox::warning(this, windowTitle(), QStringLiteral("No se pudo escribir el archivo %1.").arg(path));
}

void ReportPreview::askAndPrint()
{
    // A printer of its own, so that the dialog's choices leave `printer_` and the preview as they
    // are.
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageLayout(pageLayoutOf(pages_));
    QPrintDialog dialog(&printer, this);
    dialog.setMinMax(1, pages_.pageCount());
    if (dialog.exec() != QDialog::Accepted)
        return;
    PrintOptions options;
    options.preview = false;
    // Read before printPages(), which sets the printer's own copy count to 1: three copies chosen
    // in the dialog reach the page sequence through `options`.
    options.copies = printer.copyCount();
    options.collate = printer.collateCopies();
    options.reverse = printer.pageOrder() == QPrinter::LastPageFirst;
    // Only an explicit range is copied; otherwise both page limits keep their defaults.
    if (printer.printRange() == QPrinter::PageRange) {
        options.fromPage = printer.fromPage();
        options.toPage = printer.toPage();
    }
    if (!printPages(pages_, printer, options))
        QMessageBox::warning(this, windowTitle(), QStringLiteral("No se pudo imprimir el reporte."));
}

} // namespace vlm
