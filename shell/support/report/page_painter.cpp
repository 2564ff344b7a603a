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

QRectF boxOf(const PlacedItem& item, double dotsPerMil, QPointF origin)
{
    return QRectF(origin.x() + item.x * dotsPerMil, origin.y() + item.y * dotsPerMil, item.width * dotsPerMil,
        item.height * dotsPerMil);
}

} // namespace

// A PDF or printer page is compressed as it closes, through two buffers of ten million bytes each
// that are freed right after, and the writer's buffers grow by copying as the file grows. By default
// the C library hands such memory back to the system as soon as it is freed and faults it in again for
// the next page: on a report of thousands of pages that took most of the painting time. Enough freed
// memory for both buffers is kept for the next page instead. Setting that also stops the library from
// raising, as it otherwise does, the size from which it maps each block from the system of its own
// (every such buffer, mapped, copied and unmapped again at each growth), so that size is raised too.
void keepFreedMemoryBetweenPages()
{
#if defined(__GLIBC__)
    static const bool kept
        = mallopt(M_TRIM_THRESHOLD, 64 * 1024 * 1024) != 0 && mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024) != 0;
    (void)kept;
#endif
}

PagePainter::PagePainter(const PageDocument& document)
    : document_(document)
{
    for (const auto& font : document.fonts)
        fonts_.push_back(paintedFont(font));
}

int PagePainter::fontIndexOf(int index) const
{
    if (index >= 0 && index < static_cast<int>(fonts_.size()))
        return index;
    return fonts_.empty() ? -1 : 0;
}

FixedPitchText* PagePainter::fixedPitchOf(int fontIndex, const QPaintDevice* device) const
{
    if (fontIndex < 0 || !document_.fonts[static_cast<std::size_t>(fontIndex)].fixedPitch)
        return nullptr;
    if (device != fixedPitchDevice_ || device->logicalDpiX() != fixedPitchDpi_) {
        fixedPitch_.clear();
        fixedPitchDevice_ = device;
        fixedPitchDpi_ = device->logicalDpiX();
    }
    fixedPitch_.resize(fonts_.size());
    auto& text = fixedPitch_[static_cast<std::size_t>(fontIndex)];
    if (!text)
        text = std::make_unique<FixedPitchText>(fonts_[static_cast<std::size_t>(fontIndex)], device);
    return text->usable() ? text.get() : nullptr;
}

void PagePainter::paint(QPainter& painter, const Page& page, QPointF origin) const
{
    const double dotsPerMil = painter.device()->logicalDpiX() / double(milsPerInch);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    WaitingText waiting;
    for (const auto& item : page.items)
        if (!addToWaitingText(painter, waiting, item, dotsPerMil, origin)) {
            paintWaitingText(painter, waiting);
            paintItem(painter, item, dotsPerMil, origin);
        }
    paintWaitingText(painter, waiting);
    painter.restore();
}

// Single lines of a fixed-pitch face in one colour wait to be painted as one run of glyphs; anything
// else paints them first, so that what is painted over what stays in order.
bool PagePainter::addToWaitingText(
    QPainter& painter, WaitingText& waiting, const PlacedItem& item, double dotsPerMil, QPointF origin) const
{
    if (item.kind != PlacedKind::Text || item.wrap)
        return false;
    if (item.text.empty())
        return true; // paints nothing
    FixedPitchText* text = fixedPitchOf(fontIndexOf(item.font), painter.device());
    if (!text)
        return false;
    if (waiting.text && (waiting.text != text || waiting.colour != item.colour))
        paintWaitingText(painter, waiting);
    if (!text->add(boxOf(item, dotsPerMil, origin), item.align, item.text))
        return false;
    waiting.text = text;
    waiting.colour = item.colour;
    return true;
}

void PagePainter::paintWaitingText(QPainter& painter, WaitingText& waiting) const
{
    if (!waiting.text)
        return;
    painter.setPen(colourOf(waiting.colour));
    waiting.text->paint(painter);
    waiting.text = nullptr;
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
    const QRectF rect = boxOf(item, dotsPerMil, origin);
    const auto hairline = [&] {
        QPen pen(colourOf(item.colour));
        pen.setWidthF(penMils * dotsPerMil);
        return pen;
    };
    switch (item.kind) {
    case PlacedKind::Line:
        painter.setPen(hairline());
        painter.drawLine(rect.topLeft(), rect.bottomRight());
        return;
    case PlacedKind::Box:
        painter.setPen(hairline());
        painter.setBrush(item.fill ? QBrush(colourOf(*item.fill)) : QBrush(Qt::NoBrush));
        painter.drawRect(rect);
        return;
    case PlacedKind::Text:
        break;
    }
    if (item.text.empty())
        return;
    painter.setPen(colourOf(item.colour));
    const int fontIndex = fontIndexOf(item.font);
    const QFont font = fontIndex < 0 ? QFont() : fonts_[static_cast<std::size_t>(fontIndex)];
    painter.setFont(font);
    QRectF box = rect;
    if (box.height() <= 0)
        box.setHeight(QFontMetricsF(font, painter.device()).height());
    int flags = static_cast<int>(alignmentOf(item.align)) | (item.wrap ? Qt::TextWordWrap : Qt::TextSingleLine);
    if (box.width() <= 0)
        flags |= Qt::TextDontClip;
    painter.drawText(box, flags, QString::fromStdString(item.text));
}

} // namespace vlm
