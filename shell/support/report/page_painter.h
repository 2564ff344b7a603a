#pragma once

#include <QtCore/QPointF>
#include <QtGui/QFont>

#include "shell/support/report/fixed_pitch_text.h"
#include "shell/support/report/page_document.h"
#include "shell/support/report/painted_face.h"

#include <cstdint>
#include <memory>
#include <vector>

class QPagedPaintDevice;
class QPainter;

namespace vlm {

// Keeps freed memory for the next page of a PDF or print job instead of handing it back to the
// system at every page (called before painting pages; once is enough).
void keepFreedMemoryBetweenPages();

// Paints the pages of a document on any device (the preview, a printer, a PDF, an image) at the
// device's own resolution. `origin` is where the paper's top-left corner lies in device dots: pages are
// measured from the paper's edge, so positions on pre-printed stationery land where the form has them.
class PagePainter {
public:
    explicit PagePainter(const PageDocument& document);

    void paint(QPainter& painter, const Page& page, QPointF origin = {}) const;
    // One sheet per entry of `sequence` (page indexes); false when the device refused to paint.
    bool paint(QPagedPaintDevice& device, const std::vector<int>& sequence, QPointF origin = {}) const;

private:
    int fontIndexOf(int index) const;
    FixedPitchText* fixedPitchOf(int fontIndex, const QPaintDevice* device) const;
    // Texts set glyph by glyph are placed from their box's top alone: neither the painter's font nor
    // the line's height is asked for, which on a long report cost more than the texts.
    struct WaitingText {
        FixedPitchText* text = nullptr;
        std::uint32_t colour = 0;
    };
    bool addToWaitingText(
        QPainter& painter, WaitingText& waiting, const PlacedItem& item, double dotsPerMil, QPointF origin) const;
    void paintWaitingText(QPainter& painter, WaitingText& waiting) const;
    void paintItem(QPainter& painter, const PlacedItem& item, double dotsPerMil, QPointF origin) const;

    const PageDocument& document_;
    std::vector<QFont> fonts_;
    // Each fixed-pitch font's glyphs on the device last painted, made on first use.
    mutable std::vector<std::unique_ptr<FixedPitchText>> fixedPitch_;
    mutable const QPaintDevice* fixedPitchDevice_ = nullptr;
    mutable int fixedPitchDpi_ = 0;
};

} // namespace vlm
