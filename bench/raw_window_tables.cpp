/*
 * Keeps a row of tables, each with its own scroll bar, inside one widget, and updates them from
 * row counts alone. Showing a list first tells its model the new count, then puts the selection on
 * the first row, then sets the scroll bar.
 */
#include "bench/raw_window_tables.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>

#include <algorithm>

namespace vlm::bench {

RawWindowTables::RowCount::RowCount(int columns)
    : columns_(columns)
{
}

int RawWindowTables::RowCount::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : rows_;
}

int RawWindowTables::RowCount::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : columns_;
}

QVariant RawWindowTables::RowCount::data(const QModelIndex&, int) const
{
    return {};
}

// A table is told the least that changed: the rows it gains inserted, those it loses removed, the
// rows it keeps changed in place; nothing when it stays empty.
void RawWindowTables::RowCount::showRows(int rows)
{
    // Taken before rows_ changes. Going from 10 rows to 4 removes rows 4 to 9 and reports 0 to 3
    // as changed; going from 10 to 12 inserts 10 and 11 and reports 0 to 9.
    const int kept = std::min(rows, rows_);
    if (rows < rows_) {
        beginRemoveRows({}, rows, rows_ - 1);
        rows_ = rows;
        endRemoveRows();
    } else if (rows > rows_) {
        beginInsertRows({}, rows_, rows - 1);
        rows_ = rows;
        endInsertRows();
    }
    if (kept > 0)
        emit dataChanged(index(0, 0), index(kept - 1, columns_ - 1));
}

RawWindowTables::RawWindowTables(const std::vector<int>& columns)
{
    auto* layout = new QHBoxLayout(&window_);
    for (const int count : columns) {
        Table& table = tables_.emplace_back();
        table.model = new RowCount(count);
        // A view does not own its model, so the window does. The layout gives it the view and
        // scroll bar too.
        table.model->setParent(&window_);
        table.view = new QTableView;
        table.view->setModel(table.model);
        table.view->setSelectionBehavior(QAbstractItemView::SelectRows);
        table.view->setSelectionMode(QAbstractItemView::SingleSelection);
        table.scrollBar = new QScrollBar(Qt::Vertical);
        table.scrollBar->setRange(0, 100);
        table.scrollBar->hide();
        layout->addWidget(table.view);
        layout->addWidget(table.scrollBar);
        // Laid out and polished as the window is built, as the window's lists are.
        table.view->verticalHeader()->doItemsLayout();
        table.scrollBar->ensurePolished();
    }
}

void RawWindowTables::show(std::size_t list, int rows, bool full, int thumb)
{
    Table& table = tables_[list];
    table.model->showRows(rows);
    QItemSelectionModel* selection = table.view->selectionModel();
    // Needs the new row count already in the model, since index(0, 0) is invalid in an empty one.
    if (rows > 0 && !(selection->currentIndex().row() == 0 && selection->isRowSelected(0)))
        selection->setCurrentIndex(
            table.model->index(0, 0), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    // True only when the bar's state must change. isHidden tells the bar's own setting, while
    // isVisible would be false whenever the window is not shown.
    if (table.scrollBar->isHidden() == full)
        table.scrollBar->setVisible(full);
    table.scrollBar->setValue(thumb);
}

} // namespace vlm::bench
