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

// How many counted lines of a pair stand between two of its kept month ends (or before its first):
// a month end kept for every pair that moves would double the rebuild's writes for pairs whose whole
// replay is quick anyway. Tests lower it so that small stores keep month ends.
int linesBetweenMonthEnds();
void setLinesBetweenMonthEnds(int lines);

// The month ends a replay of one pair keeps as it goes: before a movement of a later month than the
// one before it, the balance at the end of that month, when enough lines came since the last one kept.
// The month of the pair's last movement is never kept: a line posted after it changes it.
class MonthEnds {
public:
    MonthEnds() = default;
    // Continues from the kept month end `from` (its month and lines), which stays as it is.
    explicit MonthEnds(const KrdexMes& from);

    // Tells a counted line dated `date` about to be replayed onto `balance`.
    void pass(StdDate date, const ReplayedBalance& balance);
    const std::vector<KrdexMes>& kept() const { return kept_; }

private:
    Long month_ = 0;
    Long lines_ = 0;
    Long sinceKept_ = 0;
    std::vector<KrdexMes> kept_;
};

// The latest kept month end of `pair` before the month of `date`, or none.
std::optional<KrdexMes> monthEndBefore(File<KrdexMes>& krm, const PairKey& pair, StdDate date);
// The balance a kept month end holds, to replay on from it.
ReplayedBalance balanceAt(const KrdexMes& monthEnd);
// Makes the pair's kept month ends after `afterMonth` (0: all of them) those of `ends`, writing only
// what differs.
Status storeMonthEnds(File<KrdexMes>& krm, const PairKey& pair, Long afterMonth, const std::vector<KrdexMes>& ends);
// The same for every pair at once, as a rebuild leaves them.
Status storeEveryMonthEnd(File<KrdexMes>& krm, const std::map<PairKey, MonthEnds>& ends);

} // namespace vlm::warehouse
