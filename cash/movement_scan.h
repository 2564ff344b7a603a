#pragma once

#include "cash/cash_selection.h"
#include "dictionary/engine/file.h"
#include "dictionary/records/movimien.h"

#include <functional>

namespace vlm::cash {

// Reads the movements of the selection's box and currency in date order (the order of the box,
// currency and date key), from the first dated on or after `fromDate` until the last dated on or before
// the selection's end, handing each to `each`. The currency is compared exactly, as the words of cash
// are. `movements` is open. Each movement handed on is told to the selection's progress first; stopped
// there, the scan ends early (answering ok) and the selection says it was stopped.
Status scanMovements(File<Movimien>& movements, const CashSelection& selection, StdDate fromDate,
    const std::function<void(const Movimien&)>& each);

} // namespace vlm::cash
