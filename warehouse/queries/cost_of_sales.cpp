/*
 * Works out, month by month, the stock value at both edges and the purchases in between, and
 * writes the result as messages. costMonths turns a range into days, and monthByMonth gathers the
 * figures, taking the stock values from a function it is given. costOfSales passes one that moves
 * a single walker forward; costOfSalesRebuilding passes one that starts a new walker each time.
 * Callers must look at the status before using the figures.
 */
#include "warehouse/queries/cost_of_sales.h"

#include "dictionary/engine/file.h"
#include "dictionary/picture.h"
#include "dictionary/rounding.h"
#include "warehouse/queries/stock_walk.h"

#include <algorithm>
#include <array>

namespace vlm::warehouse {

namespace {

StockWalk costOfSalesWalk(const StockCodes& codes)
{
    StockWalk walk;
    walk.order = StockWalk::Order::DocumentDate;
    walk.value = StockWalk::Value::CostOfSales;
    walk.codes = codes;
    return walk;
}

// The stock value from warehouse 1 and article 1 onward in the balances' key order: balances of
// warehouse 0 or below, and of warehouse 1 with article 0 or below, are left out.
double stockValue(const StockWalker::Balances& balances)
{
    double sum = 0;
    for (auto it = balances.lower_bound({ 1, 1 }); it != balances.end(); ++it)
        sum += it->second.rec.TOTVAL;
    return sum;
}

// The stock value once `walker` has walked up to `day`.
Status valueAfter(StockWalker& walker, StdDate day, double& value)
{
    // The value is set even if the walk fails, so it counts only when the returned status is good.
    const Status walked = walker.advanceTo(day);
    value = stockValue(walker.balances());
    return walked;
}

// The month's purchases of the two kinds, by document date, in soles. An annulled purchase bought
// nothing.
Status addPurchases(File<CabMov>& cab, MonthFigures& figures)
{
    cab.clear();
    cab.rec.FCHDOC = figures.month.first;
    cab.setAtPrefix("KeyFchDoc", 1, PrefixEdge::BeforeFirst);
    for (;;) {
        const Status read = cab.next();
        // The end of the file is tested before the general failure, because it too comes as a
        // status that is not ok. Documents are read in date order, so the first one past the
        // month's last day ends the sum.
        if (read.code == ErrorCode::NoMoreRecords || (read && cab.rec.FCHDOC > figures.month.last))
            return Status::ok();
        if (!read)
            return read;
        const CabMov& h = cab.rec;
        if (h.FLGANU == "SI")
            continue;
        // Each document is converted and rounded before it is added, so the sum is one of whole
        // cents: 33.33 at a rate of 3.755 is 125.154 and adds 125.15.
        const double amount = h.MONCOD == "MN" ? h.SUBTOT : roundCents(h.SUBTOT * h.DOLVEN);
        if (h.TRACOD == PurchasesWithReceipt)
            figures.withReceipt += amount;
        else if (h.TRACOD == PurchasesWithoutReceipt)
            figures.withoutReceipt += amount;
    }
}

// Each month's figures, its two stock values read by `valueAt` (the day, the value).
template <class ValueAt>
Status monthByMonth(const MonthRange& range, ValueAt valueAt, std::vector<MonthFigures>& figures)
{
    File<CabMov> cab;
    if (Status s = cab.open(); !s)
        return s;
    // The order matters to a walker that only goes forward: opening day, then closing day, then
    // the next month. February's opening day is January's closing day, so the days asked for never
    // go back. A failure returns at once and leaves the months already finished in `figures`.
    for (const CostMonth& month : costMonths(range)) {
        MonthFigures f { month };
        if (Status s = valueAt(month.dayBefore, f.opening); !s)
            return s;
        if (Status s = addPurchases(cab, f); !s)
            return s;
        if (Status s = valueAt(month.last, f.closing); !s)
            return s;
        figures.push_back(f);
    }
    return Status::ok();
}

std::string figure(const char* picture, double value)
{
    const std::string written = Picture::parse(picture)->format(value);
    if (written.find('#') == std::string::npos)
        return written;
    // A sum wider than its picture is written whole rather than as a row of '#'.
    const std::string whole = Picture::parse("@n-24.2")->format(value);
    // The wide picture pads on the left, so the blanks are cut to let the figure sit in the
    // message text.
    return whole.substr(whole.find_first_not_of(' '));
}

} // namespace

namespace {

bool monthsOutsideTheYear(const MonthRange& range)
{
    return std::ranges::any_of(std::array { range.fromMonth, range.toMonth }, [](Long m) { return m < 1 || m > 12; });
}

Long firstReplayedYear()
{
    return static_cast<Long>(static_cast<int>(fromStdDate(firstReplayedDay()).year()));
}

} // namespace

std::string yearRefused(Long thisYear)
{
    return "EL AÑO DEBE ESTAR ENTRE " + std::to_string(firstReplayedYear()) + " Y " + std::to_string(thisYear);
}

std::optional<std::string> monthRangeRefusal(const MonthRange& range, Long thisYear)
{
    // Months are checked first: a range with both a bad month and a bad year is refused for its
    // month.
    if (monthsOutsideTheYear(range))
        return std::string(MonthRefused);
    for (Long year : { range.fromYear, range.toYear })
        if (year < firstReplayedYear() || year > thisYear)
            return yearRefused(thisYear);
    return std::nullopt;
}

std::vector<CostMonth> costMonths(const MonthRange& range)
{
    std::vector<CostMonth> months;
    // Keeps the cast to unsigned and the date building below within months 1 to 12, even for a
    // caller that skipped monthRangeRefusal.
    if (monthsOutsideTheYear(range))
        return months;
    // Months 1 to 3 of 2022 to 2023 give six months, January to March of each year, not the
    // fifteen from January 2022 to March 2023. Months 11 to 2 give none, as the inner loop never
    // starts.
    for (Long year = range.fromYear; year <= range.toYear; ++year)
        for (Long month = range.fromMonth; month <= range.toMonth; ++month) {
            const auto m = static_cast<unsigned>(month);
            const StdDate first = toStdDate(year, m, 1);
            // The last day is the day before the next month's first, which settles leap years: 1
            // March 2024 less one is 29 February. December has no month 13 to ask for, so its last
            // day is written out.
            const StdDate last = month == 12 ? toStdDate(year, 12, 31) : toStdDate(year, m + 1, 1) - 1;
            months.push_back({ year, month, first - 1, first, last });
        }
    return months;
}

Status costOfSales(
    const MonthRange& range, const StockCodes& codes, std::vector<MonthFigures>& figures, PassProgress* progress)
{
    // The edges come in order: the one walk goes on from where the last edge left it.
    StockWalk walk = costOfSalesWalk(codes);
    walk.progress = progress;
    // Set before the walker is built from `walk`; an empty range has no last month, so lastDay
    // then keeps its default.
    if (const std::vector<CostMonth> months = costMonths(range); !months.empty())
        walk.lastDay = months.back().last;
    StockWalker walker(walk);
    const Status computed = monthByMonth(
        range, [&walker](StdDate day, double& value) { return valueAfter(walker, day, value); }, figures);
    // Months finished before the stop may already be in `figures`; they are dropped so that a
    // partial run is not taken for a whole one.
    if (progress && progress->stopped())
        figures.clear();
    return computed;
}

Status costOfSalesRebuilding(const MonthRange& range, const StockCodes& codes, std::vector<MonthFigures>& figures)
{
    // A new walker for each call keeps nothing from the edge before, so twelve months take 24
    // walks.
    const auto valueAt = [&codes](StdDate day, double& value) {
        StockWalker walker(costOfSalesWalk(codes));
        return valueAfter(walker, day, value);
    };
    return monthByMonth(range, valueAt, figures);
}

std::vector<std::string> monthMessages(const MonthFigures& f)
{
    // The year and month head each of the four lines, so a line can be read alone in a long list.
    const std::string month = "AÑO: " + figure("@N4", f.month.year) + " MES: " + figure("@N2", f.month.month);
    return {
        month + " SALDO INICIAL: " + figure("@N10.2", f.opening),
        month + " COMPRAS NORMALES: " + figure("@N10.2", f.withReceipt),
        month + " COMPRAS SIN COMPROBANTE: " + figure("@N10.2", f.withoutReceipt),
        month + " SALDO FINAL: " + figure("@N10.2", f.closing),
    };
}

CostOfSalesNotice costOfSalesNotice(const std::vector<MonthFigures>& figures)
{
    // The bar goes in only once there is text before it: three months give twelve lines with
    // eleven bars between them.
    std::string lines;
    for (const MonthFigures& month : figures)
        for (const std::string& line : monthMessages(month))
            lines += (lines.empty() ? "" : "|") + line;
    // This also catches an empty list, which returns empty texts; front() and back() below need at
    // least one month.
    if (figures.size() <= MonthsShownWhole)
        return { lines, {} };
    const auto named = [](const CostMonth& m) {
        // Pads the month to two digits: March 2024 becomes "03/2024".
        const std::string month = std::to_string(m.month);
        return (month.size() < 2 ? "0" + month : month) + "/" + std::to_string(m.year);
    };
    return { "COSTO DE VENTAS DE " + std::to_string(figures.size()) + " MESES, DE " + named(figures.front().month)
            + " A " + named(figures.back().month) + "|LAS CIFRAS DE CADA MES ESTAN EN EL DETALLE",
        lines };
}

} // namespace vlm::warehouse
