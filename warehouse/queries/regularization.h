#pragma once

#include "dictionary/engine/status.h"
#include "dictionary/fixed_string.h"
#include "dictionary/records/kardex.h"
#include "warehouse/documents/movement_rules.h"

#include <vector>

namespace vlm::warehouse {

// Transactions the firm regularizes by their own codes, whatever the configuration says: purchases with
// a receipt, transaction 4, and purchases without a receipt (movement_rules.h).
inline constexpr Long TransactionFour = 4;

// A stock document still to regularize, as the report lists it.
struct RegularizationRow {
    StdDate date = 0;
    Long movement = 0;
    Long transaction = 0;
    Long contact = 0;
    String<2> document;
    Long series = 0;
    Long number = 0;
    double total = 0; // in the document's own currency
    String<2> printed;
};

// Whether a header is listed: a stock movement (not annulled, not a factura's stock-out, not a sale or
// purchase kept without direction) of transaction 2 or 4 without its number, of transaction 2 or 15 with
// a total of 0, or not yet printed ("NO"; a blank mark is not "NO").
bool toRegularize(const CabMov& header, const StockCodes& codes);

// The documents of every warehouse dated in the range to regularize, by date and legal number. Each one
// found is told to `progress`; stopped there, the rows are not whole.
Status documentsToRegularize(StdDate from, StdDate to, const StockCodes& codes, std::vector<RegularizationRow>& rows,
    PassProgress* progress = nullptr);

// The work file's rows: the printed mark goes where the report prints it, in KAR:MONCOD.
std::vector<Kardex> regularizationRows(const std::vector<RegularizationRow>& rows);

} // namespace vlm::warehouse
