#include "warehouse/queries/stock_walk.h"

#include "dictionary/engine/month_end_guard.h"
#include "dictionary/engine/nocase_collation.h"
#include "dictionary/rounding.h"
#include "warehouse/documents/balance_months.h"
#include "warehouse/documents/line_dates.h"
#include "warehouse/documents/month_end_trust.h"
#include "warehouse/documents/stock_files.h"
#include "warehouse/queries/article_lines.h"

#include <algorithm>
#include <limits>
#include <tuple>

namespace vlm::warehouse {

std::vector<int> walkedLineFields()
{
    // Besides what the month ends count, the line's date: the walk reads an article's lines by it.
    std::vector<int> fields = movementLineFieldsWalked();
    fields.push_back(static_cast<int>(DetMov::F::FECHA));
    return fields;
}

std::vector<int> walkedHeaderFields()
{
    return movementHeaderFieldsWalked();
}

StockWalker::StockWalker(StockWalk walk)
    : walk_(std::move(walk))
{
}

double costOfSalesValue(const CabMov& header, const DetMov& line)
{
    const double pigv = header.INCLUYE == "SI" ? header.PIGV : 0;
    const double discounted = line.TOTAL - line.TOTAL * header.P_DSCTO / 100;
    const double net = line.EXONERADO == "NO" ? roundCents(discounted / (pigv / 100 + 1)) : roundCents(discounted);
    return header.MONCOD == "MN" ? net : roundCents(net * header.DOLVEN);
}

StdDate StockWalker::dateOf(const CabMov& header) const
{
    return walk_.order == StockWalk::Order::MovementDate ? header.FECHA : header.FCHDOC;
}

bool StockWalker::takesHeader(const CabMov& header) const
{
    return dateOf(header) >= firstReplayedDay() && countsForStock(header, walk_.codes) && stockDirection(header) != 0
        && (walk_.warehouse <= 0 || header.ALMCOD == walk_.warehouse);
}

bool StockWalker::takesLine(const DetMov& line) const
{
    return (walk_.line.blank() || line.LINCOD == walk_.line) && (walk_.article <= 0 || line.ARTCOD == walk_.article);
}

bool StockWalker::costed(const CabMov& header)
{
    const Long warehouse = walk_.costingWarehouse.value_or(header.ALMCOD);
    auto [known, added] = costingWarehouses_.try_emplace(warehouse, false);
    if (added)
        known->second = (!walk_.costingWarehouse || warehouse > 0) && costingWarehouse(alm_, warehouse);
    return costedInflow(header, known->second, walk_.codes);
}

Status StockWalker::open()
{
    if (Status s = alm_.open(); !s)
        return s;
    opened_ = true;
    bool atMonthEnd = false;
    if (Status s = opensAtMonthEnd(atMonthEnd); !s)
        return s;
    byArticle_ = walk_.article > 0 || atMonthEnd;
    if (atMonthEnd)
        return walk_.article > 0 ? readArticleSinceMonthEnd() : readWarehouseSinceMonthEnds();
    for (FileHandle* f : std::initializer_list<FileHandle*> { &cab_, &det_ })
        if (Status s = f->open(); !s)
            return s;
    if (walk_.article > 0)
        return readArticle();
    cab_.readOnly(walkedHeaderFields());
    cab_.clear();
    if (walk_.order == StockWalk::Order::MovementDate) {
        cab_.rec.FECHA = firstReplayedDay();
        cab_.setAtPrefix("CabMov02", 1, PrefixEdge::BeforeFirst);
    } else {
        cab_.rec.FCHDOC = firstReplayedDay();
        cab_.setAtPrefix("KeyFchDoc", 1, PrefixEdge::BeforeFirst);
    }
    cab_.joinScan();
    return Status::ok();
}

void sortInWalkOrder(std::vector<ArticleMovement>& movements, StockWalk::Order order)
{
    const bool byMovementDate = order == StockWalk::Order::MovementDate;
    std::sort(movements.begin(), movements.end(), [byMovementDate](const ArticleMovement& a, const ArticleMovement& b) {
        const auto ha = std::tuple(
            byMovementDate ? a.header.FECHA : a.header.FCHDOC, byMovementDate ? a.header.NUMERO : 0, a.headerRecord);
        const auto hb = std::tuple(
            byMovementDate ? b.header.FECHA : b.header.FCHDOC, byMovementDate ? b.header.NUMERO : 0, b.headerRecord);
        if (ha != hb)
            return ha < hb;
        if (const int c = compareNoCase(a.line.LINCOD.str(), b.line.LINCOD.str()); c != 0)
            return c < 0;
        return a.lineRecord < b.lineRecord;
    });
}

// A line of the article as the walk read it, kept when its header is dated from `from` through `through`
// and the walk takes it.
void StockWalker::keepArticleLine(const ArticleMovement& movement, StdDate from, StdDate through)
{
    if (walk_.lineRead)
        walk_.lineRead(movement.header, movement.line, movement.lineRecord);
    const StdDate date = dateOf(movement.header);
    if (date >= from && date <= through && takesHeader(movement.header) && takesLine(movement.line))
        article_.push_back(movement);
}

void StockWalker::countRead(std::int64_t lines) const
{
    if (walk_.linesRead)
        *walk_.linesRead += lines;
}

// Whether the walk opens at its pairs' kept month ends: only there do the month ends count their lines
// as it counts them, and only where every line carries its header's date does a read by date find them
// all (an older version's store walks from the first movement until a card run dates its lines). A
// whole warehouse opens so only while its balance records name every pair that moved there.
Status StockWalker::opensAtMonthEnd(bool& opens) const
{
    opens = false;
    const bool countedAsTheBalances = walk_.openAtMonthEndBefore > 0 && walk_.warehouse > 0
        && walk_.order == StockWalk::Order::MovementDate && walk_.value == StockWalk::Value::Counted
        && walk_.line.blank() && walk_.codes == StockCodes::configured()
        && walk_.costingWarehouse.value_or(walk_.warehouse) == walk_.warehouse;
    if (!countedAsTheBalances)
        return Status::ok();
    if (Status s = linesOfOlderVersionsDated(opens); !s || !opens || walk_.article > 0)
        return s;
    return everyMovedPairHasABalance(walk_.warehouse, opens);
}

// The last day a walk that opens at month ends reads: its last day, or the eve of the day it opens
// before, whichever is later.
StdDate StockWalker::lastDayRead() const
{
    return walk_.lastDay > 0 ? std::max(walk_.lastDay, walk_.openAtMonthEndBefore - 1)
                             : std::numeric_limits<StdDate>::max();
}

// The pair's balance at its month end before the walk's day, as the walk's balance of the article.
PairOpening StockWalker::openPair(File<KrdexMes>& krm, Long article)
{
    const PairOpening opening = pairOpeningBefore(krm, { walk_.warehouse, article }, walk_.openAtMonthEndBefore);
    if (opening.balance.moved) {
        const PairKey key { walk_.perWarehouse ? walk_.warehouse : 0, article };
        ReplayedBalance& balance = balances_[key];
        balance = opening.balance;
        balance.rec.ALMCOD = key.warehouse;
    }
    return opening;
}

// The article's lines dated `first` through `last` (and those without a date), read by article, kept
// when their header is dated in that span and the walk takes them: a header dated later is read again
// by whatever reads on from there.
Status StockWalker::readPairLines(ArticleLines& lines, Long article, StdDate first, StdDate last)
{
    std::int64_t read = 0;
    const Status s = lines.each(
        article, first, last, read, [&](const ArticleMovement& movement) { keepArticleLine(movement, first, last); });
    countRead(read);
    return s;
}

// An article's balance at its pair's month end, and its lines since up to the walk's last day, kept.
Status StockWalker::readPairSinceMonthEnd(File<KrdexMes>& krm, ArticleLines& lines, Long article)
{
    return readPairLines(lines, article, openPair(krm, article).first, lastDayRead());
}

// The article's balance at its pair's month end, and its lines since, in walk order.
Status StockWalker::readArticleSinceMonthEnd()
{
    File<KrdexMes> krm;
    ArticleLines lines;
    if (Status s = krm.open(); !s)
        return s;
    if (Status s = lines.open(); !s)
        return s;
    if (Status s = readPairSinceMonthEnd(krm, lines, walk_.article); !s)
        return s;
    sortInWalkOrder(article_, walk_.order);
    return Status::ok();
}

// Every pair of the warehouse, each opened at its month end with its lines since, in walk order: the
// pairs its balance records name (every pair that moved there, as opensAtMonthEnd makes sure), a pair
// with no month end kept from its first movement. The lines since come from the warehouse's own
// headers, read by date from the month of the latest opening reached that way: most of a quiet
// warehouse's articles move mostly in the busy ones, whose lines an article's read would take too. A
// pair that opens before that month reads its article's lines up to it.
Status StockWalker::readWarehouseSinceMonthEnds()
{
    File<KrdexRes> kre;
    File<KrdexMes> krm;
    ArticleLines lines;
    for (FileHandle* f : std::initializer_list<FileHandle*> { &kre, &krm })
        if (Status s = f->open(); !s)
            return s;
    if (Status s = lines.open(); !s)
        return s;
    std::vector<Long> articles;
    kre.readOnly({ static_cast<int>(KrdexRes::F::ALMCOD), static_cast<int>(KrdexRes::F::ARTCOD) });
    kre.clear();
    kre.rec.ALMCOD = walk_.warehouse;
    kre.setAtPrefix("KrdexR01", 1, PrefixEdge::BeforeFirst);
    kre.endAtPrefix(1);
    Status read;
    while ((read = kre.next()) && kre.rec.ALMCOD == walk_.warehouse)
        articles.push_back(kre.rec.ARTCOD);
    if (!read && read.code != ErrorCode::NoMoreRecords)
        return read;
    std::map<Long, StdDate> openedFrom;
    for (const Long article : articles)
        openedFrom[article] = openPair(krm, article).first;
    const StdDate month = dayAfterMonth(monthBefore(monthOf(walk_.openAtMonthEndBefore)));
    WarehouseHeadersMet met;
    if (Status s = readWarehouseHeaders(month, lastDayRead(), openedFrom, met); !s)
        return s;
    std::vector<StdDate> pairsOpen;
    for (const auto& [article, first] : openedFrom)
        pairsOpen.push_back(first);
    const StdDate headersFrom = warehouseHeadersFrom(month, std::move(pairsOpen), met);
    if (headersFrom < month)
        if (Status s = readWarehouseHeaders(headersFrom, month - 1, openedFrom, met); !s)
            return s;
    for (const auto& [article, first] : openedFrom)
        if (first < headersFrom)
            if (Status s = readPairLines(lines, article, first, headersFrom - 1); !s)
                return s;
    sortInWalkOrder(article_, walk_.order);
    return Status::ok();
}

StdDate warehouseHeadersFrom(StdDate month, std::vector<StdDate> pairsOpen, const WarehouseHeadersMet& met)
{
    if (met.own == 0 || met.lines == 0 || pairsOpen.empty())
        return month;
    // A month read through the headers costs every warehouse's headers and the warehouse's own lines;
    // read by the open pairs' articles, the lines of those articles in every warehouse, taken as many per
    // header as the warehouse's own (each read costs about one, a header or a line with its header, as
    // bench_stock_queries found on the generated firm: dearer lines made the quiet warehouses slower).
    const double headers = static_cast<double>(met.headers);
    const double lines = static_cast<double>(met.lines);
    const double worth = (headers + lines) / (lines * headers / static_cast<double>(met.own));
    std::sort(pairsOpen.begin(), pairsOpen.end());
    StdDate from = month;
    for (Long before = monthBefore(monthOf(month)); dayAfterMonth(before) > firstReplayedDay();
         before = monthBefore(before)) {
        const StdDate first = dayAfterMonth(monthBefore(before));
        const auto open = std::upper_bound(pairsOpen.begin(), pairsOpen.end(), first) - pairsOpen.begin();
        if (static_cast<double>(open) <= worth * static_cast<double>(pairsOpen.size()))
            break;
        from = first;
    }
    return from;
}

Status eachHeader(
    StdDate first, StdDate last, const std::function<bool(const CabMov&, std::int64_t, File<DetMov>&)>& take)
{
    File<CabMov> cab;
    File<DetMov> det;
    for (FileHandle* f : std::initializer_list<FileHandle*> { &cab, &det })
        if (Status s = f->open(); !s)
            return s;
    cab.readOnly(walkedHeaderFields());
    cab.clear();
    cab.rec.FECHA = first;
    cab.setAtPrefix("CabMov02", 1, PrefixEdge::BeforeFirst);
    cab.joinScan();
    Status read;
    while ((read = cab.next()) && cab.rec.FECHA <= last)
        if (!take(CabMov(cab.rec), cab.currentRecord(), det))
            return Status::ok();
    if (!read && read.code != ErrorCode::NoMoreRecords)
        return read;
    return Status::ok();
}

// The warehouse's lines dated `first` through `last`, read through its headers by date (another
// warehouse's header passed over on its own fields), each kept when its pair opened on or before its
// header's date and the walk takes it; `met` counts what was read.
Status StockWalker::readWarehouseHeaders(
    StdDate first, StdDate last, const std::map<Long, StdDate>& openedFrom, WarehouseHeadersMet& met)
{
    return eachHeader(first, last, [&](const CabMov& header, std::int64_t headerRecord, File<DetMov>& det) {
        ++met.headers;
        if (!takesHeader(header))
            return true;
        const std::vector<StoredLine> stored = linesOf(det, header.NROMOV);
        ++met.own;
        met.lines += static_cast<std::int64_t>(stored.size());
        countRead(static_cast<std::int64_t>(stored.size()));
        for (const StoredLine& l : stored) {
            const auto opened = openedFrom.find(l.line.ARTCOD);
            if (opened != openedFrom.end() && opened->second <= header.FECHA && takesLine(l.line))
                article_.push_back({ header, headerRecord, l.line, l.record });
        }
        return true;
    });
}

// One article's lines, each read with its header in one read, in walk order.
Status StockWalker::readArticle()
{
    const JoinedFile header { &cab_, cab_.decl().keyIndex("CabMov01"), { static_cast<int>(DetMov::F::NROMOV) },
        walkedHeaderFields() };
    if (Status s = det_.join({ header }); !s)
        return s;
    det_.readOnly(walkedLineFields());
    det_.clear();
    det_.rec.ARTCOD = walk_.article;
    det_.setAtPrefix("DetMov07", 1, PrefixEdge::BeforeFirst);
    det_.joinScan();
    Status read;
    std::int64_t lines = 0;
    while ((read = det_.next()) && det_.rec.ARTCOD == walk_.article) {
        ++lines;
        if (cab_.currentRecord() != 0 && cab_.rec.NROMOV == det_.rec.NROMOV)
            keepArticleLine({ cab_.rec, cab_.currentRecord(), det_.rec, det_.currentRecord() }, 0,
                std::numeric_limits<StdDate>::max());
    }
    countRead(lines);
    det_.join({});
    det_.readOnly({});
    if (!read && read.code != ErrorCode::NoMoreRecords)
        return read;
    sortInWalkOrder(article_, walk_.order);
    return Status::ok();
}

// The next header dated up to `day`, into the handle's buffer; `more` false once the walk reached
// `day` or the end of the file.
Status StockWalker::nextHeader(StdDate day, bool& more)
{
    more = false;
    if (pending_) {
        if (dateOf(*pending_) > day)
            return Status::ok();
        cab_.rec = *pending_;
        pending_.reset();
        more = true;
        return Status::ok();
    }
    if (ended_)
        return Status::ok();
    const Status read = cab_.next();
    if (read.code == ErrorCode::NoMoreRecords) {
        ended_ = true;
        return Status::ok();
    }
    if (!read)
        return read;
    if (dateOf(cab_.rec) > day) {
        pending_ = cab_.rec;
        return Status::ok();
    }
    more = true;
    return Status::ok();
}

Status StockWalker::advanceTo(StdDate day, const LineSeen& seen)
{
    if (!opened_)
        if (Status s = open(); !s)
            return s;
    if (byArticle_) {
        for (; nextMovement_ < article_.size() && dateOf(article_[nextMovement_].header) <= day; ++nextMovement_) {
            if (!goesOn(article_[nextMovement_].header))
                return Status::ok();
            step(article_[nextMovement_].header, article_[nextMovement_].line, seen);
        }
        return Status::ok();
    }
    for (;;) {
        bool more = false;
        if (Status s = nextHeader(day, more); !s || !more)
            return s;
        const CabMov header = cab_.rec;
        if (!takesHeader(header))
            continue;
        if (!goesOn(header))
            return Status::ok();
        const std::vector<StoredLine> lines = linesOf(det_, header.NROMOV);
        countRead(static_cast<std::int64_t>(lines.size()));
        for (const StoredLine& stored : lines)
            if (takesLine(stored.line))
                step(header, stored.line, seen);
    }
}

bool StockWalker::goesOn(const CabMov& header)
{
    if (!walk_.progress)
        return true;
    const StdDate date = dateOf(header);
    if (firstDay_ == 0)
        firstDay_ = date;
    const int total = walk_.lastDay > firstDay_ ? static_cast<int>(walk_.lastDay - firstDay_) : 0;
    return walk_.progress->goOn(movementProgress(header), static_cast<int>(date - firstDay_), total);
}

void StockWalker::step(const CabMov& header, const DetMov& line, const LineSeen& seen)
{
    const PairKey key { walk_.perWarehouse ? header.ALMCOD : 0, line.ARTCOD };
    auto [found, added] = balances_.try_emplace(key);
    ReplayedBalance& balance = found->second;
    if (added) {
        balance.rec.ALMCOD = key.warehouse;
        balance.rec.ARTCOD = key.article;
    }
    const ReplayedBalance before = seen ? balance : ReplayedBalance {};
    const bool costs = costed(header);
    const double quantity = baseQuantity(line);
    double value = 0;
    if (walk_.value == StockWalk::Value::Counted) {
        value = countedLineValue(header, line);
        replayLine(balance, header, line, costs);
    } else {
        value = costOfSalesValue(header, line);
        if (!balance.moved)
            balance.rec.LINCOD = line.LINCOD;
        if (stockDirection(header) > 0)
            replayInflow(balance, quantity, value, costs);
        else
            replayOutflow(balance, quantity);
    }
    if (seen)
        seen({ header, line, quantity, value, before, balance });
}

} // namespace vlm::warehouse
