#pragma once

#include "dictionary/engine/status.h"
#include "dictionary/field_types.h"
#include "dictionary/fixed_string.h"
#include "dictionary/pass_progress.h"
#include "dictionary/records/cabmov.h"
#include "dictionary/records/kardex.h"
#include "dictionary/std_date.h"

#include <array>
#include <map>
#include <string>
#include <tuple>
#include <vector>

namespace vlm::analysis {

// A month's sales by week of the month and weekday, beside the month before and the same month a year
// before, for every salesman or one.
struct WeeklySalesChoice {
    Long year = 0;
    Long month = 0;
    Long salesman = 0; // 0 or less: every salesman
    // Taken exactly: 0 reads only documents without a transaction.
    Long transaction = 0;
    // Told of each document read, month by month; stopped there, the pass answers stoppedByUser().
    // Not owned.
    PassProgress* progress = nullptr;
};

inline constexpr Long FirstAnalysedYear = 2001;
inline constexpr Long LastAnalysedYear = 2099;

// Credit notes count against the week they fall in.
inline constexpr const char* WeeklyDocuments = " BV FA NC ";

// The month's name in capitals, "ENERO" ... "DICIEMBRE"; blank outside 1 to 12.
std::string monthName(Long month);

// "/" and the day of the month left-aligned in two: "/5 " for the 5th, "/15" for the 15th.
String<3> dayText(StdDate date);

// Why a year or month cannot be analysed; empty when both can.
std::string weeklyChoiceRefusal(const WeeklySalesChoice& choice);

// One of the three months read, with the year it is read in and the name its new rows take.
struct AnalysedMonth {
    Long year = 0;
    Long month = 0;
    std::string name;
};
// The same month a year before, the month before (December of the year before for January), then the
// month itself: the order the passes run in and the report prints.
std::array<AnalysedMonth, 3> analysedMonths(const WeeklySalesChoice& choice);

// The weeks of the run, one row each by year, month and week of the month.
class WeeklyRows {
public:
    // Adds a document's amount (its total, less for a credit note) to its week and weekday.
    void add(const AnalysedMonth& month, const CabMov& header);
    // The rows in the order of year, month and week.
    std::vector<Kardex> rows() const;

private:
    std::map<std::tuple<Long, Long, Long>, Kardex> weeks_;
};

// The documents of one month: not annulled, of the transaction, a boleta, factura or credit note, of
// the salesman when one is chosen.
Status addMonthsSales(const WeeklySalesChoice& choice, const AnalysedMonth& month, WeeklyRows& rows);
// The three passes.
Status collectWeeklySales(const WeeklySalesChoice& choice, std::vector<Kardex>& rows);

} // namespace vlm::analysis
