#pragma once

#include "dictionary/engine/file.h"
#include "dictionary/engine/month_end_guard.h"
#include "dictionary/records/estado.h"

namespace vlm::warehouse {

struct StockFiles;

// A kept month end sums its pair's movements as the postings and the rebuild saw them, and the storage
// engine takes it away whenever a write may have made it untrue (month_end_guard.h): a month end still
// stored is one that holds, whoever wrote the movements since. What was taken away comes back from the
// movements: here, for a writer that knows how, inside its transaction.

// Keeps again, from the movements, the month ends the guard took away while `watch` looked (`taken`),
// inside the caller's transaction over `files`; the stored balances stay as they are (a rebuild mends
// what a repair left in them).
Status keepMonthEndsTakenAway(StockFiles& files, const MonthEndsTakenAway& taken);

// Whether every pair that moved in `warehouse` has its balance record, as the postings and the rebuild
// leave it: the warehouse's pairs are then those its balance records name. The single trust check the
// warehouse's month asks before it opens its pairs at their month ends.
Status everyMovedPairHasABalance(Long warehouse, bool& has);
// Takes every warehouse's mark away, inside the rebuild's transaction.
Status balancesNameEveryMovedPair(File<Estado>& est);

} // namespace vlm::warehouse
