/*
 * Turns the sales documents of three months into one row per week, with an amount and a day text
 * for each weekday. collectWeeklySales takes the months from analysedMonths and runs
 * addMonthsSales on them one after another, all adding to the same WeeklyRows. The rows reach the
 * caller once the last walk has succeeded. The collection does not test the year or month itself,
 * so weeklyChoiceRefusal has to be asked beforehand.
 */
#include "analysis/weekly_sales.h"

#include "dictionary/weekday.h"
#include "sales/admin/sales_selection.h"

#include <chrono>

namespace vlm::analysis {

namespace {

constexpr const char* monthNames[] = { "ENERO", "FEBRERO", "MARZO", "ABRIL", "MAYO", "JUNIO", "JULIO", "AGOSTO",
    "SEPTIEMBRE", "OCTUBRE", "NOVIEMBRE", "DICIEMBRE" };

// The weekday's amount and day text, Sunday first as DIASEMANA counts.
struct WeekdayFields {
    Real Kardex::*total;
    String<3> Kardex::*day;
};
constexpr WeekdayFields weekdayFields[] = {
    { &Kardex::TOTDOM, &Kardex::DIADOM },
    { &Kardex::TOTLUN, &Kardex::DIALUN },
    { &Kardex::TOTMAR, &Kardex::DIAMAR },
    { &Kardex::TOTMIE, &Kardex::DIAMIE },
    { &Kardex::TOTJUE, &Kardex::DIAJUE },
    { &Kardex::TOTVIE, &Kardex::DIAVIE },
    { &Kardex::TOTSAB, &Kardex::DIASAB },
};

// The calendar works out the month's length, leap years included: February gives the 29th in 2024
// and the 28th in 2023.
StdDate lastDayOf(Long year, Long month)
{
    using namespace std::chrono;
    return toStdDate(year_month_day_last { std::chrono::year { static_cast<int>(year) },
        month_day_last { std::chrono::month { static_cast<unsigned>(month) } } });
}

StdDate firstDayOf(const AnalysedMonth& month)
{
    return toStdDate(static_cast<int>(month.year), static_cast<unsigned>(month.month), 1);
}

int daysIn(const AnalysedMonth& month)
{
    // Both ends count, hence the 1 added: the 31st less the 1st is 30, for a month of 31 days.
    return static_cast<int>(lastDayOf(month.year, month.month) - firstDayOf(month)) + 1;
}

Long monthOf(StdDate date)
{
    return static_cast<Long>(static_cast<unsigned>(fromStdDate(date).month()));
}

} // namespace

std::string monthName(Long month)
{
    return month >= 1 && month <= 12 ? monthNames[month - 1] : "";
}

String<3> dayText(StdDate date)
{
    std::string day = std::to_string(static_cast<unsigned>(fromStdDate(date).day()));
    day.resize(2, ' ');
    return String<3>("/" + day);
}

std::string weeklyChoiceRefusal(const WeeklySalesChoice& choice)
{
    // The year is tested before the month, so when both are out of range the message is about the
    // year.
    if (choice.year < FirstAnalysedYear || choice.year > LastAnalysedYear)
        return "EL AÑO DEBE ESTAR ENTRE " + std::to_string(FirstAnalysedYear) + " Y "
            + std::to_string(LastAnalysedYear);
    if (choice.month < 1 || choice.month > 12)
        return "EL MES DEBE ESTAR ENTRE 1 Y 12";
    return {};
}

std::array<AnalysedMonth, 3> analysedMonths(const WeeklySalesChoice& choice)
{
    // For January 2024 the result is January 2023, December 2023 and January 2024.
    const bool january = choice.month == 1;
    const Long previousMonth = january ? 12 : choice.month - 1;
    const Long previousYear = january ? choice.year - 1 : choice.year;
    return { AnalysedMonth { choice.year - 1, choice.month, monthName(choice.month) },
        AnalysedMonth { previousYear, previousMonth, monthName(previousMonth) },
        AnalysedMonth { choice.year, choice.month, monthName(choice.month) } };
}

void WeeklyRows::add(const AnalysedMonth& month, const CabMov& header)
{
    const Real amount = header.DOCCOD == "NC" ? -header.TOTAL : header.TOTAL;
    const Long week = SEMANAMES(header.FECHA);
    // try_emplace makes a row the first time its key is met and otherwise hands back the one
    // already there. The year is part of the key, so March 2023 and March 2024 stay apart within
    // one run.
    const auto [at, added] = weeks_.try_emplace(std::make_tuple(month.year, monthOf(header.FECHA), week));
    Kardex& row = at->second;
    if (added) {
        row.ANNIO = month.year;
        row.MES = monthOf(header.FECHA);
        row.SEMANA = week;
        row.MESES = month.name;
    }
    // DIASEMANA's result is the index as it stands, so the table must keep its seven entries in
    // that order.
    const WeekdayFields& weekday = weekdayFields[DIASEMANA(header.FECHA)];
    row.TOTAL += amount;
    row.*weekday.total += amount;
    // The amounts add up from document to document, but the day text is simply rewritten with the
    // latest one's date.
    row.*weekday.day = dayText(header.FECHA);
}

std::vector<Kardex> WeeklyRows::rows() const
{
    std::vector<Kardex> out;
    out.reserve(weeks_.size());
    for (const auto& [key, row] : weeks_)
        out.push_back(row);
    return out;
}

Status addMonthsSales(const WeeklySalesChoice& choice, const AnalysedMonth& month, WeeklyRows& rows)
{
    sales::SalesSelection selection;
    selection.from = firstDayOf(month);
    selection.to = lastDayOf(month.year, month.month);
    selection.anyMovementKind = true;
    selection.transaction = choice.transaction;
    selection.zeroTransactionIsAll = false;
    selection.codes = WeeklyDocuments;
    selection.progress = choice.progress;
    return sales::walkSaleHeaders(selection, [&](const CabMov& header) {
        // The salesman is filtered here and not in the selection, so the walk still passes over
        // the others' documents; they answer ok as well, which keeps it going.
        if (choice.salesman <= 0 || header.VENCOD == choice.salesman)
            rows.add(month, header);
        return Status::ok();
    });
}

Status collectWeeklySales(const WeeklySalesChoice& choice, std::vector<Kardex>& rows)
{
    // Each month's walk tells its days through the month; the user is shown them as days through the
    // three months together, so the bar runs once across the whole run.
    const auto months = analysedMonths(choice);
    // For March 2024 the months have 31, 29 and 31 days, 91 together. The third starts at 60, so a
    // done of 30 there reaches 90, the end given as days - 1.
    int days = 0;
    for (const AnalysedMonth& month : months)
        days += daysIn(month);
    int daysBefore = 0;
    WeeklyRows weeks;
    for (const AnalysedMonth& month : months) {
        PassProgress throughTheRun([&](std::string_view what, int done, int) {
            return choice.progress->goOn(what, daysBefore + done, days - 1);
        });
        WeeklySalesChoice part = choice;
        // The wrapper calls through choice.progress without testing it, so it is handed on only
        // when there is one.
        part.progress = choice.progress ? &throughTheRun : nullptr;
        // A failed or stopped month ends the run here, with the caller's rows still as they were.
        if (Status added = addMonthsSales(part, month, weeks); !added)
            return added;
        // Moved on after the walk, because the wrapper reads daysBefore by reference while the
        // walk runs.
        daysBefore += daysIn(month);
    }
    rows = weeks.rows();
    return Status::ok();
}

} // namespace vlm::analysis
