#pragma once

#include <QFontMetrics>
#include <QLineEdit>
#include <QStyle>
#include <QTableView>

namespace vlm::test {

// A column shows a text whole when the text fits inside the margin a cell keeps on either side.
inline bool columnHoldsWhole(const QTableView* table, int column, const QString& text)
{
    const int margin = table->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, table) + 1;
    return table->columnWidth(column) - 2 * margin >= table->fontMetrics().horizontalAdvance(text);
}

// An entry shows a text whole when the text fits inside its frame, its text margins and the two pixels
// a side a line edit keeps free.
inline bool entryHoldsWhole(const QLineEdit* entry, const QString& text)
{
    const int frame = entry->hasFrame() ? entry->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, entry) : 0;
    const QMargins margins = entry->textMargins();
    return entry->width() - 2 * frame - 4 - margins.left() - margins.right()
        >= entry->fontMetrics().horizontalAdvance(text);
}

} // namespace vlm::test
