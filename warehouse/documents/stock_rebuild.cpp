/*
 * Recomputes stock balances by replaying the stored movements in memory, then writes back what the
 * replay changes. rebuildBalances holds the balances exclusively, starts one transaction and
 * refuses a cut-off that leaves a counted movement out. planRebuild then reads the headers by date
 * and replayHeader gathers balances, month ends, line values and totals in a RebuildPlan. The
 * write steps follow in order, each one run only if the one before succeeded. Month ends are the
 * exception: they are already written in batches during the read, so a stop or a failure relies on
 * the transaction to undo them.
 */
#include "warehouse/documents/stock_rebuild.h"

#include "dictionary/engine/transaction.h"
#include "dictionary/picture.h"
#include "dictionary/records/estado.h"
#include "dictionary/rounding.h"
#include "warehouse/documents/month_end_trust.h"
#include "warehouse/documents/stock_files.h"

#include <map>

namespace vlm::warehouse {

namespace {

// Compares exactly, without the tolerance that sameAmount gives line values, and looks only at
// these five figures: a difference in another field of the record does not cause a write.
bool sameStoredBalance(const KrdexRes& a, const KrdexRes& b)
{
    return a.TOTING == b.TOTING && a.TOTSAL == b.TOTSAL && a.SALACT == b.SALACT && a.COSPRO == b.COSPRO
        && a.TOTVAL == b.TOTVAL;
}

// Only the totals are carried over, so the other fields of the header just reread stay as stored.
void copyTotals(CabMov& to, const CabMov& from)
{
    to.BI = from.BI;
    to.BIOG = from.BIOG;
    to.BIOE = from.BIOE;
    to.DESCUENTO = from.DESCUENTO;
    to.SUBTOT = from.SUBTOT;
    to.IGV = from.IGV;
    to.TOTAL = from.TOTAL;
}

// Must be called in date order, because each line is added to the running balance that earlier
// headers left in the plan. Corrections are only noted here; writeLineValues and writeHeaders
// store them later by record number.
void replayHeader(const CabMov& header, std::int64_t record, const std::vector<StoredLine>& lines, bool costing,
    const StockCodes& codes, RebuildPlan& plan)
{
    const bool printed = header.IMPRESO == "SI";
    std::vector<DetMov> values;
    for (const StoredLine& l : lines)
        values.push_back(l.line);
    CabMov totals = header;
    recomputeTotals(totals, values);
    if (!printed && !sameTotals(totals, header))
        plan.headers.push_back({ record, totals });
    // Comes after the totals are compared, so a header that does not count for stock still gets
    // its totals corrected.
    if (!countsForStock(header, codes))
        return;
    const bool costed = costedInflow(header, costing, codes);
    for (const StoredLine& l : lines) {
        const Real value = countedLineValue(header, l.line);
        if (!printed && !sameAmount(value, l.line.TOTSOL))
            plan.lineValues.push_back({ l.record, value });
        const PairKey pair { header.ALMCOD, l.line.ARTCOD };
        ReplayedBalance& balance = plan.balances[pair];
        // Has to come before replayLine: the month ends are shown the balance as it stood before
        // this line, so a month that ended earlier is kept without it.
        if (stockDirection(header) != 0)
            plan.monthEndsHeld += static_cast<std::size_t>(plan.monthEnds[pair].pass(header.FECHA, balance));
        replayLine(balance, header, l.line, costed);
    }
}

Status writeLineValues(File<DetMov>& det, const RebuildPlan& plan)
{
    for (const auto& v : plan.lineValues) {
        if (Status s = reread(det, v.record); !s)
            return s;
        // The record was reread just before, so only the value changes and the rest of the line is
        // put back as stored.
        det.rec.TOTSOL = v.TOTSOL;
        if (Status s = det.put(); !s)
            return s;
    }
    return Status::ok();
}

Status writeHeaders(File<CabMov>& cab, const RebuildPlan& plan)
{
    for (const auto& h : plan.headers) {
        if (Status s = reread(cab, h.record); !s)
            return s;
        copyTotals(cab.rec, h.header);
        if (Status s = cab.put(); !s)
            return s;
    }
    return Status::ok();
}

// Every stored balance takes its replay; one whose pair has no movement left keeps its record at zero
// with its last cost; the pairs met for the first time are added.
Status writeBalances(File<KrdexRes>& kre, const RebuildPlan& plan, int& written)
{
    // The whole file is read before anything is written, because the rewrites below reposition the
    // same handle and would disturb the walk.
    std::vector<std::pair<std::int64_t, KrdexRes>> stored;
    kre.set();
    while (kre.next())
        stored.emplace_back(kre.currentRecord(), kre.rec);
    // A copy, since pairs are erased as their records are matched; what remains has still to be
    // stored by the second loop.
    std::map<PairKey, ReplayedBalance> fresh = plan.balances;
    for (const auto& [record, balance] : stored) {
        KrdexRes target = balance;
        const auto found = fresh.find({ balance.ALMCOD, balance.ARTCOD });
        if (found != fresh.end() && found->second.moved) {
            takeReplayed(target, found->second.rec);
            fresh.erase(found);
        } else {
            clearMovements(target);
        }
        // A record that already agrees is neither rewritten nor counted in `written`.
        if (sameStoredBalance(target, balance))
            continue;
        if (Status s = reread(kre, record); !s)
            return s;
        takeReplayed(kre.rec, target);
        if (Status s = kre.put(); !s)
            return s;
        ++written;
    }
    for (const auto& [pair, balance] : fresh) {
        if (Status s = storeBalance(kre, pair, balance); !s)
            return s;
        written += balance.moved ? 1 : 0;
    }
    return Status::ok();
}

// The date of the last counted movement dated after `cutoff`, or 0 when none is: the balances count
// every movement, and a later line change replays its pair to the end, so a rebuild that stopped
// earlier would leave the file half as of the cut-off and half as of now.
StdDate countedMovementAfter(File<CabMov>& cab, File<DetMov>& det, const StockCodes& codes, StdDate cutoff)
{
    // Read backwards by date, so the first match is the latest movement. With a cut-off of 10 June
    // and counted movements on 11 and 12 June, it returns 12 June, the date the refusal names.
    cab.set("CabMov02");
    while (cab.previous()) {
        const CabMov header = cab.rec;
        if (header.FECHA <= cutoff || header.FECHA < firstReplayedDay())
            return 0;
        // A header without lines moves no stock and so does not hold the cut-off back. The lines
        // are looked up last, only for headers that pass the other two tests.
        if (countsForStock(header, codes) && stockDirection(header) != 0 && !linesOf(det, header.NROMOV).empty())
            return header.FECHA;
    }
    return 0;
}

std::string earlyCutoffRefusal(StdDate lastMovement)
{
    static const Picture date = *Picture::parse("@d06b");
    return "HAY MOVIMIENTOS HASTA EL " + date.format(static_cast<double>(lastMovement))
        + ": LA FECHA NO PUEDE SER ANTERIOR, LOS SALDOS CUENTAN TODOS LOS MOVIMIENTOS. NO SE RECONSTRUYO NADA";
}

// Every pair's last month moved in ends with the replay.
Status finishMonthEnds(RebuildPlan& plan)
{
    // The balance is there already: replayHeader creates it before the month ends of the same
    // pair.
    for (auto& [pair, ends] : plan.monthEnds)
        ends.finish(plan.balances[pair]);
    return Status::ok();
}

} // namespace

Status planRebuild(File<CabMov>& cab, File<DetMov>& det, File<Almacen>& alm, const StockCodes& codes, StdDate cutoff,
    RebuildPlan& plan, PassProgress* progress, File<KrdexMes>* monthEndsTo)
{
    if (cutoff < firstReplayedDay())
        return Status::ok();
    // A firm has a few warehouses and hundreds of thousands of movements: each warehouse's flag is
    // read once, not once a movement.
    std::map<Long, bool> costing;
    // Only the date, the first part of the key, is given; standing before its first entry makes
    // the first next() return the earliest header from that day on.
    cab.clear();
    cab.rec.FECHA = firstReplayedDay();
    cab.setAtPrefix("CabMov02", 1, PrefixEdge::BeforeFirst);
    for (;;) {
        const Status read = cab.next();
        // Running out of headers and passing the cut-off are the two complete ends, and both close
        // the month ends. A read error or a stop returns without doing so.
        if (read.code == ErrorCode::NoMoreRecords)
            return finishMonthEnds(plan);
        if (!read)
            return read;
        const CabMov header = cab.rec;
        if (passedOverByScan(header, codes))
            continue;
        if (header.FECHA > cutoff)
            return finishMonthEnds(plan);
        // A stop returns ok with a partial plan, so a caller must ask `progress` whether it
        // stopped before writing anything from the plan.
        if (progress && !progress->goOn(movementProgress(header)))
            return Status::ok();
        const std::int64_t record = cab.currentRecord();
        // The false is only a placeholder: `second` is true the first time a warehouse is met, and
        // the real flag is then read.
        const auto warehouse = costing.try_emplace(header.ALMCOD, false);
        if (warehouse.second)
            warehouse.first->second = costingWarehouse(alm, header.ALMCOD);
        replayHeader(header, record, linesOf(det, header.NROMOV), warehouse.first->second, codes, plan);
        // Tested after a whole header, so the count can go past the limit by what one header adds.
        // Without `monthEndsTo` nothing is handed over and the plan keeps them all.
        if (monthEndsTo && plan.monthEndsHeld >= plan.monthEndsHeldAtMost) {
            if (Status s = storeHandedMonthEnds(*monthEndsTo, plan.monthEnds); !s)
                return s;
            plan.monthEndsHeld = 0;
        }
    }
}

RebuildOutcome rebuildBalances(
    StdDate cutoff, const StockCodes& codes, PassProgress* progress, std::size_t monthEndsHeldAtMost)
{
    RebuildOutcome outcome;
    File<KrdexRes> kre;
    // Opened first and exclusively, so that a balance file in use ends the pass before any
    // movement is read.
    if (outcome.status = kre.open(OpenMode::Exclusive); !outcome.status) {
        outcome.failure = BalancesInUse;
        return outcome;
    }
    File<CabMov> cab;
    File<DetMov> det;
    File<Almacen> alm;
    File<KrdexMes> krm;
    File<Estado> est;
    for (FileHandle* f : std::initializer_list<FileHandle*> { &cab, &det, &alm, &krm, &est })
        if (outcome.status = f->open(); !outcome.status) {
            outcome.failure = "NO SE PUDO ABRIR " + f->name() + ": " + outcome.status.message;
            return outcome;
        }

    RebuildPlan plan;
    plan.monthEndsHeldAtMost = monthEndsHeldAtMost;
    // Declared after the file handles, so it is destroyed before them and can roll back while they
    // are still open. It also starts before the cut-off check, which keeps that check and the
    // replay under the same transaction.
    Transaction tx({ &kre, &krm, &cab, &det, &est });
    if (!tx.started()) {
        outcome.status = tx.status();
        outcome.failure = "LOS MOVIMIENTOS ESTAN EN USO: " + tx.status().message;
        return outcome;
    }
    // A refusal leaves `status` ok and sets only `failure`, so callers must go by done().
    if (const StdDate last = countedMovementAfter(cab, det, codes, cutoff); last != 0) {
        outcome.failure = earlyCutoffRefusal(last);
        return outcome;
    }
    // The month ends are written as the replay keeps them, a batch at a time, inside the transaction:
    // the firm's month ends are a third of a row a line, too many to hold.
    outcome.status = planRebuild(cab, det, alm, codes, cutoff, plan, progress, &krm);
    // Asked before the status, because a stopped plan also comes back ok and would otherwise be
    // written half read.
    if (progress && progress->stopped()) {
        outcome.failure = RebuildStopped; // the transaction rolls back unwritten
        return outcome;
    }
    if (outcome.status)
        outcome.status = writeLineValues(det, plan);
    if (outcome.status)
        outcome.status = writeHeaders(cab, plan);
    if (outcome.status)
        outcome.status = writeBalances(kre, plan, outcome.balancesWritten);
    if (outcome.status)
        outcome.status = storeEveryMonthEnd(krm, plan.monthEnds);
    if (outcome.status)
        outcome.status = balancesNameEveryMovedPair(est);
    if (outcome.status)
        outcome.status = tx.commit();
    if (!outcome.status) {
        outcome.failure = "NO SE RECONSTRUYERON LOS SALDOS: " + outcome.status.message;
        // writeBalances counts as it goes, so the count is cleared when the writes are not kept.
        // The other two counts are set only after the commit.
        outcome.balancesWritten = 0;
        return outcome;
    }
    outcome.linesWritten = static_cast<int>(plan.lineValues.size());
    outcome.headersWritten = static_cast<int>(plan.headers.size());
    return outcome;
}

} // namespace vlm::warehouse
