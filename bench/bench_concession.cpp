// Times a month of the catering concession's kitchen order, valued per concessionaire: the month's menus
// exploded through their dishes and recipe lines into one row per concessionaire name and article, left
// in the station's work file and priced at the concession's price of each article, against the same
// reads, sums and writes made straight against SQLite. The first and the last month of the ten years
// are both timed, so that ten years of menus behind a month are seen to cost nothing. Both sides must
// end with the same rows, quantities and amounts, checked before the timing and in every round. The
// raw side leaves its rows in a table of its own with no key; a second pair (IntoTheWorkFile) has it
// leave them in the work file the engine fills, entering the file's keys as the engine's rows do.
// A clerk's whole "Imprimir" is timed too, with no pair: the explosion and the valued report made into
// the pages the preview shows, whose count every round must repeat.

#include "bench/bench_frame.h"
#include "bench/ratio_reporter.h"
#include "bench/raw_sqlite.h"
#include "bench/report_kit_for_bench.h"
#include "concession/menus/kitchen_order.h"
#include "concession/menus/menu_walk.h"
#include "concession/menus/reports/kitchen_order_report.h"
#include "dictionary/engine/file.h"
#include "dictionary/engine/host_path.h"
#include "dictionary/engine/nocase_collation.h"
#include "dictionary/fixed_string.h"
#include "dictionary/records/concesio.h"
#include "dictionary/records/linea.h"
#include "dictionary/records/precios.h"
#include "dictionary/records/repcnc01.h"
#include "dictionary/work_file_run.h"
#include "shell/support/report/report_session.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <map>
#include <ostream>
#include <sqlite3.h>
#include <stdexcept>
#include <string>
#include <utility>

namespace vlm::bench {
namespace {

constexpr double Goal = 2.0;
// The first and the last month may differ by this much and no more.
constexpr double MonthSpread = 0.20;

// What a run left: its rows, their quantities and their amounts at the concession's prices.
struct OrderTally {
    std::size_t rows = 0;
    double quantity = 0;
    double amount = 0;

    static bool near(double a, double b) { return std::fabs(a - b) <= 1e-9 * std::max(1.0, std::fabs(b)); }
    bool operator==(const OrderTally& other) const
    {
        return rows == other.rows && near(quantity, other.quantity) && near(amount, other.amount);
    }
    std::string describe() const
    {
        return std::to_string(rows) + " rows, " + std::to_string(quantity) + " units, S/. " + std::to_string(amount);
    }
};

struct Month {
    StdDate from = 0;
    StdDate to = 0;
    OrderTally expected;
    int pages = 0; // of the valued report, as the preview shows it
};

struct OrderWorkload {
    GeneratedFirm firm;
    std::filesystem::path workFile; // the station's work store
    Month first;
    Month last;
};

OrderWorkload& workload()
{
    static OrderWorkload w;
    return w;
}

Month monthOf(StdDate day)
{
    const auto ymd = fromStdDate(day);
    const std::chrono::year_month ym { ymd.year(), ymd.month() };
    return { toStdDate(ym / 1), toStdDate(std::chrono::year_month_day { ym / std::chrono::last }), {} };
}

// The files the explosion reads, open as the window holds them.
struct ExplosionFiles {
    concession::MenuWalk walk;
    File<Linea> lines;
    File<Concesio> concessionaires;

