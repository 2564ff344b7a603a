#pragma once

#include "dictionary/engine/file_handle.h"
#include "dictionary/integrity.h"
#include "warehouse/documents/stock_files.h"

#include <functional>
#include <optional>

namespace vlm::warehouse {

// How far a replay of many balances has got: pairs done out of all of them.
using ReplayProgress = std::function<void(int done, int total)>;

// The balances a change leaves to replay because it changes how movements count or cost: a warehouse's
// costing flag (its pairs), the configured purchase, sale and inventory transactions (every pair).
struct BalanceReplay {
    bool needed = false;
    std::optional<Long> warehouse; // none: every warehouse

    static BalanceReplay none() { return {}; }
    static BalanceReplay ofWarehouse(Long warehouse) { return { true, warehouse }; }
    static BalanceReplay ofEveryPair() { return { true, std::nullopt }; }
};

inline constexpr const char* BalancesHeldElsewhere
    = "LOS SALDOS ESTAN EN USO EN OTRA ESTACION (RECONSTRUYENDO): NO SE GRABO EL CAMBIO";

// Replays every stored pair of `warehouse` (every pair when none) from its movements, by the codes of
// `files` and the costing flags as they stand, an article at a time. The files are open.
Status replayBalances(StockFiles& files, std::optional<Long> warehouse, const ReplayProgress& progress = {});

// Writes a change of `record` through `write` and replays the balances it leaves to replay by `codes`
// (the codes in force once the change is written), in one transaction (D4, D19): the balances always
// stand as the replay with the rule in force computes them. While another station holds the balances
// (a rebuild), or keeps them from being written, the change is refused and nothing is written.
IntegrityResult writeReplaying(FileHandle& record, const BalanceReplay& replay, const StockCodes& codes,
    const std::function<IntegrityResult()>& write, const ReplayProgress& progress = {});

} // namespace vlm::warehouse
