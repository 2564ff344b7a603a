#pragma once

#include <QFontMetrics>
#include <QLineEdit>
#include <QStyle>
#include <QTableView>

namespace vlm::test {

// A column shows a text whole when it is wider than the text's figures: a cell keeps a margin on
// either side, so a column exactly as wide as the text cuts it short.
inline bool columnHoldsWhole(const QTableView* table, int column, const QString& text)
{
    return table->columnWidth(column) > table->fontMetrics().horizontalAdvance(text);
}

// An entry shows a text whole when the text fits inside its frame and the two pixels a side a line
// edit keeps free.
inline bool entryHoldsWhole(const QLineEdit* entry, const QString& text)
{
    const int frame = entry->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, entry);
    return entry->width() - 2 * frame - 4 >= entry->fontMetrics().horizontalAdvance(text);
}

} // namespace vlm::test
