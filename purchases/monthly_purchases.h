#pragma once

#include "dictionary/engine/status.h"
#include "dictionary/kardex_months.h"
#include "dictionary/kardex_table.h"
#include "dictionary/pass_progress.h"
#include "dictionary/records/kardex.h"

#include <array>
#include <string>
#include <vector>

namespace vlm::purchases {

// The quantities bought per supplier, article and unit, month by month, over a range inside one year,
// as rows of the station's report work file for the user to work with.

// Only stock entries of the firm's two purchase transactions count, whatever purchase code the
// configuration names: the firm has always gathered these two.
inline constexpr const char* MonthlyPurchaseDirection = "INGRESO";
inline constexpr std::array<Long, 2> MonthlyPurchaseTransactions { 2, 15 };

inline constexpr const char* MonthlyRangeCaption = "RANGO DE FECHAS";
inline constexpr const char* MonthlyRangeRefused = "EL RANGO DE FECHAS DEBE ESTAR DENTRO DEL MISMO AÑO ||";
inline constexpr const char* MonthlyPurchasesWritten = KardexTableWritten;

struct MonthlyPurchaseRange {
    Long warehouse = 0; // 0: every warehouse
    Long supplier = 0; // 0: every supplier
    StdDate from = 0;
    StdDate to = 0;
    PassProgress* progress = nullptr; // told of each purchase taken; where the run hears it is stopped
};

using vlm::monthColumn;
using vlm::withinOneYear;

struct MonthlyPurchaseRows {
    std::vector<Kardex> rows; // in supplier, article and unit order
    std::string error; // a read that failed: nothing is to be written
};

// One row per supplier, article and unit (the line's own unit, not converted) of the lines of the
// purchases entered in the range: each month's quantity in its column (by the entry date), their sum in
// SALIDA, the line code of the first line met and, as COSTO, the article's last purchase price in that
// unit as the catalogue gives it now.
MonthlyPurchaseRows monthlyPurchaseRows(const MonthlyPurchaseRange& range);

// Gathers the rows and puts them in the station's Kardex work file in place of the previous run's, and
// writes them where the user can open them (D43). Refused, writing nothing, while another window uses
// the file; a read that fails writes nothing either, nor does a run stopped through the range's
// progress (answered ok); a table that cannot be written is answered.
Status writeMonthlyPurchases(const MonthlyPurchaseRange& range);

} // namespace vlm::purchases
