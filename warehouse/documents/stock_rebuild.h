#pragma once

#include "dictionary/engine/file.h"
#include "dictionary/pass_progress.h"
#include "dictionary/records/almacen.h"
#include "warehouse/documents/balance_months.h"
#include "warehouse/documents/balance_replay.h"
#include "warehouse/documents/movement_rules.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace vlm::warehouse {

// How many month ends a rebuild holds at most before writing them.
inline constexpr std::size_t MonthEndsHeldAtMost = std::size_t { 1 } << 17;

// What replaying the stored movements up to a cut-off comes to, before anything is written: every
// pair's balance with the month ends it keeps, and the line values and header totals that differ from the stored ones.
struct RebuildPlan {
    struct LineValue {
        std::int64_t record = 0;
        Real TOTSOL = 0;
    };
    struct HeaderTotals {
        std::int64_t record = 0;
        CabMov header; // with the recomputed totals
    };
    std::map<PairKey, ReplayedBalance> balances;
    std::map<PairKey, MonthEnds> monthEnds;
    // Month ends kept and not yet handed over, and how many a plan that writes them holds at most.
    std::size_t monthEndsHeld = 0;
    std::size_t monthEndsHeldAtMost = MonthEndsHeldAtMost;
    std::vector<LineValue> lineValues;
    std::vector<HeaderTotals> headers;
};

// One read of the headers in date and legal-number order from the first replayed day to `cutoff`
// (included), each with its lines, replayed in memory. Printed documents keep their stored line values
// and totals: they match the paper that was issued.
// Each header read is told to `progress`; a stop ends the read there, with the plan incomplete.
// Given `monthEndsTo`, the month ends kept are written there as the read goes, whenever the plan holds
// `monthEndsHeldAtMost` of them (storeHandedMonthEnds); storeEveryMonthEnd then finishes them.
Status planRebuild(File<CabMov>& cab, File<DetMov>& det, File<Almacen>& alm, const StockCodes& codes, StdDate cutoff,
    RebuildPlan& plan, PassProgress* progress = nullptr, File<KrdexMes>* monthEndsTo = nullptr);

// What a rebuild did, or why it did nothing.
struct RebuildOutcome {
    Status status;
    std::string failure; // in the user's words; empty when the rebuild was written
    int balancesWritten = 0;
    int linesWritten = 0;
    int headersWritten = 0;

    bool done() const { return failure.empty(); }
};

inline constexpr const char* RebuildStopped = "PROCESO DETENIDO: NO SE CAMBIO NINGUN SALDO";
inline constexpr const char* BalancesInUse
    = "LOS SALDOS ESTAN EN USO EN OTRA VENTANA O ESTACION: NO SE RECONSTRUYO NADA";

// Rebuilds every stock balance from the movements up to `cutoff`, which may not come before the last
// counted movement: that is refused naming its date, and nothing is written. The balances are held for this pass
// alone from before the first read to the commit; when another window or station has them open, nothing
// is read or written. Everything is written in one transaction, or nothing: a rebuild stopped through
// `progress` writes nothing, even the month ends it wrote as it went (`monthEndsHeldAtMost` at a time).
RebuildOutcome rebuildBalances(StdDate cutoff, const StockCodes& codes = StockCodes::configured(),
    PassProgress* progress = nullptr, std::size_t monthEndsHeldAtMost = MonthEndsHeldAtMost);

} // namespace vlm::warehouse
