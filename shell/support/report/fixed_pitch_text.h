#pragma once

#include <QtCore/QList>
#include <QtCore/QPointF>
#include <QtGui/QFont>
#include <QtGui/QRawFont>

#include "shell/support/report/report_layout.h"

#include <array>
#include <string_view>
#include <unordered_map>

class QPainter;
class QPaintDevice;
class QRectF;

namespace vlm {

// Sets one line of text in a fixed-pitch face as glyphs one advance apart, the way the text shaper
// places them, without shaping each line again: a report of thousands of pages paints millions of
// short texts, and shaping them cost more than writing them into the page. Each character's glyph is
// looked up once. Text it cannot place exactly as the shaper would (a character the face lacks and
// the shaper takes from another face, one of another width, text wider than its box that the shaper
// clips) is left to the caller.
class FixedPitchText {
public:
    FixedPitchText(const QFont& font, const QPaintDevice* device);

    // False when the face is not of one pitch on this device.
    bool usable() const { return advance_ > 0; }
    // Paints `text` (UTF-8) in `box` as a single line aligned at the box's top, with any texts added
    // before it; false, having painted nothing, when the text is not one this face sets alone.
    bool draw(QPainter& painter, const QRectF& box, ReportAlign align, std::string_view text);
    // The same, but the glyphs wait in one run with those of the texts added before, until `paint`:
    // a page of a long report is hundreds of short texts, and each run painted on its own costs the
    // painter and a PDF writer more than its few glyphs.
    bool add(const QRectF& box, ReportAlign align, std::string_view text);
    // Paints the texts added since the last time, in the painter's pen, and forgets them.
    void paint(QPainter& painter);
    bool holdsText() const { return !runGlyphs_.isEmpty(); }

private:
    static constexpr quint32 unknown = 0xffffffff;
    static constexpr quint32 unusable = 0xfffffffe;

    bool glyphsOf(std::string_view text);
    quint32 glyphOf(char32_t character);
    quint32 lookUp(char32_t character) const;

    QRawFont raw_;
    qreal advance_ = 0;
    qreal ascent_ = 0;
    std::array<quint32, 256> latin_;
    std::unordered_map<char32_t, quint32> others_;
    QList<quint32> glyphs_;
    QList<quint32> runGlyphs_;
    QList<QPointF> runPositions_;
};

} // namespace vlm