    ExplosionFiles()
    {
        for (FileHandle* file : walk.files())
            require(file->open(), "opening the menus");
        require(lines.open(), "opening Linea");
        require(concessionaires.open(), "opening Concesio");
    }
};

// The month exploded per concessionaire into the station's work file, as the window's run leaves it.
void explode(const Month& month, File<RepCNC01>& work)
{
    ExplosionFiles files;
    const concession::KitchenOrderSelection selection { .from = month.from,
        .to = month.to,
        .filter = concession::KitchenOrderSelection::Filter::OneOfThree,
        .perConcessionaire = true };
    WorkFileRun run({ &work });
    require(concession::fillKitchenOrder(run, work, selection, { files.walk, files.lines, files.concessionaires }),
        "the kitchen order");
}

// The engine's run, as the window and its report make it: the explosion into the work file, then
// each row priced.
OrderTally engineRun(const Month& month)
{
    File<Precios> prices;
    File<RepCNC01> work;
    require(prices.open(), "opening Precios");
    explode(month, work);
    require(work.open(), "opening RepCNC01");
    OrderTally tally;
    concession::ConcessionPrices priced(prices);
    work.set();
    while (work.next()) {
        ++tally.rows;
        tally.quantity += work.rec.CANTIDAD;
        tally.amount += work.rec.CANTIDAD * priced.of(work.rec.LINCOD, work.rec.ARTCOD, work.rec.UNDCOD);
    }
    return tally;
}

// A clerk's "Imprimir" of "Pedido Valorizado x Concesionario": the explosion, then the report made into
// the preview's pages; their count.
int printedPages(const Month& month)
{
    File<RepCNC01> work;
    explode(month, work);
    const concession::KitchenOrderReportVariant& valued = concession::KitchenOrderReports[2];
    concession::KitchenOrderReport report(valued, { month.from, month.to, "", month.to, 0 });
    OpeningFrame frame;
    KeepingKit kit;
    if (runReport(report, frame, kit) != 1)
        throw std::runtime_error("the valued report did not complete");
    return kit.document.pageCount();
}

// The concession's names as the engine hands them: trailing blanks dropped.
std::string trimmedColumnText(sqlite3_stmt* s, int column)
{
    std::string text = columnText(s, column);
    text.resize(text.find_last_not_of(' ') + 1);
    return text;
}

struct RawOrderRow {
    std::string group; // the first 10 characters of the concessionaire's name
    std::string line;
    std::string lineName;
    std::string name;
    Long unit = 0;
    double quantity = 0;
};

enum RawStatement { Menus, Dishes, RecipeLines, Concessionaire, Article, LineName, Empty, Insert, Rows, Price };

// Where the raw side leaves its rows: a table of its own with no key, or the station's kitchen-order work
// file itself, whose seven keys (the reports of the concession read it by them) every row enters as it
// does through the engine.
enum class RawRows { OwnTable, WorkFile };

struct RawRowStatements {
    const char* empty;
    const char* insert;
    const char* rows;
};

RawRowStatements rawRowStatements(RawRows into)
{
    if (into == RawRows::WorkFile)
        return { "DELETE FROM work.\"RepCNC01\"",
            "INSERT INTO work.\"RepCNC01\" (TIPO, LINCOD, LINNOM, ARTCOD, ARTNOM, CANTIDAD, UNDCOD)"
            " VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7)",
            "SELECT LINCOD, ARTCOD, UNDCOD, CANTIDAD FROM work.\"RepCNC01\"" };
    return { "DELETE FROM work.\"RepCNC01Raw\"", "INSERT INTO work.\"RepCNC01Raw\" VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7)",
        "SELECT LINCOD, ARTCOD, UNDCOD, CANTIDAD FROM work.\"RepCNC01Raw\"" };
}

// The same run written straight against SQLite: the month's menus in date order, each menu's dishes and
// each dish's recipe lines read as the engine reads them, each concessionaire, article and line read once,
// the rows replaced in one transaction, then read back and each priced. Each lookup reaches the key the
// engine reads by: a code's unique key is a partial index, taken for a bound value only with its
// condition repeated, and a text key compares without regard to case.
OrderTally rawRun(const Month& month, RawRows into = RawRows::OwnTable)
{
    const OrderWorkload& w = workload();
    const RawRowStatements rowStatements = rawRowStatements(into);
    RawSqlite raw(w.firm.store.file,
        { "SELECT MENCOD, CCSCOD FROM \"Menu\" WHERE FECHA >= ?1 AND FECHA <= ?2 ORDER BY FECHA, _pos",
            "SELECT PRECOD, RACIONES FROM \"Plato\" WHERE MENCOD = ?1 ORDER BY _pos",
            "SELECT ARTCOD, CANTIDAD FROM \"Ingredie\" WHERE PRECOD = ?1 ORDER BY _pos",
            "SELECT NOMBRE FROM \"Concesio\" WHERE CCSCOD = ?1 AND NOT (CCSCOD = 0)",
            "SELECT LINCOD, ARTNOM, UNDCOD FROM \"Articulo\" WHERE ARTCOD = ?1 AND NOT (ARTCOD = 0)",
            "SELECT LINNOM FROM \"Linea\" WHERE LINCOD = ?1 COLLATE VLM_NOCASE", rowStatements.empty,
            rowStatements.insert, rowStatements.rows,
            "SELECT PRECIO FROM \"Precios\" WHERE LINCOD = ?1 COLLATE VLM_NOCASE AND ARTCOD = ?2 AND UNDCOD = ?3" });
    raw.exec("ATTACH DATABASE '" + w.workFile.string() + "' AS work");
    raw.exec("CREATE TABLE IF NOT EXISTS work.\"RepCNC01Raw\" (TIPO TEXT, LINCOD TEXT, LINNOM TEXT, ARTCOD INTEGER,"
             " ARTNOM TEXT, CANTIDAD REAL, UNDCOD INTEGER)");

    std::map<std::pair<std::string, Long>, RawOrderRow> rows;
    std::map<Long, std::string> groups;
    sqlite3_stmt* menus = raw[Menus];
    sqlite3_bind_int(menus, 1, month.from);
    sqlite3_bind_int(menus, 2, month.to);
    while (sqlite3_step(menus) == SQLITE_ROW) {
        const Long menu = sqlite3_column_int(menus, 0);
        const Long concessionaire = sqlite3_column_int(menus, 1);
        auto [group, firstOfIt] = groups.try_emplace(concessionaire);
        if (firstOfIt) {
            sqlite3_stmt* ccs = raw[Concessionaire];
            sqlite3_bind_int(ccs, 1, concessionaire);
            if (concessionaire != 0 && sqlite3_step(ccs) == SQLITE_ROW)
                group->second = String<10>(trimmedColumnText(ccs, 0)).str();
            sqlite3_reset(ccs);
        }
        std::string key = foldedNoCase(group->second);
        key.erase(key.find_last_not_of(' ') + 1);
        sqlite3_stmt* dishes = raw[Dishes];
        sqlite3_bind_int(dishes, 1, menu);
        while (sqlite3_step(dishes) == SQLITE_ROW) {
            const double rations = sqlite3_column_int(dishes, 1);
            sqlite3_stmt* recipe = raw[RecipeLines];
            sqlite3_bind_int(recipe, 1, sqlite3_column_int(dishes, 0));
            while (sqlite3_step(recipe) == SQLITE_ROW) {
                const Long article = sqlite3_column_int(recipe, 0);
                auto [at, made] = rows.try_emplace({ key, article });
                if (made) {
                    at->second.group = group->second;
                    sqlite3_stmt* art = raw[Article];
                    sqlite3_bind_int(art, 1, article);
                    if (sqlite3_step(art) == SQLITE_ROW) {
                        at->second.line = trimmedColumnText(art, 0);
                        at->second.name = trimmedColumnText(art, 1);
                        at->second.unit = sqlite3_column_int(art, 2);
                        sqlite3_stmt* lin = raw[LineName];
                        sqlite3_bind_text(lin, 1, at->second.line.c_str(), -1, SQLITE_STATIC);
                        if (sqlite3_step(lin) == SQLITE_ROW)
                            at->second.lineName = trimmedColumnText(lin, 0);
                        sqlite3_reset(lin);
                    }
                    sqlite3_reset(art);
                }
                at->second.quantity += sqlite3_column_double(recipe, 1) * rations;
            }
            sqlite3_reset(recipe);
        }
        sqlite3_reset(dishes);
    }
    sqlite3_reset(menus);

    raw.exec("BEGIN IMMEDIATE");
    raw.check(sqlite3_step(raw[Empty]), "emptying the rows");
    sqlite3_reset(raw[Empty]);
    sqlite3_stmt* insert = raw[Insert];
    for (const auto& [key, row] : rows) {
        sqlite3_bind_text(insert, 1, row.group.c_str(), -1, SQLITE_STATIC);
        sqlite3_bind_text(insert, 2, row.line.c_str(), -1, SQLITE_STATIC);
        sqlite3_bind_text(insert, 3, row.lineName.c_str(), -1, SQLITE_STATIC);
        sqlite3_bind_int(insert, 4, key.second);
        sqlite3_bind_text(insert, 5, row.name.c_str(), -1, SQLITE_STATIC);
        sqlite3_bind_double(insert, 6, row.quantity);
        sqlite3_bind_int(insert, 7, row.unit);
        raw.check(sqlite3_step(insert), "adding a row");
        sqlite3_reset(insert);
    }
    raw.exec("COMMIT");

    OrderTally tally;
    sqlite3_stmt* written = raw[Rows];
    sqlite3_stmt* price = raw[Price];
    while (sqlite3_step(written) == SQLITE_ROW) {
        const std::string line = trimmedColumnText(written, 0);
        sqlite3_bind_text(price, 1, line.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_int(price, 2, sqlite3_column_int(written, 1));
        sqlite3_bind_int(price, 3, sqlite3_column_int(written, 2));
        const double each = sqlite3_step(price) == SQLITE_ROW ? sqlite3_column_double(price, 0) : 0.0;
        sqlite3_reset(price);
        const double quantity = sqlite3_column_double(written, 3);
        ++tally.rows;
        tally.quantity += quantity;
        tally.amount += quantity * each;
    }
    sqlite3_reset(written);
    raw.forgetStatements();
    raw.exec("DETACH DATABASE work");
    return tally;
}

void checkMonth(const OrderTally& got, const Month& month, const char* side)
{
    if (!(got == month.expected))
        throw std::runtime_error(std::string(side) + ": " + got.describe() + ", expected " + month.expected.describe());
}

template <Month OrderWorkload::*Which> void printToPages(benchmark::State& state)
{
    timed(state, [&] {
        const Month& month = workload().*Which;
        for (auto _ : state)
            if (const int pages = printedPages(month); pages != month.pages)
                throw std::runtime_error(
                    std::to_string(pages) + " pages printed, expected " + std::to_string(month.pages));
    });
}

template <Month OrderWorkload::*Which, bool Engine, RawRows Into = RawRows::OwnTable>
void kitchenOrder(benchmark::State& state)
{
    timed(state, [&] {
        const Month& month = workload().*Which;
        for (auto _ : state)
            checkMonth(Engine ? engineRun(month) : rawRun(month, Into), month, Engine ? "engine" : "raw");
    });
}

// The engine's run goes first: it makes the files the firm has no record of (its product lines).
void settle(Month& month, const char* which)
{
    const OrderTally engine = engineRun(month);
    month.expected = rawRun(month);
    if (month.expected.rows == 0)
        throw std::runtime_error(std::string("the ") + which + " month exploded into nothing");
    checkMonth(engine, month, "engine");
    checkMonth(rawRun(month, RawRows::WorkFile), month, "raw into the work file");
    month.pages = printedPages(month);
    if (month.pages == 0)
        throw std::runtime_error(std::string("the ") + which + " month printed no page");
    benchmark::AddCustomContext(
        std::string(which) + " month", month.expected.describe() + " on " + std::to_string(month.pages) + " pages");
}

void prepareAndCheck()
{
    OrderWorkload& w = workload();
    w.firm = GeneratedFirm::ready();
    if (w.firm.store.onServer())
        throw std::runtime_error("the raw side of this benchmark reads the local store only");
    std::filesystem::create_directories(hostPath(".\\TEMPORAL"));
    {
        File<RepCNC01> work;
        require(work.open(), "opening RepCNC01");
        w.workFile = work.connection()->file();
    }
    w.first = monthOf(w.firm.shape.firstDay);
    w.last = monthOf(w.firm.shape.lastDay);
    settle(w.first, "first");
    settle(w.last, "last");
    benchmark::AddCustomContext("firm", w.firm.shape.fingerprint());
    addStoreContext(w.firm.store);
}

void registerBenchmarks()
{
    const PairedBenchmark benchmarks[] = {
        { "KitchenOrderFirstMonth/engine", kitchenOrder<&OrderWorkload::first, true>, benchmark::kMillisecond, 0.5 },
        { "KitchenOrderFirstMonth/raw", kitchenOrder<&OrderWorkload::first, false>, benchmark::kMillisecond, 0.5 },
        { "KitchenOrderLastMonth/engine", kitchenOrder<&OrderWorkload::last, true>, benchmark::kMillisecond, 0.5 },
        { "KitchenOrderLastMonth/raw", kitchenOrder<&OrderWorkload::last, false>, benchmark::kMillisecond, 0.5 },
        { "KitchenOrderIntoTheWorkFileFirstMonth/engine", kitchenOrder<&OrderWorkload::first, true>,
            benchmark::kMillisecond, 0.5 },
        { "KitchenOrderIntoTheWorkFileFirstMonth/raw", kitchenOrder<&OrderWorkload::first, false, RawRows::WorkFile>,
            benchmark::kMillisecond, 0.5 },
        { "KitchenOrderIntoTheWorkFileLastMonth/engine", kitchenOrder<&OrderWorkload::last, true>,
            benchmark::kMillisecond, 0.5 },
        { "KitchenOrderIntoTheWorkFileLastMonth/raw", kitchenOrder<&OrderWorkload::last, false, RawRows::WorkFile>,
            benchmark::kMillisecond, 0.5 },
        { "PrintFirstMonth", printToPages<&OrderWorkload::first>, benchmark::kMillisecond, 0.5 },
        { "PrintLastMonth", printToPages<&OrderWorkload::last>, benchmark::kMillisecond, 0.5 },
    };
    registerPairs(benchmarks);
}

// Ten years of menus behind the last month must not make it dearer than the first.
void compareMonthTimes(std::ostream& out, const RatioReporter& reporter, const char* what, const std::string& first,
    const std::string& last)
{
    const RatioReporter::Times* a = reporter.timesOf(first);
    const RatioReporter::Times* b = reporter.timesOf(last);
    if (!a || !b || a->fastest <= 0)
        return;
    const auto percent
        = [](double spread) { return (spread >= 0 ? "+" : "") + std::to_string(std::lround(spread * 100)); };
    const double spread = b->fastest / a->fastest - 1.0;
    out << what << ", last month against the first: " << percent(spread) << " % ("
        << (std::fabs(spread) <= MonthSpread ? "within" : "beyond") << " " << std::lround(MonthSpread * 100) << " %)";
    if (a->fastestCpu > 0)
        out << ", CPU time " << percent(b->fastestCpu / a->fastestCpu - 1.0) << " %";
    out << "\n";
}

void compareMonths(std::ostream& out, const RatioReporter& reporter)
{
    compareMonthTimes(out, reporter, "explosion", "KitchenOrderFirstMonth/engine", "KitchenOrderLastMonth/engine");
    compareMonthTimes(out, reporter, "Imprimir to pages", "PrintFirstMonth", "PrintLastMonth");
    for (const char* name : { "PrintFirstMonth", "PrintLastMonth" })
        if (const RatioReporter::Times* t = reporter.timesOf(name))
            out << name << ": " << t->fastest * 1e3 << " ms (median " << t->median * 1e3 << " ms, CPU "
                << t->fastestCpu * 1e3 << " ms)\n";
}

} // namespace
} // namespace vlm::bench

int main(int argc, char** argv)
{
    using namespace vlm::bench;
    return runBenchProgram(
        argc, argv, { "bench_concession", Goal, prepareAndCheck, registerBenchmarks, compareMonths });
}
