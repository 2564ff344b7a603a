#pragma once

#include <QFontMetrics>
#include <QTableView>

namespace vlm::test {

// A column shows a text whole when it is wider than the text's figures: a cell keeps a margin on
// either side, so a column exactly as wide as the text cuts it short.
inline bool columnHoldsWhole(const QTableView* table, int column, const QString& text)
{
    return table->columnWidth(column) > table->fontMetrics().horizontalAdvance(text);
}

} // namespace vlm::test
