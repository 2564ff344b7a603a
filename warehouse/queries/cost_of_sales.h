#pragma once

#include "dictionary/engine/status.h"
#include "dictionary/field_types.h"
#include "dictionary/pass_progress.h"
#include "warehouse/documents/movement_rules.h"

#include <optional>
#include <string>
#include <vector>

namespace vlm::warehouse {

// The purchases the cost of sales adds up month by month are PurchasesWithReceipt and
// PurchasesWithoutReceipt (movement_rules.h).

// A range of months as the window asks for it: the same months (fromMonth to toMonth) in every year
// from fromYear to toYear.
struct MonthRange {
    Long fromYear = 0;
    Long fromMonth = 0;
    Long toYear = 0;
    Long toMonth = 0;
};

struct CostMonth {
    Long year = 0;
    Long month = 0;
    StdDate dayBefore = 0; // the opening stock's day
    StdDate first = 0;
    StdDate last = 0; // the closing stock's day
};

inline constexpr const char* CostOfSalesStopped = "PROCESO DETENIDO: NO SE MOSTRO NINGUN MES";
inline constexpr const char* MonthRefused = "EL MES DEBE ESTAR ENTRE 1 Y 12";
// The text of the refusal of a year before the first replayed day's or after `thisYear`.
std::string yearRefused(Long thisYear);
// Why a range cannot run: a month outside 1 to 12 names no month of a year; a year before the first
// day the stock replays has no stock to value (a year left at 0 would run two thousand years of
// months), and one after `thisYear` none yet. Empty when it can.
std::optional<std::string> monthRangeRefusal(const MonthRange& range, Long thisYear);
// The months a range runs, year by year; none when the months or the years run backwards.
std::vector<CostMonth> costMonths(const MonthRange& range);

// The four figures of a month: stock value at its start, the two purchase sums, stock value at its end.
struct MonthFigures {
    CostMonth month;
    double opening = 0;
    double withReceipt = 0;
    double withoutReceipt = 0;
    double closing = 0;
};

// The figures of every month of a range. The stock values come from one walk of the movements by
// document date, from the first replayed day to the last month's end, with the balances read at each
// month's edges: the same figures as building the balances afresh up to each edge. The shared stock
// balances are neither read nor written. A walk stopped through `progress` gives no figures.
Status costOfSales(const MonthRange& range, const StockCodes& codes, std::vector<MonthFigures>& figures,
    PassProgress* progress = nullptr);
// The same figures with the balances built afresh up to each month's two edges (2n walks for n months):
// the literal reading that the single walk must always agree with.
Status costOfSalesRebuilding(const MonthRange& range, const StockCodes& codes, std::vector<MonthFigures>& figures);

// The four messages of a month, in the order shown.
std::vector<std::string> monthMessages(const MonthFigures& figures);

// What a run shows in its one message: every month's four lines (`text`, '|' between lines) when they
// are few; otherwise a line naming the months, with every month's lines in `details`, which scroll.
struct CostOfSalesNotice {
    std::string text;
    std::string details;
};
inline constexpr std::size_t MonthsShownWhole = 3;
CostOfSalesNotice costOfSalesNotice(const std::vector<MonthFigures>& figures);

} // namespace vlm::warehouse
