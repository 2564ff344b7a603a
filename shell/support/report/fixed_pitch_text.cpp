/*
 * Turns short texts into positioned glyphs of one fixed-pitch face and paints them together. The
 * constructor measures the face, add() looks up a text's glyphs and appends them to a pending run,
 * and paint() draws that run and empties it. Glyph lookups are cached for the object's life, so
 * they hold for the font and device given at construction. A refused text leaves the pending run
 * as it was.
 */
#include "shell/support/report/fixed_pitch_text.h"

#include <QtCore/QRectF>
#include <QtCore/QString>
#include <QtGui/QFontMetricsF>
#include <QtGui/QGlyphRun>
#include <QtGui/QPainter>

#include <algorithm>
#include <cmath>

namespace vlm {

FixedPitchText::FixedPitchText(const QFont& font, const QPaintDevice* device)
{
    latin_.fill(unknown);
    const QFont onDevice(font, device);
    const QFontMetricsF metrics(onDevice);
    raw_ = QRawFont::fromFont(onDevice);
    // Returning here leaves advance_ at 0, so usable() is false and add() refuses each text.
    if (!raw_.isValid())
        return;
    ascent_ = metrics.ascent();
    // The shaper's advance, as the text engine rounds it on this device: every glyph set here must
    // have it, or it is left to the shaper.
    const qreal advance = metrics.horizontalAdvance(QLatin1Char('0'));
    // A wide and a narrow letter must match the zero exactly; in a proportional face they differ
    // and advance_ stays 0.
    if (advance > 0 && metrics.horizontalAdvance(QLatin1Char('W')) == advance
        && metrics.horizontalAdvance(QLatin1Char('i')) == advance)
        advance_ = advance;
}

quint32 FixedPitchText::lookUp(char32_t character) const
{
    // Controls and the halves of a pair the shaper handles itself.
    if (character < 0x20 || (character >= 0x7f && character < 0xa0) || (character >= 0xd800 && character < 0xe000))
        return unusable;
    const QString one = QString::fromUcs4(&character, 1);
    const QList<quint32> glyphs = raw_.glyphIndexesForString(one);
    // A character the face lacks is drawn by the shaper from another face.
    if (glyphs.size() != 1 || glyphs.front() == 0)
        return unusable;
    const QList<QPointF> advances = raw_.advancesForGlyphIndexes(glyphs);
    // The raw font's own advance may differ slightly from the rounded one, hence the tolerance:
    // with advance_ at 8, a glyph of 8.005 passes and one of 8.02 is refused.
    if (advances.size() != 1 || std::abs(advances.front().x() - advance_) > 0.01)
        return unusable;
    return glyphs.front();
}

quint32 FixedPitchText::glyphOf(char32_t character)
{
    if (character < latin_.size()) {
        // A reference into the table, so the result is stored in place; refusals are stored too
        // and not looked up again.
        quint32& glyph = latin_[character];
        if (glyph == unknown)
            glyph = lookUp(character);
        return glyph;
    }
    const auto found = others_.find(character);
    if (found != others_.end())
        return found->second;
    return others_.emplace(character, lookUp(character)).first->second;
}

bool FixedPitchText::glyphsOf(std::string_view text)
{
    glyphs_.clear();
    const bool ascii
        = std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    if (ascii) {
        for (char c : text)
            glyphs_.append(glyphOf(static_cast<unsigned char>(c)));
    } else {
        const QString decoded = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
        // This walks UTF-16 units, so a character above U+FFFF arrives as two surrogate halves,
        // which lookUp refuses, and the whole text with them.
        for (QChar c : decoded)
            glyphs_.append(glyphOf(c.unicode()));
    }
    // One unusable glyph refuses the whole text. An empty text passes and adds nothing to the run.
    return std::none_of(glyphs_.begin(), glyphs_.end(), [](quint32 glyph) { return glyph == unusable; });
}

bool FixedPitchText::add(const QRectF& box, ReportAlign align, std::string_view text)
{
    if (!usable() || !glyphsOf(text))
        return false;
    const qreal width = advance_ * static_cast<qreal>(glyphs_.size());
    // The shaper clips text wider than its box; only a box of no width lets it run on.
    if (box.width() > 0 && width > box.width())
        return false;
    // With an advance of 6, five characters are 30 wide; in a box from 100 to 150 they start at
    // 100 on the left, 120 on the right and 110 centred.
    qreal x = box.left();
    if (align == ReportAlign::Right)
        x = box.right() - width;
    else if (align == ReportAlign::Center)
        x = box.left() + (box.width() - width) / 2;
    // Glyph positions lie on the baseline, so the ascent is added to bring the top of the line to
    // the top of the box.
    const qreal baseline = box.top() + ascent_;
    runGlyphs_.append(glyphs_);
    runPositions_.reserve(runGlyphs_.size());
    for (qsizetype i = 0; i < glyphs_.size(); ++i)
        runPositions_.append(QPointF(x + advance_ * static_cast<qreal>(i), baseline));
    return true;
}

void FixedPitchText::paint(QPainter& painter)
{
    if (runGlyphs_.isEmpty())
        return;
    QGlyphRun run;
    run.setRawFont(raw_);
    run.setGlyphIndexes(runGlyphs_);
    run.setPositions(runPositions_);
    painter.drawGlyphRun(QPointF(0, 0), run);
    runGlyphs_.clear();
    runPositions_.clear();
}

bool FixedPitchText::draw(QPainter& painter, const QRectF& box, ReportAlign align, std::string_view text)
{
    if (!add(box, align, text))
        return false;
    paint(painter);
    return true;
}

} // namespace vlm
