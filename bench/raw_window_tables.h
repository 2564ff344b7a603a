#pragma once

#include <QAbstractTableModel>
#include <QScrollBar>
#include <QTableView>
#include <QWidget>

#include <vector>

namespace vlm::bench {

// The least a hand-written window does to show the rows it read: a table a list, told what changed of
// its rows, its first row current and selected whole, and the list's own scroll bar shown when the page is
// full, its thumb where the window puts it. The tables give their cells only when painted, as the engine's do; a
// window measured offscreen is never painted, so neither side formats a cell.
class RawWindowTables {
public:
    // `columns`: each list's column count, as the window declares them.
    explicit RawWindowTables(const std::vector<int>& columns);

    // A list's page shown: `rows` rows, `full` when the page holds as many as the list shows, the
    // scroll bar's thumb at `thumb`.
    void show(std::size_t list, int rows, bool full, int thumb = 0);

private:
    class RowCount : public QAbstractTableModel {
    public:
        explicit RowCount(int columns);
        int rowCount(const QModelIndex& parent = {}) const override;
        int columnCount(const QModelIndex& parent = {}) const override;
        QVariant data(const QModelIndex& index, int role) const override;
        void showRows(int rows);

    private:
        int columns_;
        int rows_ = 0;
    };

    struct Table {
        RowCount* model = nullptr;
        QTableView* view = nullptr;
        QScrollBar* scrollBar = nullptr;
    };

    QWidget window_;
    std::vector<Table> tables_;
};

} // namespace vlm::bench
