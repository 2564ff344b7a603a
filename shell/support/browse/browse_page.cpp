#include "shell/support/browse/browse_page.h"

#include <algorithm>
#include <utility>

namespace vlm {

namespace {

BrowsePage::Way opposite(BrowsePage::Way way)
{
    return way == BrowsePage::Way::Forward ? BrowsePage::Way::Backward : BrowsePage::Way::Forward;
}

// Set when the thread's kept rows are gone at its end: a page closed later keeps nothing. Plain, so
// that it can still be read then.
thread_local bool closedPageRowsGone = false;

// The rows of the pages this thread closed, kept for the next pages it opens: a list opened anew
// reads its first page into rows whose cells and places already have their room, instead of making
// each row's vectors again and freeing them when it closes. Each page's rows stay in their own
// vector, so that keeping and taking them moves no row; a page takes the fewest kept rows that fill
// it (else the most kept), so that a window's big list and its small panes each find their own
// again whatever order they were closed in, and the oldest make way once a few pages are kept.
class ClosedPageRows {
public:
    ~ClosedPageRows() { closedPageRowsGone = true; }

    static ClosedPageRows* ofThread()
    {
        if (closedPageRowsGone)
            return nullptr;
        thread_local ClosedPageRows kept;
        return &kept;
    }

    std::vector<BrowseRow> take(std::size_t wanted)
    {
        if (pages_.empty())
            return {};
        auto best = pages_.begin();
        for (auto page = pages_.begin(); page != pages_.end(); ++page) {
            const bool fills = page->size() >= wanted;
            const bool bestFills = best->size() >= wanted;
            if (fills ? !bestFills || page->size() < best->size() : !bestFills && page->size() > best->size())
                best = page;
        }
        std::vector<BrowseRow> rows = std::move(*best);
        pages_.erase(best);
        return rows;
    }

