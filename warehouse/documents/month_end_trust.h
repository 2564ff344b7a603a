#pragma once

#include "dictionary/engine/file.h"
#include "dictionary/records/cabmov.h"
#include "dictionary/records/detmov.h"
#include "dictionary/records/estado.h"
#include "dictionary/records/krdexmes.h"
#include "dictionary/records/krdexres.h"
#include "dictionary/std_date.h"
#include "warehouse/documents/balance_replay.h"

#include <set>

namespace vlm::warehouse {

// A kept month end sums its pair's movements as the postings and the rebuild saw them. A write of
// movement headers or lines that goes round the postings (the record editors, the repair tools) takes
// away, in its own transaction, the month ends it may have made untrue: those of every pair it touches,
// as the records stood and as they are written, from the month of the earliest date it touched on. The
// earlier ones still hold what the movements say, so a kardex or a card opens there and replays the
// rest; the other pairs of the firm keep all of theirs. The postings keep them again as they replay the
// pair, and a rebuild keeps every pair's.
class TouchedPairs {
public:
    // A header with the articles of its lines, as stored or as written.
    void header(const CabMov& header, const std::set<Long>& articles);
    // A line under `header` (none when the line has no header: it counts for no pair), as stored or
    // as written.
    void line(const DetMov& line, const CabMov* header);

    // Takes the pairs' month ends away from the month of the earliest date touched on, inside the
    // caller's transaction.
    Status takeAway(File<KrdexMes>& krm) const;
    // Inside the caller's transaction: when a pair touched has no balance record (a line typed for an
    // article or warehouse the postings never moved), the store is marked so, until a rebuild gives every
    // moved pair its record.
    Status markPairsWithoutBalance(File<KrdexRes>& kre, File<Estado>& est) const;

private:
    void touchDate(StdDate date);

    std::set<PairKey> pairs_;
    StdDate from_ = 0; // the earliest date touched, a header's or a line's own; 0 when none
};

// Whether every pair that moved has its balance record, as the postings and the rebuild leave it: a
// warehouse's pairs are then those its balance records name.
Status everyMovedPairHasABalance(bool& has);
// Takes the mark away, inside the rebuild's transaction.
Status balancesNameEveryMovedPair(File<Estado>& est);

// The articles of the lines numbered `nromov`.
std::set<Long> articlesOf(File<DetMov>& det, Long nromov);

} // namespace vlm::warehouse
