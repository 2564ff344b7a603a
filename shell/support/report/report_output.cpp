/*
 * Puts a finished page document on a printer or into a PDF file. Both ways take the sheet from
 * pageLayoutOf() and leave the drawing to PagePainter once the device is set up. They differ in
 * the page sequence, which follows the caller's options for a printer and the default ones for a
 * PDF.
 */
#include "shell/support/report/report_output.h"

#include <QtCore/QFile>
#include <QtCore/QSaveFile>
#include <QtGui/QPdfWriter>
#include <QtPrintSupport/QPrinter>

#include "shell/support/report/page_painter.h"

#include <algorithm>

namespace vlm {

namespace {

// A custom sheet goes to the driver by its measures, upright, with the orientation that lays it as the
// layout has it.
QPageSize pageSizeOf(const ReportPaper& paper)
{
    switch (paper.size) {
    case PaperSize::A4:
        return QPageSize(QPageSize::A4);
    case PaperSize::Letter:
        return QPageSize(QPageSize::Letter);
    case PaperSize::Legal:
        return QPageSize(QPageSize::Legal);
    case PaperSize::Custom:
        break;
    }
    // The short side goes first because QPageSize describes an upright sheet: a form 9500 wide and
    // 5500 high becomes 5.5 x 9.5 inches, and liesLandscape() has it turned. ExactMatch keeps Qt
    // from taking a standard size of nearly the same measures instead.
    const double shortSide = std::min(paper.customWidth, paper.customHeight) / double(milsPerInch);
    const double longSide = std::max(paper.customWidth, paper.customHeight) / double(milsPerInch);
    return QPageSize(QSizeF(shortSide, longSide), QPageSize::Inch, QString(), QPageSize::ExactMatch);
}

bool liesLandscape(const ReportPaper& paper)
{
    // Compares the measures instead of reading `orientation`, since a custom sheet can be wider
    // than high while marked portrait.
    return paper.width() > paper.height();
}

std::vector<int> allPages(const PageDocument& document)
{
    return printSequence(document.pageCount(), PrintOptions {});
}

} // namespace

QPageLayout pageLayoutOf(const PageDocument& document)
{
    const auto orientation = liesLandscape(document.paper) ? QPageLayout::Landscape : QPageLayout::Portrait;
    return QPageLayout(pageSizeOf(document.paper), orientation, QMarginsF(0, 0, 0, 0));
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
    // Chosen first, so that the settings below go to the device that prints.
    if (!options.printer.empty())
        printer.setPrinterName(QString::fromStdString(options.printer));
    printer.setPageLayout(pageLayoutOf(document));
    // Set after the layout, because a newly made QPageLayout is in standard mode; in full page
    // mode paperOrigin() below gives zero.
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
        // The writer has a block of its own so that its destructor has finished the PDF before the
        // file is committed.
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
    // QSaveFile keeps the data in a temporary file until here, so a failure leaves an older file
    // at `path` as it was.
    return file.commit();
}

} // namespace vlm
