#include "warehouse/documents/balance_months.h"

#include "warehouse/documents/stock_files.h"

#include <limits>
#include <utility>

namespace vlm::warehouse {

namespace {

bool sameMonthEnd(const KrdexMes& a, const KrdexMes& b)
{
    return a.LINEAS == b.LINEAS && a.TOTING == b.TOTING && a.TOTSAL == b.TOTSAL && a.SALACT == b.SALACT
        && a.COSPRO == b.COSPRO && a.TOTVAL == b.TOTVAL;
}

struct StoredMonthEnd {
    KrdexMes row;
    std::int64_t record = 0;
};

// Brings the stored month ends (each with where it stands) to `wanted`, by month; `wrote` tells
// whether that took a write.
Status bringTo(
    File<KrdexMes>& krm, const std::vector<StoredMonthEnd>& stored, std::map<Long, KrdexMes> wanted, bool& wrote)
{
    wrote = false;
    for (const StoredMonthEnd& s : stored) {
        const auto found = wanted.find(s.row.MES);
        if (found != wanted.end() && sameMonthEnd(found->second, s.row)) {
            wanted.erase(found);
            continue;
        }
        wrote = true;
        if (Status r = reread(krm, s.record); !r)
            return r;
        if (found == wanted.end()) {
            if (Status r = krm.remove(); !r)
                return r;
            continue;
        }
        krm.rec = found->second;
        wanted.erase(found);
        if (Status r = krm.put(); !r)
            return r;
    }
    wrote = wrote || !wanted.empty();
    for (const auto& [month, row] : wanted) {
        krm.rec = row;
        if (Status r = krm.add(); !r)
            return r;
    }
    return Status::ok();
}

std::map<Long, KrdexMes> wantedOf(const PairKey& pair, const std::vector<KrdexMes>& ends)
{
    std::map<Long, KrdexMes> wanted;
    for (KrdexMes end : ends) {
        end.ALMCOD = pair.warehouse;
        end.ARTCOD = pair.article;
        wanted[end.MES] = end;
    }
    return wanted;
}

// Makes the pair's kept month ends after `afterMonth` up to `throughMonth` those of `ends`, writing only
// what differs.
Status storeMonthEndsBetween(
    File<KrdexMes>& krm, const PairKey& pair, Long afterMonth, Long throughMonth, const std::vector<KrdexMes>& ends)
{
    std::vector<StoredMonthEnd> stored;
    krm.clear();
    krm.rec.ALMCOD = pair.warehouse;
    krm.rec.ARTCOD = pair.article;
    krm.rec.MES = afterMonth;
    // The month ends after `afterMonth` of this pair alone: the rows of the pairs after it in the file
    // are theirs to keep.
    krm.setAtPrefix("KrdexM01", 3, PrefixEdge::AfterLast);
    krm.endAtPrefix(2);
    for (;;) {
        const Status read = krm.next();
        if (read.code == ErrorCode::NoMoreRecords || (read && krm.rec.MES > throughMonth))
            break;
        if (!read)
            return read;
        stored.push_back({ krm.rec, krm.currentRecord() });
    }
    bool wrote = false;
    return bringTo(krm, stored, wantedOf(pair, ends), wrote);
}

} // namespace

Long monthOf(StdDate date)
{
    const auto ymd = fromStdDate(date);
    return static_cast<Long>(static_cast<int>(ymd.year()) * 100 + static_cast<int>(static_cast<unsigned>(ymd.month())));
}

StdDate dayAfterMonth(Long month)
{
    const int year = static_cast<int>(month / 100);
    const unsigned m = static_cast<unsigned>(month % 100);
    return m == 12 ? toStdDate(year + 1, 1, 1) : toStdDate(year, m + 1, 1);
}

Long monthBefore(Long month)
{
    return month % 100 == 1 ? (month / 100 - 1) * 100 + 12 : month - 1;
}

MonthEnds::MonthEnds(const KrdexMes& from, bool fromEndsAMonthMoved)
    : from_(from.MES)
    , fromStays_(fromEndsAMonthMoved)
    , keptMonth_(from.MES)
    , lines_(from.LINEAS)
{
}

Long MonthEnds::keptAfter() const
{
    return from_ == 0 || fromStays_ ? from_ : monthBefore(from_);
}

void MonthEnds::keep(Long month, const ReplayedBalance& balance)
{
    KrdexMes end;
    end.MES = month;
    end.LINEAS = lines_;
    copyBalanceFigures(end, balance.rec);
    kept_.push_back(end);
    keptMonth_ = month;
}

int MonthEnds::pass(StdDate date, const ReplayedBalance& balance)
{
    const Long month = monthOf(date);
    int kept = 0;
    // The end of the month moved in before: the pair does not move again until this line's month.
    if (movedMonth_ != 0 && month != movedMonth_ && movedMonth_ > keptMonth_) {
        keep(movedMonth_, balance);
        ++kept;
    }
    const Long eve = monthBefore(month);
    if (eve == from_)
        fromStays_ = true;
    if (eve > keptMonth_) {
        keep(eve, balance);
        ++kept;
    }
    movedMonth_ = month;
    ++lines_;
    return kept;
}

void MonthEnds::finish(const ReplayedBalance& balance)
{
    if (movedMonth_ != 0 && movedMonth_ > keptMonth_)
        keep(movedMonth_, balance);
}

std::vector<KrdexMes> MonthEnds::handOver()
{
    handedThrough_ = keptMonth_;
    return std::exchange(kept_, {});
}

std::optional<KrdexMes> monthEndBefore(File<KrdexMes>& krm, const PairKey& pair, StdDate date)
{
    krm.clear();
    krm.rec.ALMCOD = pair.warehouse;
    krm.rec.ARTCOD = pair.article;
    krm.rec.MES = monthOf(date);
    krm.setAtPrefix("KrdexM01", 3, PrefixEdge::BeforeFirst);
    if (!krm.previous() || krm.rec.ALMCOD != pair.warehouse || krm.rec.ARTCOD != pair.article)
        return std::nullopt;
    return krm.rec;
}

std::optional<ReplayFrom> replayFromMonthEndBefore(File<KrdexMes>& krm, const PairKey& pair, StdDate date)
{
    const std::optional<KrdexMes> end = monthEndBefore(krm, pair, date);
    if (!end)
        return std::nullopt;
    // Every month end before one still kept is there (a write outside the postings takes away the later
    // ones only): the one before it tells whether the pair moved in its month.
    const bool before = krm.previous() && krm.rec.ALMCOD == pair.warehouse && krm.rec.ARTCOD == pair.article;
    return ReplayFrom { *end, end->LINEAS > (before ? krm.rec.LINEAS : 0) };
}

std::optional<KrdexMes> lastMonthEndRow(File<KrdexMes>& krm, const PairKey& pair)
{
    krm.clear();
    krm.rec.ALMCOD = pair.warehouse;
    krm.rec.ARTCOD = pair.article;
    krm.setAtPrefix("KrdexM01", 2, PrefixEdge::AfterLast);
    if (!krm.previous() || krm.rec.ALMCOD != pair.warehouse || krm.rec.ARTCOD != pair.article)
        return std::nullopt;
    return krm.rec;
}

ReplayedBalance balanceAt(const KrdexMes& monthEnd)
{
    ReplayedBalance balance { KrdexRes {}, monthEnd.LINEAS > 0 };
    balance.rec.ALMCOD = monthEnd.ALMCOD;
    balance.rec.ARTCOD = monthEnd.ARTCOD;
    copyBalanceFigures(balance.rec, monthEnd);
    return balance;
}

Status storeMonthEnds(File<KrdexMes>& krm, const PairKey& pair, Long afterMonth, const std::vector<KrdexMes>& ends)
{
    return storeMonthEndsBetween(krm, pair, afterMonth, std::numeric_limits<Long>::max(), ends);
}

Status storeHandedMonthEnds(File<KrdexMes>& krm, std::map<PairKey, MonthEnds>& ends)
{
    for (auto& [pair, pairEnds] : ends) {
        const Long after = pairEnds.handedThrough();
        const std::vector<KrdexMes> handed = pairEnds.handOver();
        if (handed.empty())
            continue;
        if (Status s = storeMonthEndsBetween(krm, pair, after, handed.back().MES, handed); !s)
            return s;
    }
    return Status::ok();
}

Status storeEveryMonthEnd(File<KrdexMes>& krm, std::map<PairKey, MonthEnds>& ends)
{
    // One read of the stored month ends in the file's order, each pair's after the last handed over
    // made the rest it kept (none for a pair that kept none); the read goes on where it stands, and
    // starts again after a pair only when that pair's were written.
    krm.set("KrdexM01");
    Status read = krm.next();
    while (read) {
        const PairKey pair { krm.rec.ALMCOD, krm.rec.ARTCOD };
        const auto found = ends.find(pair);
        const Long after = found == ends.end() ? 0 : found->second.handedThrough();
        std::vector<StoredMonthEnd> stored;
        for (; read && krm.rec.ALMCOD == pair.warehouse && krm.rec.ARTCOD == pair.article; read = krm.next())
            if (krm.rec.MES > after)
                stored.push_back({ krm.rec, krm.currentRecord() });
        const std::vector<KrdexMes> rest = found == ends.end() ? std::vector<KrdexMes> {} : found->second.handOver();
        bool wrote = false;
        if (Status s = bringTo(krm, stored, wantedOf(pair, rest), wrote); !s)
            return s;
        if (wrote) {
            krm.clear();
            krm.rec.ALMCOD = pair.warehouse;
            krm.rec.ARTCOD = pair.article;
            krm.setAtPrefix("KrdexM01", 2, PrefixEdge::AfterLast);
            read = krm.next();
        }
    }
    if (read.code != ErrorCode::NoMoreRecords)
        return read;
    // The pairs with none stored yet.
    return storeHandedMonthEnds(krm, ends);
}

} // namespace vlm::warehouse
