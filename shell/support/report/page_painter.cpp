#include "shell/support/report/page_painter.h"

#include <QtGui/QFontMetricsF>
#include <QtGui/QPagedPaintDevice>
#include <QtGui/QPainter>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace vlm {

namespace {

// Hairlines of the forms are a hundredth of an inch: thin, yet they show on a 180-dot needle printer.
constexpr double penMils = 10;

// A PDF or printer page is compressed as it closes, in buffers of about a quarter megabyte freed right
// after, and the writer's buffers grow by copying as the file grows. By default the C library hands such
// memory back to the system as soon as it is freed and faults it in again for the next page: on a report
// of thousands of pages that took most of the painting time. Up to a few megabytes freed are kept for
// the next page instead. Setting that also stops the library from raising, as it otherwise does, the
// size from which it maps each block from the system of its own (a quarter megabyte and more: every
// such buffer, mapped, copied and unmapped again at each growth), so that size is raised here too.
void keepFreedMemoryBetweenPages()
{
#if defined(__GLIBC__)
    static const bool kept = mallopt(M_TRIM_THRESHOLD, 8 * 1024 * 1024) != 0
        && mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024) != 0;
    (void)kept;
#endif
}

QColor colourOf(std::uint32_t rgb)
{
    return QColor(
        static_cast<int>((rgb >> 16) & 0xff), static_cast<int>((rgb >> 8) & 0xff), static_cast<int>(rgb & 0xff));
}

Qt::Alignment alignmentOf(ReportAlign align)
{
    switch (align) {
    case ReportAlign::Right:
        return Qt::AlignRight | Qt::AlignTop;
    case ReportAlign::Center:
        return Qt::AlignHCenter | Qt::AlignTop;
    case ReportAlign::Left:
        break;
    }
    return Qt::AlignLeft | Qt::AlignTop;
}

} // namespace

PagePainter::PagePainter(const PageDocument& document)
    : document_(document)
{
    for (const auto& font : document.fonts) {
        QFont qfont(QString::fromStdString(font.family));
        qfont.setPointSizeF(font.pointSize);
        qfont.setBold(font.bold);
        qfont.setItalic(font.italic);
        if (font.fixedPitch) {
            qfont.setStyleHint(QFont::TypeWriter);
            qfont.setFixedPitch(true);
        }
        fonts_.push_back(qfont);
    }
}

QFont PagePainter::fontOf(int index) const
{
    if (index >= 0 && index < static_cast<int>(fonts_.size()))
        return fonts_[static_cast<std::size_t>(index)];
    return fonts_.empty() ? QFont() : fonts_.front();
}

void PagePainter::paint(QPainter& painter, const Page& page, QPointF origin) const
{
    const double dotsPerMil = painter.device()->logicalDpiX() / double(milsPerInch);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    for (const auto& item : page.items)
        paintItem(painter, item, dotsPerMil, origin);
    painter.restore();
}

bool PagePainter::paint(QPagedPaintDevice& device, const std::vector<int>& sequence, QPointF origin) const
{
    keepFreedMemoryBetweenPages();
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    bool first = true;
    for (int index : sequence) {
        if (index < 0 || index >= document_.pageCount())
            continue;
        if (!first && !device.newPage())
            return false;
        first = false;
        paint(painter, document_.pages[static_cast<std::size_t>(index)], origin);
    }
    return painter.end();
}

void PagePainter::paintItem(QPainter& painter, const PlacedItem& item, double dotsPerMil, QPointF origin) const
{
    const QRectF rect(origin.x() + item.x * dotsPerMil, origin.y() + item.y * dotsPerMil, item.width * dotsPerMil,
        item.height * dotsPerMil);
    QPen pen(colourOf(item.colour));
    pen.setWidthF(penMils * dotsPerMil);
    switch (item.kind) {
    case PlacedKind::Line:
        painter.setPen(pen);
        painter.drawLine(rect.topLeft(), rect.bottomRight());
        return;
    case PlacedKind::Box:
        painter.setPen(pen);
        painter.setBrush(item.fill ? QBrush(colourOf(*item.fill)) : QBrush(Qt::NoBrush));
        painter.drawRect(rect);
        return;
    case PlacedKind::Text:
        break;
    }
    if (item.text.empty())
        return;
    const QFont font = fontOf(item.font);
    painter.setFont(font);
    painter.setPen(colourOf(item.colour));
    QRectF box = rect;
    if (box.height() <= 0)
        box.setHeight(QFontMetricsF(font, painter.device()).height());
    int flags = static_cast<int>(alignmentOf(item.align)) | (item.wrap ? Qt::TextWordWrap : Qt::TextSingleLine);
    if (box.width() <= 0)
        flags |= Qt::TextDontClip;
    painter.drawText(box, flags, QString::fromStdString(item.text));
}

} // namespace vlm
