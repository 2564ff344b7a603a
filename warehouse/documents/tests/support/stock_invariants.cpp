/*
 * Checks a stock store against itself and lists what does not agree. Header totals are recomputed
 * from the stored lines; balances and kept month ends are set beside what planRebuild works out
 * from the stored movements. The checks run one after another over a single StockFiles and add to
 * one list, so each sets its file's order before reading. A replay that fails becomes a problem
 * line and ends the check that asked for it. The recomputation and the replay are the warehouse
 * code's own, so agreement shows that the store is consistent with that code; StockModel is the
 * independent measure.
 */
#include "warehouse/documents/tests/support/stock_invariants.h"

#include "warehouse/documents/stock_files.h"
#include "warehouse/documents/stock_rebuild.h"

#include <cstdio>
#include <limits>
#include <map>
#include <set>

namespace vlm::test {

namespace {

std::string pairName(Long warehouse, Long article)
{
    return "balance " + std::to_string(warehouse) + "/" + std::to_string(article);
}

// Every figure a header's totals hold, to the last digit a double keeps: a cent apart, and which.
std::string totalsText(const CabMov& h)
{
    // A double takes at most 24 characters under %.17g, so seven of them and 46 characters of
    // labels make 214, which fits with the closing null.
    char text[256];
    std::snprintf(text, sizeof text,
        "BI %.17g BIOG %.17g BIOE %.17g DESCUENTO %.17g SUBTOT %.17g IGV %.17g TOTAL %.17g", h.BI, h.BIOG, h.BIOE,
        h.DESCUENTO, h.SUBTOT, h.IGV, h.TOTAL);
    return text;
}

// Goes through the headers first, to compare totals and gather their numbers, then through all
// lines to find those whose number is not among them.
void checkHeaders(warehouse::StockFiles& files, std::vector<std::string>& problems)
{
    std::set<Long> headers;
    files.walk.set("CabMov01");
    while (files.walk.next()) {
        const CabMov stored = files.walk.rec;
        // Taken before printed documents are skipped, or their lines would be reported as having
        // no header.
        headers.insert(stored.NROMOV);
        if (stored.IMPRESO == "SI")
            continue;
        std::vector<DetMov> lines;
        for (const auto& l : warehouse::linesOf(files.det, stored.NROMOV))
            lines.push_back(l.line);
        // The recomputation works on a copy that starts as the stored header, so the stored totals
        // stay as they were for the comparison and the message.
        CabMov full = stored;
        warehouse::recomputeTotals(full, lines);
        if (!warehouse::sameTotals(full, stored))
            problems.push_back("totals of " + std::to_string(stored.NROMOV) + ": stored " + totalsText(stored)
                + ", lines give " + totalsText(full));
    }
    // The order is set only now because linesOf also reads through files.det in the loop above.
    files.det.set("DetMov01");
    while (files.det.next())
        if (!headers.contains(files.det.rec.NROMOV))
            problems.push_back("line without header " + std::to_string(files.det.rec.NROMOV));
}

// Matches stored balances and replayed ones in both directions: each stored row is looked up in
// the plan and struck off, and a moved pair still in the plan at the end has no row in the store.
void checkBalances(warehouse::StockFiles& files, const warehouse::StockCodes& codes, std::vector<std::string>& problems)
{
    warehouse::RebuildPlan plan;
    // The highest date as cutoff leaves no movement out for being too late.
    if (Status s
        = warehouse::planRebuild(files.cab, files.det, files.alm, codes, std::numeric_limits<StdDate>::max(), plan);
        !s) {
        problems.push_back("replay failed: " + s.message);
        return;
    }
    files.kre.set();
    while (files.kre.next()) {
        const KrdexRes stored = files.kre.rec;
        const auto found = plan.balances.find({ stored.ALMCOD, stored.ARTCOD });
        // A row may stand for a pair that never moved, as long as it shows no movement. Such a
        // pair may stay in the plan, since the last loop passes over what has not moved.
        if (found == plan.balances.end() || !found->second.moved) {
            if (warehouse::ReplayedBalance::showsMovement(stored))
                problems.push_back(pairName(stored.ALMCOD, stored.ARTCOD) + " shows stock without movements");
            continue;
        }
        const KrdexRes& replayed = found->second.rec;
        if (!warehouse::sameBalance(stored, replayed))
            problems.push_back(pairName(stored.ALMCOD, stored.ARTCOD) + ": stored " + std::to_string(stored.SALACT)
                + " @ " + std::to_string(stored.COSPRO) + " = " + std::to_string(stored.TOTVAL) + ", movements give "
                + std::to_string(replayed.SALACT) + " @ " + std::to_string(replayed.COSPRO) + " = "
                + std::to_string(replayed.TOTVAL));
        // Erased last, because `replayed` refers into this entry.
        plan.balances.erase(found);
    }
    for (const auto& [pair, balance] : plan.balances)
        if (balance.moved)
            problems.push_back(pairName(pair.warehouse, pair.article) + " missing");
}

// A pair that keeps month ends and no gap row must keep every one the full replay keeps: a walk opens it at
// its latest before a day with no line read, trusting it did not move between.
void checkMonthEndsWhole(warehouse::StockFiles& files, const warehouse::StockCodes& codes,
    const std::map<std::pair<Long, Long>, std::set<Long>>& storedMonths, const std::set<std::pair<Long, Long>>& gaps,
    std::vector<std::string>& problems)
{
    warehouse::RebuildPlan plan;
    if (Status s
        = warehouse::planRebuild(files.cab, files.det, files.alm, codes, std::numeric_limits<StdDate>::max(), plan);
        !s) {
        problems.push_back("the whole replay failed: " + s.message);
        return;
    }
    // Only pairs with at least one stored month end come up here. The test goes one way, from
    // replayed to stored: if the replay keeps two months and the store one of them, the other is
    // reported. Whether a stored month end is right is for checkMonthEnds to tell.
    for (const auto& [pair, months] : storedMonths) {
        if (gaps.contains(pair))
            continue;
        const auto replayed = plan.monthEnds.find({ pair.first, pair.second });
        if (replayed == plan.monthEnds.end())
            continue;
        for (const KrdexMes& end : replayed->second.kept())
            if (!months.contains(end.MES))
                problems.push_back(pairName(pair.first, pair.second) + " keeps no month end at the end of "
                    + std::to_string(end.MES) + " and says nothing is missing");
    }
}

// Every kept month end must be what the full replay of its pair's movements up to that month's last day
// comes to: a change replays its pairs on from there. One that counts no line stands before the pair's
// first movement.
void checkMonthEnds(
    warehouse::StockFiles& files, const warehouse::StockCodes& codes, std::vector<std::string>& problems)
{
    // Grouped by month so that one replay serves every pair kept at that month's end, instead of
    // one replay a row.
    std::map<Long, std::vector<KrdexMes>> byMonth;
    std::map<std::pair<Long, Long>, std::set<Long>> storedMonths;
    std::set<std::pair<Long, Long>> gaps;
    files.krm.set();
    while (files.krm.next()) {
        const std::pair<Long, Long> pair { files.krm.rec.ALMCOD, files.krm.rec.ARTCOD };
        // A gap row marks a pair and is no month end, so it must stay out of byMonth, where its
        // MES would be taken for a month to replay to.
        if (files.krm.rec.MES == KrdexMesGap) {
            gaps.insert(pair);
            continue;
        }
        byMonth[files.krm.rec.MES].push_back(files.krm.rec);
        storedMonths[pair].insert(files.krm.rec.MES);
    }
    checkMonthEndsWhole(files, codes, storedMonths, gaps, problems);
    for (const auto& [month, ends] : byMonth) {
        warehouse::RebuildPlan plan;
        // The day before the day after the month is its last day: for February 2024, 1 March less
        // one is 29 February. Later movements stay out of the plan.
        if (Status s
            = warehouse::planRebuild(files.cab, files.det, files.alm, codes, warehouse::dayAfterMonth(month) - 1, plan);
            !s) {
            problems.push_back("replay to the end of " + std::to_string(month) + " failed: " + s.message);
            // Leaves the remaining months unchecked too, so a failing replay is reported once and
            // not for every month.
            return;
        }
        for (const KrdexMes& end : ends) {
            const std::string name = pairName(end.ALMCOD, end.ARTCOD) + " at the end of " + std::to_string(month);
            const auto found = plan.balances.find({ end.ALMCOD, end.ARTCOD });
            const bool moved = found != plan.balances.end() && found->second.moved;
            // Both sides must be empty: the replay may have no movement up to that day, and the
            // row's own figures may show none either.
            if (end.LINEAS == 0) {
                if (moved || warehouse::ReplayedBalance::showsMovement(warehouse::balanceAt(end).rec))
                    problems.push_back(name + " is kept as before any movement, with movements");
                continue;
            }
            if (!moved) {
                problems.push_back(name + " is kept without movements");
                continue;
            }
            // The figures are put into a KrdexRes so that sameBalance judges a month end exactly
            // as checkBalances judges a current balance.
            KrdexRes kept;
            warehouse::copyBalanceFigures(kept, end);
            const KrdexRes& replayed = found->second.rec;
            if (!warehouse::sameBalance(kept, replayed))
                problems.push_back(name + ": kept " + std::to_string(kept.SALACT) + " @ " + std::to_string(kept.COSPRO)
                    + " = " + std::to_string(kept.TOTVAL) + ", movements give " + std::to_string(replayed.SALACT)
                    + " @ " + std::to_string(replayed.COSPRO) + " = " + std::to_string(replayed.TOTVAL));
        }
    }
}

} // namespace

// Opens the store itself, so callers need no files of their own. The codes go both to the files
// and to each replay, and they must be those the movements were posted under, or the replay would
// class the documents differently.
std::vector<std::string> stockInvariantProblems(const warehouse::StockCodes& codes)
{
    std::vector<std::string> problems;
    warehouse::StockFiles files;
    files.codes = codes;
    // A store that does not open counts as a problem, so a test that expects an empty list fails
    // here.
    if (Status s = files.open(); !s)
        return { "the store does not open: " + s.message };
    checkHeaders(files, problems);
    checkBalances(files, codes, problems);
    checkMonthEnds(files, codes, problems);
    return problems;
}

} // namespace vlm::test
