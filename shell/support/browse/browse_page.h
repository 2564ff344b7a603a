#pragma once

#include "shell/support/browse/browse_list_decl.h"
#include "shell/support/browse/browse_view.h"

#include <functional>
#include <vector>

namespace vlm {

// One row of a list: what its columns show, the colours its rules give them, and where its record
// stands in the order, to come back to it.
struct BrowseRow {
    Position position;
    Position detail; // in a list joined to every record of a lookup: that record (record 0: none)
    std::vector<FieldValue> cells;
    std::vector<CellColour> colours; // empty when the list has no colour rule
};

// The rows a list shows, never more than fit on the screen, read from the view around a place in the
// order. Every move reads only the rows it needs, starting at a row it remembered, so a list over a
// file of millions of records costs what a page costs, and the page shows what other stations wrote
// as it moves.
//
// A move answers an error only when the file failed; reaching either end of the order is no error.
class BrowsePage {
public:
    // Fills a row's cells (and colours) from the record just read; the page fills in its position. The
    // row may come back from the page's edge, or from a page this thread closed, with its old cells,
    // whose room is used again, so that paging and opening allocate nothing once the thread has read a
    // page: every cell is written again. It comes without colours, so that a list without colour rules
    // need not clear them.
    using RowMaker = std::function<void(BrowseRow&)>;
    enum class Way { Forward, Backward };

    BrowsePage(BrowseView& view, RowMaker makeRow);
    // Hands its rows, for their room, to the next page the thread opens.
    ~BrowsePage();
    BrowsePage(const BrowsePage&) = delete;
    BrowsePage& operator=(const BrowsePage&) = delete;

    int capacity() const { return capacity_; }
    // Takes effect at the next fill.
    void setCapacity(int rows);
    const std::vector<BrowseRow>& rows() const { return rows_; }
    bool empty() const { return rows_.empty(); }
    bool full() const { return static_cast<int>(rows_.size()) >= capacity_; }
    // The highlighted row; -1 when the page is empty.
    int current() const { return current_; }
    void setCurrent(int row);
    const BrowseRow* highlighted() const;
    // Whether the first row is known to be the order's first, the last row its last.
    bool startsOrder() const { return startsOrder_; }
    bool endsOrder() const { return endsOrder_; }

    // The first page, the first row highlighted.
    Status fillFromStart();
    // The last page, the last row highlighted.
    Status fillFromEnd();
    // The page that starts at the first record from the view's place on (see BrowseView::toValue and
    // toRecord), that record highlighted; less than a page before the end, the page ends with the
    // order. Beyond the last record, the last page with its last row highlighted.
    Status locateFromView();
    // Reads the page again where it stands: the same record stays highlighted while it exists,
    // otherwise the row now in its place, or the last one. When the read fails the page is left as it
    // was.
    Status refresh();

    // The highlight one row on; at the page's edge the page moves by one record instead. `ended`
    // tells that the order ended there and nothing moved.
    Status scrollOne(Way way, bool* ended = nullptr);
    // A page on, the highlighted row number kept; when the order ends first the highlight moves by
    // the rows that were missing.
    Status scrollPage(Way way, bool* ended = nullptr);

    // Leaves out the highlighted row, whose record was deleted; refresh() fills the gap.
    void dropHighlighted();
    void clear();

private:
    // Reads up to `count` records one way, from the row at that edge of the page or, with
    // `fromEdgeRow` false, from wherever the view stands, after the rows already read into fresh_.
    // Rows pushed out at the other edge are dropped.
    Status read(Way way, int count, bool fromEdgeRow, int* readCount = nullptr);
    // A row's record and detail record: what tells one row from another.
    struct RowId {
        std::int64_t record = 0; // 0: no row
        std::int64_t detail = 0;
        bool operator==(const RowId&) const = default;
    };
    static RowId idOf(const BrowseRow& row) { return { row.position.record, row.detail.record }; }
    // Fills a cleared page from the view's place; `highlight` is the row to highlight (record 0: none).
    Status refill(Way way, RowId highlight);
    // Puts the rows just read (fresh_) on the page.
    void keep(Way way);
    // The row's cells by the row maker, then its places from the view.
    void makeRow(BrowseRow& row);
    BrowseRow& addRow(std::vector<BrowseRow>& rows);
    BrowseRow& nextFreshRow();
    void takeKeptRows();
    void shedUnusedFreshRows();
    void recycle(std::vector<BrowseRow>::iterator from, std::vector<BrowseRow>::iterator to);
    void recycle(
        std::vector<BrowseRow>::iterator from, std::vector<BrowseRow>::iterator to, std::vector<BrowseRow>& rows);
    void highlight(RowId row, Way way);
    Status highlightInPlaceOf(const Position& position, const Position& detail);

    BrowseView& view_;
    RowMaker makeRow_;
    int capacity_ = 1;
    std::vector<BrowseRow> rows_;
    std::vector<BrowseRow> spare_; // rows that left the page, for their room
    // The rows a read is reading, in the order read: the first freshCount_; the rest are rows a page
    // let go of, kept in place to be read into again, so that a page read moves no row.
    std::vector<BrowseRow> fresh_;
    std::size_t freshCount_ = 0;
    bool tookKeptRows_ = false; // the rows of a closed page, once, at the first read
    int current_ = -1;
    bool startsOrder_ = false;
    bool endsOrder_ = false;
};

} // namespace vlm
