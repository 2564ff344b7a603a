#include "shell/support/report/report_output.h"

#include "shell/support/report/page_painter.h"

#include <QtCore/QFile>
#include <QtCore/QSaveFile>
#include <QtGui/QPdfWriter>
#include <QtPrintSupport/QPrinter>

namespace vlm {

namespace {

QPageSize::PageSizeId pageSizeOf(PaperSize size)
{
    switch (size) {
    case PaperSize::A4:
        return QPageSize::A4;
    case PaperSize::Letter:
        return QPageSize::Letter;
    case PaperSize::Legal:
        return QPageSize::Legal;
    }
    return QPageSize::A4;
}

std::vector<int> allPages(const PageDocument& document)
{
    return printSequence(document.pageCount(), PrintOptions {});
}

} // namespace

QPageLayout pageLayoutOf(const PageDocument& document)
{
    const auto orientation
        = document.paper.orientation == PaperOrientation::Landscape ? QPageLayout::Landscape : QPageLayout::Portrait;
    return QPageLayout(QPageSize(pageSizeOf(document.paper.size)), orientation, QMarginsF(0, 0, 0, 0));
}

QPointF paperOrigin(const QPrinter& printer)
{
    if (printer.fullPage())
        return {};
    const QRectF paper = printer.paperRect(QPrinter::DevicePixel);
    const QRectF printable = printer.pageRect(QPrinter::DevicePixel);
    return paper.topLeft() - printable.topLeft();
}

bool printPages(const PageDocument& document, QPrinter& printer, const PrintOptions& options)
{
    if (!options.printer.empty())
        printer.setPrinterName(QString::fromStdString(options.printer));
    printer.setPageLayout(pageLayoutOf(document));
    printer.setFullPage(true);
    // The copies are laid out page by page here, so the driver is asked for one.
    printer.setCopyCount(1);
    printer.setDocName(QString::fromStdString(document.title));
    return PagePainter(document).paint(printer, printSequence(document.pageCount(), options), paperOrigin(printer));
}

bool writePdf(const PageDocument& document, const QString& path)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    bool painted = false;
    {
        QPdfWriter writer(&file);
        writer.setTitle(QString::fromStdString(document.title));
        writer.setCreator(QStringLiteral("Velmor"));
        writer.setPageLayout(pageLayoutOf(document));
        painted = PagePainter(document).paint(writer, allPages(document));
    }
    if (!painted) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

} // namespace vlm
