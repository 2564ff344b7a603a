#pragma once

#include <QAbstractItemDelegate>
#include <QFontMetrics>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTableView>

namespace vlm::test {

// What of a column a cell paints into: the grid line, where the list draws one, takes the column's last
// pixel.
inline int paintedRoom(const QTableView* table, int column)
{
    return table->columnWidth(column) - (table->showGrid() ? 1 : 0);
}

// A column shows a text whole when the text, in the list's font, fits inside the margin a cell keeps on
// either side.
inline bool columnHoldsWhole(const QTableView* table, int column, const QString& text)
{
    const int margin = table->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, table) + 1;
    return paintedRoom(table, column) - 2 * margin >= QFontMetrics(table->font()).horizontalAdvance(text);
}

// A cell shows its text whole when the width its delegate asks for it, measured in the font the cell is
// painted in (the list's own, under any its model gives the cell), fits what the column leaves it.
inline bool cellHoldsWhole(const QTableView* table, const QModelIndex& index)
{
    QStyleOptionViewItem option;
    option.initFrom(table);
    option.rect = QRect(); // unbounded: the text's own width, not what the list's width leaves it
    option.font = table->font();
    option.fontMetrics = QFontMetrics(option.font);
    option.widget = table;
    return paintedRoom(table, index.column()) >= table->itemDelegateForIndex(index)->sizeHint(option, index).width();
}

// An entry shows a text whole when the text, in the entry's font, fits inside its frame, its text margins
// and the two pixels a side a line edit keeps free.
inline bool entryHoldsWhole(const QLineEdit* entry, const QString& text)
{
    const int frame = entry->hasFrame() ? entry->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, entry) : 0;
    const QMargins margins = entry->textMargins();
    return entry->width() - 2 * frame - 4 - margins.left() - margins.right()
        >= QFontMetrics(entry->font()).horizontalAdvance(text);
}

} // namespace vlm::test