    void give(std::vector<BrowseRow>& rows)
    {
        if (rows.empty())
            return;
        if (std::ssize(rows) > MaxRows)
            rows.erase(rows.begin() + MaxRows, rows.end());
        if (pages_.size() == MaxPages)
            pages_.erase(pages_.begin());
        pages_.push_back(std::move(rows));
    }

private:
    static constexpr std::size_t MaxPages = 8;
    static constexpr std::ptrdiff_t MaxRows = 64;
    std::vector<std::vector<BrowseRow>> pages_;
};

} // namespace

BrowsePage::BrowsePage(BrowseView& view, RowMaker makeRow)
    : view_(view)
    , makeRow_(std::move(makeRow))
{
}

// The rows kept from closed pages are room for the first read, in place, as a page's own rows are for
// the next; taken when the page first reads, its size known by then.
void BrowsePage::takeKeptRows()
{
    if (std::exchange(tookKeptRows_, true) || !fresh_.empty() || !rows_.empty() || !spare_.empty())
        return;
    if (ClosedPageRows* kept = ClosedPageRows::ofThread())
        fresh_ = kept->take(static_cast<std::size_t>(capacity_));
}

BrowsePage::~BrowsePage()
{
    ClosedPageRows* kept = ClosedPageRows::ofThread();
    if (!kept)
        return;
    // The fullest last, to be taken first.
    std::vector<BrowseRow>* held[] = { &rows_, &fresh_, &spare_ };
    std::ranges::sort(held, {}, [](const std::vector<BrowseRow>* rows) { return rows->size(); });
    for (std::vector<BrowseRow>* rows : held)
        kept->give(*rows);
}

void BrowsePage::setCapacity(int rows)
{
    capacity_ = std::max(1, rows);
}

void BrowsePage::setCurrent(int row)
{
    current_ = rows_.empty() ? -1 : std::clamp(row, 0, static_cast<int>(rows_.size()) - 1);
}

const BrowseRow* BrowsePage::highlighted() const
{
    return current_ >= 0 && current_ < static_cast<int>(rows_.size()) ? &rows_[static_cast<std::size_t>(current_)]
                                                                      : nullptr;
}

// A spare row goes straight to the end of `rows`, its room kept, without passing through a temporary.
BrowseRow& BrowsePage::addRow(std::vector<BrowseRow>& rows)
{
    if (spare_.empty())
        return rows.emplace_back();
    BrowseRow& row = rows.emplace_back(std::move(spare_.back()));
    spare_.pop_back();
    return row;
}

// A row read from the page's last read stays where it is and is read into again; beyond those, a
// spare row or a new one joins them.
BrowseRow& BrowsePage::nextFreshRow()
{
    if (freshCount_ < fresh_.size())
        return fresh_[freshCount_++];
    ++freshCount_;
    return addRow(fresh_);
}

// The rows a read left unread go back among the spare ones, so that the rows read stand alone.
void BrowsePage::shedUnusedFreshRows()
{
    const auto unused = fresh_.begin() + static_cast<std::ptrdiff_t>(freshCount_);
    recycle(unused, fresh_.end(), fresh_);
}

void BrowsePage::recycle(std::vector<BrowseRow>::iterator from, std::vector<BrowseRow>::iterator to)
{
    recycle(from, to, rows_);
}

void BrowsePage::recycle(
    std::vector<BrowseRow>::iterator from, std::vector<BrowseRow>::iterator to, std::vector<BrowseRow>& rows)
{
    if (spare_.empty() && from == rows.begin() && to == rows.end()) {
        spare_.swap(rows); // every row leaves: the vectors trade places, no row moves
        rows.clear();
        return;
    }
    spare_.insert(spare_.end(), std::make_move_iterator(from), std::make_move_iterator(to));
    rows.erase(from, to);
}

void BrowsePage::makeRow(BrowseRow& row)
{
    row.colours.clear(); // its room kept for a list with colour rules
    makeRow_(row);
    view_.readPosition(row.position);
    view_.readDetailPosition(row.detail);
}

void BrowsePage::clear()
{
    if (fresh_.empty())
        fresh_.swap(rows_); // the page's rows are read into again where they stand
    else
        recycle(rows_.begin(), rows_.end());
    current_ = -1;
    startsOrder_ = false;
    endsOrder_ = false;
}

Status BrowsePage::read(Way way, int count, bool fromEdgeRow, int* readCount)
{
    const bool forward = way == Way::Forward;
    if (fromEdgeRow && !rows_.empty()) {
        const BrowseRow& edge = forward ? rows_.back() : rows_.front();
        view_.pastRecord(edge.position, edge.detail);
    }
    view_.expectRows(count);
    takeKeptRows();
    // Room for every row that can stay, so that a new page's rows are not moved as the vector grows.
    fresh_.reserve(static_cast<std::size_t>(std::clamp(count, 0, capacity_)));
    int got = 0;
    Status status;
    while (got < count) {
        status = forward ? view_.next() : view_.previous();
        if (!status)
            break;
        // Only the last page's worth of what is read can stay: the first row read is read into again.
        if (static_cast<int>(freshCount_) == capacity_) {
            std::rotate(fresh_.begin(), fresh_.begin() + 1, fresh_.begin() + static_cast<std::ptrdiff_t>(freshCount_));
            --freshCount_;
        }
        makeRow(nextFreshRow());
        ++got;
    }
    keep(way);
    if (readCount)
        *readCount = got;
    if (status.code == ErrorCode::NoMoreRecords) {
        (forward ? endsOrder_ : startsOrder_) = true;
        return Status::ok();
    }
    return status;
}

// The rows read join the page at their edge; as many rows as that makes too many leave it at the other.
// A whole page read takes the page's place by exchanging the vectors, the rows it pushes out staying
// where they are for the next read to read into, so that paging moves no row.
void BrowsePage::keep(Way way)
{
    if (freshCount_ == 0)
        return;
    const auto read = fresh_.begin() + static_cast<std::ptrdiff_t>(freshCount_);
    if (way == Way::Backward)
        std::reverse(fresh_.begin(), read);
    // On an empty page, too, the rows read take the page's place, the rows left unread stepping aside.
    if (static_cast<int>(freshCount_) >= capacity_ || rows_.empty()) {
        // Rows pushed out at the far edge leave that edge short of the order's end.
        (way == Way::Forward ? endsOrder_ : startsOrder_) = false;
        if (!rows_.empty())
            (way == Way::Forward ? startsOrder_ : endsOrder_) = false;
        shedUnusedFreshRows();
        rows_.swap(fresh_);
        freshCount_ = 0; // the page's old rows stay where they are, for the next read to read into
        return;
    }
    const auto size = [this] { return static_cast<int>(rows_.size()); };
    if (way == Way::Forward) {
        endsOrder_ = false;
        rows_.insert(rows_.end(), std::make_move_iterator(fresh_.begin()), std::make_move_iterator(read));
        if (const int excess = size() - capacity_; excess > 0) {
            recycle(rows_.begin(), rows_.begin() + excess);
            startsOrder_ = false;
        }
    } else {
        startsOrder_ = false;
        rows_.insert(rows_.begin(), std::make_move_iterator(fresh_.begin()), std::make_move_iterator(read));
        if (const int excess = size() - capacity_; excess > 0) {
            recycle(rows_.end() - excess, rows_.end());
            endsOrder_ = false;
        }
    }
    // The rows moved onto the page left empty shells: only the unread rows keep room worth reading into.
    fresh_.erase(fresh_.begin(), read);
    freshCount_ = 0;
}

void BrowsePage::highlight(RowId id, Way way)
{
    if (rows_.empty()) {
        current_ = -1;
        return;
    }
    const int last = static_cast<int>(rows_.size()) - 1;
    if (id.record == 0) {
        current_ = way == Way::Backward ? last : 0;
        return;
    }
    const auto found = std::ranges::find_if(rows_, [id](const BrowseRow& row) { return idOf(row) == id; });
    current_ = found == rows_.end() ? last : static_cast<int>(found - rows_.begin());
}

Status BrowsePage::refill(Way way, RowId highlighted)
{
    clear();
    Status status = read(way, capacity_, false);
    if (status && highlighted.record != 0 && !full()) {
        if (rows_.empty()) {
            // Nothing from the place on: the page at that end of the order.
            if (way == Way::Forward) {
                view_.toEnd();
                endsOrder_ = true;
            } else {
                view_.toStart();
                startsOrder_ = true;
            }
            status = read(opposite(way), capacity_, false);
        } else {
            status = read(opposite(way), capacity_ - static_cast<int>(rows_.size()), true);
        }
    }
    highlight(highlighted, way);
    return status;
}

Status BrowsePage::fillFromStart()
{
    clear();
    view_.toStart();
    const Status status = read(Way::Forward, capacity_, false);
    startsOrder_ = true;
    highlight({}, Way::Forward);
    return status;
}

Status BrowsePage::fillFromEnd()
{
    clear();
    view_.toEnd();
    const Status status = read(Way::Backward, capacity_, false);
    endsOrder_ = true;
    highlight({}, Way::Backward);
    return status;
}

Status BrowsePage::locateFromView()
{
    clear();
    view_.expectRows(capacity_);
    const Status found = view_.next();
    if (found.code == ErrorCode::NoMoreRecords)
        return fillFromEnd();
    if (!found)
        return found;
    // The record found opens the page and the reading goes on from it; when the order ends first,
    // the rows before it fill the page.
    takeKeptRows();
    fresh_.reserve(static_cast<std::size_t>(capacity_));
    BrowseRow& first = nextFreshRow();
    makeRow(first);
    const RowId record = idOf(first);
    Status status = read(Way::Forward, capacity_ - 1, false);
    if (status && !full())
        status = read(Way::Backward, capacity_ - static_cast<int>(rows_.size()), true);
    highlight(record, Way::Forward);
    return status;
}

Status BrowsePage::refresh()
{
    if (rows_.empty())
        return fillFromStart();
    // Where the highlighted row stood is all that is kept of it: its cells are read again with the page.
    const BrowseRow& shown = rows_[static_cast<std::size_t>(current_ >= 0 ? current_ : 0)];
    const RowId highlighted = idOf(shown);
    const Position position = shown.position;
    const Position detail = shown.detail;
    // A read that fails leaves the page it found: the rows stay shown, for a read that may yet succeed.
    std::vector<BrowseRow> before = rows_;
    const int current = current_;
    const bool starts = startsOrder_;
    const bool endsOrder = endsOrder_;
    view_.toRecord(rows_.front().position, rows_.front().detail);
    const Status status = refill(Way::Forward, highlighted);
    if (!status) {
        clear();
        rows_ = std::move(before);
        current_ = current;
        startsOrder_ = starts;
        endsOrder_ = endsOrder;
        return status;
    }
    const bool kept = current_ >= 0 && idOf(rows_[static_cast<std::size_t>(current_)]) == highlighted;
    if (highlighted.record == 0 || kept)
        return status;
    return highlightInPlaceOf(position, detail);
}

// The highlighted record left the page (deleted or moved elsewhere by another station): the record
// that now stands at its place in the order, when it is on the page; the last row otherwise.
Status BrowsePage::highlightInPlaceOf(const Position& position, const Position& detail)
{
    view_.toRecord(position, detail);
    const Status status = view_.next();
    if (status.code == ErrorCode::NoMoreRecords)
        return Status::ok();
    if (!status)
        return status;
    highlight({ view_.file().currentRecord(), view_.detailRecord() }, Way::Forward);
    return Status::ok();
}

Status BrowsePage::scrollOne(Way way, bool* ended)
{
    bool end = true;
    Status status;
    if (!rows_.empty()) {
        const int last = static_cast<int>(rows_.size()) - 1;
        if (way == Way::Forward && current_ < last) {
            ++current_;
            end = false;
        } else if (way == Way::Backward && current_ > 0) {
            --current_;
            end = false;
        } else {
            int got = 0;
            status = read(way, 1, true, &got);
            end = got == 0;
            current_ = way == Way::Forward ? static_cast<int>(rows_.size()) - 1 : 0;
        }
    }
    if (ended)
        *ended = end;
    return status;
}

Status BrowsePage::scrollPage(Way way, bool* ended)
{
    if (rows_.empty()) {
        if (ended)
            *ended = true;
        return Status::ok();
    }
    int got = 0;
    const Status status = read(way, capacity_, true, &got);
    const int missing = capacity_ - got;
    setCurrent(way == Way::Forward ? current_ + missing : current_ - missing);
    if (ended)
        *ended = missing > 0;
    return status;
}

void BrowsePage::dropHighlighted()
{
    if (current_ < 0 || current_ >= static_cast<int>(rows_.size()))
        return;
    recycle(rows_.begin() + current_, rows_.begin() + current_ + 1);
    current_ = rows_.empty() ? -1 : std::min(current_, static_cast<int>(rows_.size()) - 1);
}

} // namespace vlm
