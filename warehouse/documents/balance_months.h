#pragma once

#include "dictionary/engine/file.h"
#include "dictionary/records/krdexmes.h"
#include "warehouse/documents/balance_replay.h"

#include <map>
#include <optional>
#include <vector>

namespace vlm::warehouse {

// Months as the kept month ends name them: year * 100 + month.
Long monthOf(StdDate date);
// The first day after the month `month`.
StdDate dayAfterMonth(Long month);
// The month before `month`.
Long monthBefore(Long month);

// Copies the figures a replay decides (quantities in and out, stock, cost, value) between a balance and
// a kept month end.
template <class To, class From> void copyBalanceFigures(To& to, const From& from)
{
    to.TOTING = from.TOTING;
    to.TOTSAL = from.TOTSAL;
    to.SALACT = from.SALACT;
    to.COSPRO = from.COSPRO;
    to.TOTVAL = from.TOTVAL;
}

// The month ends a replay of one pair keeps as it goes: before the first movement of each month the
// pair moves in, its balance at the end of the month before, the first month included (no line replayed
// yet, LINEAS 0), and at the end of each month it moves in, the last one's once the replay is done
// (finish). So whatever month a card or a change starts in, the pair's latest month end before it is
// its balance at that month's eve, however long ago it last moved, and nothing of its lines is read on
// the way; a month a pair moves in costs two rows, one where it moves the month after too.
class MonthEnds {
public:
    MonthEnds() = default;
    // Continues from the kept month end `from` (its month and lines), which stays as it is while the
    // pair moves in the month after it or `fromEndsAMonthMoved` (it moved in that month).
    MonthEnds(const KrdexMes& from, bool fromEndsAMonthMoved);

    // Tells a counted line dated `date` about to be replayed onto `balance`; how many month ends that kept.
    int pass(StdDate date, const ReplayedBalance& balance);
    // Once every line of the pair was passed, `balance` the last one left: keeps the end of the last month
    // it moved in.
    void finish(const ReplayedBalance& balance);
    const std::vector<KrdexMes>& kept() const { return kept_; }
    // The month ends kept since the last hand-over, taken out to be written while the replay goes on;
    // before it, handedThrough() is the month after which they stand (0 at the first).
    std::vector<KrdexMes> handOver();
    Long handedThrough() const { return handedThrough_; }
    // The latest month kept or continued from (0: none).
    Long latestKept() const { return keptMonth_; }
    // The month after which the pair's stored month ends are to be those kept (0: all of them): the one
    // continued from goes too when it is neither the eve nor the end of a month the pair moves in.
    Long keptAfter() const;

private:
    void keep(Long month, const ReplayedBalance& balance);

    Long from_ = 0;
    bool fromStays_ = false;
    Long keptMonth_ = 0; // the latest month kept or continued from
    Long movedMonth_ = 0; // the month of the last line passed (0: none yet)
    Long lines_ = 0;
    Long handedThrough_ = 0;
    std::vector<KrdexMes> kept_;
};

// The latest kept month end of `pair` before the month of `date`, or none.
std::optional<KrdexMes> monthEndBefore(File<KrdexMes>& krm, const PairKey& pair, StdDate date);
// The latest kept month end of `pair` before the month of `date`, to replay on from, with whether the
// pair moved in its month (it counts more lines than the month end before it).
struct ReplayFrom {
    KrdexMes monthEnd;
    bool endsAMonthMoved = false;
};
std::optional<ReplayFrom> replayFromMonthEndBefore(File<KrdexMes>& krm, const PairKey& pair, StdDate date);
// The pair's last row: its latest month end, or its KrdexMesGap row where the storage engine took its
// later month ends away. Without a gap row every month end the postings keep for the pair is there, and
// a walk opens it at its latest month end before a day with no line read.
std::optional<KrdexMes> lastMonthEndRow(File<KrdexMes>& krm, const PairKey& pair);
// The balance a kept month end holds, to replay on from it: none yet when no line came before it.
ReplayedBalance balanceAt(const KrdexMes& monthEnd);
// Makes the pair's kept month ends after `afterMonth` (0: all of them) those of `ends`, writing only
// what differs.
Status storeMonthEnds(File<KrdexMes>& krm, const PairKey& pair, Long afterMonth, const std::vector<KrdexMes>& ends);
// A rebuild's month ends as its replay goes: each pair's kept since the last hand-over written, its stored
// month ends between the last one handed over and the latest kept made those. So what a rebuild holds is
// a batch of month ends, not the firm's.
Status storeHandedMonthEnds(File<KrdexMes>& krm, std::map<PairKey, MonthEnds>& ends);
// After the replay: the rest handed over, and the stored month ends after each pair's latest kept, and
// those of pairs that kept none, taken away; the month ends are then those of the whole replay.
Status storeEveryMonthEnd(File<KrdexMes>& krm, std::map<PairKey, MonthEnds>& ends);

} // namespace vlm::warehouse
