/*
 * Recomputes stored stock balances from their movements, and ties that work to the change that
 * makes it necessary. The stored pairs are first gathered by article, then replayed one article
 * after another with progress reported in pairs. A change that affects costing or counting is
 * written first and the replay follows inside the same transaction, so both are committed
 * together.
 */
#include "warehouse/documents/balance_recompute.h"

#include "dictionary/engine/transaction.h"

#include <map>
#include <set>

namespace vlm::warehouse {

namespace {

// The stored pairs, by article: a replay reads an article's movements once for all its warehouses.
std::map<Long, std::set<PairKey>> storedPairs(File<KrdexRes>& kre, std::optional<Long> warehouse)
{
    std::map<Long, std::set<PairKey>> byArticle;
    if (warehouse) {
        kre.clear();
        kre.rec.ALMCOD = *warehouse;
        // Starts at the warehouse's first row; the key leads with the warehouse, so the loop below
        // can stop at the first row of another one.
        kre.setAtPrefix("KrdexR01", 1, PrefixEdge::BeforeFirst);
    } else {
        kre.set("KrdexR01");
    }
    while (kre.next()) {
        if (warehouse && kre.rec.ALMCOD != *warehouse)
            break;
        byArticle[kre.rec.ARTCOD].insert({ kre.rec.ALMCOD, kre.rec.ARTCOD });
    }
    return byArticle;
}

IntegrityResult heldElsewhere(const Status& status)
{
    return { IntegrityOutcome::Refused, 0, BalancesHeldElsewhere, status };
}

} // namespace

Status replayBalances(StockFiles& files, std::optional<Long> warehouse, const ReplayProgress& progress)
{
    // The list is complete before the first replay, so moving or rewriting the balance file
    // afterwards cannot alter which pairs are visited.
    const auto byArticle = storedPairs(files.kre, warehouse);
    int done = 0;
    int total = 0;
    // Counts pairs, not articles: two articles with 3 and 2 pairs report 3 of 5, then 5 of 5.
    for (const auto& [article, pairs] : byArticle)
        total += static_cast<int>(pairs.size());
    for (const auto& [article, pairs] : byArticle) {
        if (Status s = recomputePairs(files, pairs); !s)
            return s;
        done += static_cast<int>(pairs.size());
        if (progress)
            progress(done, total);
    }
    return Status::ok();
}

IntegrityResult writeReplaying(FileHandle& record, const BalanceReplay& replay, const StockCodes& codes,
    const std::function<IntegrityResult()>& write, const ReplayProgress& progress)
{
    // With no balances affected, the write runs directly, without opening the stock files or
    // starting a transaction here.
    if (!replay.needed)
        return write();
    StockFiles files;
    files.codes = codes;
    if (Status s = files.open(); !s)
        return heldElsewhere(s);
    // The balances first: when the record lives in another folder (the configuration), a failed commit
    // of the balances still takes the record's change back.
    Transaction tx({ &files.kre, &record });
    if (!tx.started())
        return heldElsewhere(tx.status());
    // Has to come before the replay, which reads the costing flags as they stand and must see the
    // changed ones.
    IntegrityResult written = write();
    if (!written.done())
        return written;
    Status replayed = replayBalances(files, replay.warehouse, progress);
    // The commit's status replaces the replay's, so the one check below reports a failure of
    // either.
    if (replayed)
        replayed = tx.commit();
    if (!replayed)
        return { IntegrityOutcome::Failed, 34, "Update " + std::string(record.decl().label), replayed };
    return written;
}

} // namespace vlm::warehouse
