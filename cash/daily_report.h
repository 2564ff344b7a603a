#pragma once

#include "cash/cash_selection.h"
#include "dictionary/engine/file.h"
#include "dictionary/records/movimien.h"
#include "dictionary/records/repcja01.h"

#include <string_view>
#include <vector>

namespace vlm::cash {

inline constexpr std::string_view OpeningRowText = "===SALDO ANTERIOR===";
inline constexpr std::string_view ClosingRowText = "===SALDO ACTUAL===";

// The rows of the daily cash report, in the order they print: the opening balance, one row per
// movement of the box and currency dated in the range (by date) with the running balance after it,
// and the closing row with the total income, the total expense and the final balance.
//
// The opening is what the box's movements in the currency dated before the range add up to, by the
// report's own rule (an "INGRESO" adds its income, any other kind takes its expense away). So a range
// without movements still opens and closes at what the box holds, and a movement entered on a later
// day with an earlier date counts once, in the day it is dated. A running balance below 0 is rounded
// to the cent; one of 0 or above is not. Stopped through the selection's progress, the rows are not
// whole and are not to be printed.
Status dailyReportRows(File<Movimien>& movements, const CashSelection& selection, std::vector<RepCja01>& rows);

// Which band a report row prints in; none for a movement whose amounts are both 0 (or both above 0).
enum class DailyReportBand { None, Opening, Income, Expense, Closing };
DailyReportBand bandOf(const RepCja01& row);

} // namespace vlm::cash
