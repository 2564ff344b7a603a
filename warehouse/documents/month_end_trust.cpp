/*
 * Brings back month ends that were taken away, and reads and clears the marks saying that some
 * moved pair may lack its balance record. The marks work by absence: everyMovedPairHasABalance
 * answers yes only when it finds none, and balancesNameEveryMovedPair removes them.
 * keepMonthEndsTakenAway hands the guard's pairs, each once, to recomputePairs.
 */
#include "warehouse/documents/month_end_trust.h"

#include "dictionary/store_marks.h"
#include "warehouse/documents/stock_files.h"

#include <string>
#include <vector>

namespace vlm::warehouse {

Status keepMonthEndsTakenAway(StockFiles& files, const MonthEndsTakenAway& taken)
{
    std::set<PairKey> pairs;
    for (const GuardedPair& pair : taken.pairs)
        pairs.insert({ pair.warehouse, pair.article });
    if (pairs.empty())
        return Status::ok();
    return recomputePairs(files, pairs, taken.from, Replayed::MonthEndsOnly);
}

Status everyMovedPairHasABalance(Long warehouse, bool& has)
{
    has = false;
    File<Estado> est;
    if (Status s = est.open(); !s)
        return s;
    // The mark an older version put for every warehouse counts for each.
    for (const Long marked : { Long { 0 }, warehouse }) {
        // A mark found here returns an ok status with `has` still false, so a caller must test
        // both.
        bool found = false;
        if (Status s = findStoreMark(est, pairsWithoutBalanceMark(marked).c_str(), found); !s || found)
            return s;
    }
    has = true;
    return Status::ok();
}

Status balancesNameEveryMovedPair(File<Estado>& est)
{
    const std::string mark = pairsWithoutBalanceMark(0);
    // Records are noted during the key walk and removed after it, so that no deletion disturbs the
    // walk's position.
    std::vector<std::int64_t> marks;
    est.clear();
    est.rec.MARCA = mark;
    est.setAtPrefix("Estado01", 1, PrefixEdge::BeforeFirst);
    Status read;
    while ((read = est.next()) && est.rec.MARCA.str().starts_with(mark))
        marks.push_back(est.currentRecord());
    if (!read && read.code != ErrorCode::NoMoreRecords)
        return read;
    for (const std::int64_t record : marks) {
        if (Status s = reread(est, record); !s)
            return s;
        if (Status s = est.remove(); !s)
            return s;
    }
    return Status::ok();
}

} // namespace vlm::warehouse
