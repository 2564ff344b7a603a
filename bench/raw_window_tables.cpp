#include "bench/raw_window_tables.h"

#include <QHBoxLayout>
#include <QItemSelectionModel>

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

// The tables are new with the window: their first rows are told inserted, which costs the view less
// than a reset, and a table that stays empty is told nothing.
void RawWindowTables::RowCount::reset(int rows)
{
    if (rows_ == 0 && rows == 0)
        return;
    if (rows_ == 0) {
        beginInsertRows({}, 0, rows - 1);
        rows_ = rows;
        endInsertRows();
        return;
    }
    beginResetModel();
    rows_ = rows;
    endResetModel();
}

RawWindowTables::RawWindowTables(const std::vector<int>& columns)
{
    auto* layout = new QHBoxLayout(&window_);
    for (const int count : columns) {
        Table& table = tables_.emplace_back();
        table.model = new RowCount(count);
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
    }
}

void RawWindowTables::show(std::size_t list, int rows, bool full, int thumb)
{
    Table& table = tables_[list];
    table.model->reset(rows);
    if (rows > 0)
        table.view->selectionModel()->setCurrentIndex(
            table.model->index(0, 0), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    if (table.scrollBar->isHidden() == full)
        table.scrollBar->setVisible(full);
    table.scrollBar->setValue(thumb);
}

} // namespace vlm::bench
