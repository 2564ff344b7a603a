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
// yet, LINEAS 0). So whatever month a card or a change starts in, a pair that moves there finds its
// balance at that month's eve kept, however long ago it last moved, and reads no other warehouse's lines
// of its article on the way; a month a pair moves in costs one row. A line posted after every movement
// of a pair leaves them true: the month it falls in is never kept.
class MonthEnds {
public:
    MonthEnds() = default;
    // Continues from the kept month end `from` (its month and lines), which stays as it is while the
    // pair moves in the month after it.
    explicit MonthEnds(const KrdexMes& from);

    // Tells a counted line dated `date` about to be replayed onto `balance`.
    void pass(StdDate date, const ReplayedBalance& balance);
    const std::vector<KrdexMes>& kept() const { return kept_; }
    // The month after which the pair's stored month ends are to be those kept (0: all of them): the one
    // continued from goes too when it is no longer the eve of a month the pair moves in.
    Long keptAfter() const;

private:
    Long from_ = 0;
    bool fromStays_ = false;
    Long keptMonth_ = 0; // the latest month kept or continued from
    Long lines_ = 0;
    std::vector<KrdexMes> kept_;
};

// Whether `pair` keeps its month end `month`.
bool monthEndKept(File<KrdexMes>& krm, const PairKey& pair, Long month);
// The latest kept month end of `pair` before the month of `date`, or none.
std::optional<KrdexMes> monthEndBefore(File<KrdexMes>& krm, const PairKey& pair, StdDate date);
// The balance a kept month end holds, to replay on from it: none yet when no line came before it.
ReplayedBalance balanceAt(const KrdexMes& monthEnd);
// Makes the pair's kept month ends after `afterMonth` (0: all of them) those of `ends`, writing only
// what differs.
Status storeMonthEnds(File<KrdexMes>& krm, const PairKey& pair, Long afterMonth, const std::vector<KrdexMes>& ends);
// The same for every pair at once, as a rebuild leaves them.
Status storeEveryMonthEnd(File<KrdexMes>& krm, const std::map<PairKey, MonthEnds>& ends);

} // namespace vlm::warehouse
