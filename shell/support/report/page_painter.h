#pragma once

#include "shell/support/report/page_document.h"

#include <QtCore/QPointF>
#include <QtGui/QFont>
#include <vector>

class QPagedPaintDevice;
class QPainter;

namespace vlm {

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
    QFont fontOf(int index) const;
    void paintItem(QPainter& painter, const PlacedItem& item, double dotsPerMil, QPointF origin) const;

    const PageDocument& document_;
    std::vector<QFont> fonts_;
};

} // namespace vlm
