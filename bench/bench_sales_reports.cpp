// Times the monthly sales per article (the lines' report of the sales administration) over the firm's
// last year, from its sales to the rows left in the station's Kardex work file, against the same reads,
// sums and writes made straight against SQLite. Half of the firm's product lines are listed. Both sides
// must end with the same rows, checked before the timing and in every round.

#include "bench/bench_frame.h"
#include "bench/movement_maker.h"
#include "bench/raw_sqlite.h"
#include "dictionary/engine/file.h"
#include "dictionary/engine/host_path.h"
#include "dictionary/kardex_months.h"
#include "dictionary/records/articulo.h"
#include "dictionary/records/kardex.h"
#include "dictionary/records/repalm01.h"
#include "dictionary/work_file_run.h"
#include "sales/admin/monthly_sales.h"

#include <array>
#include <benchmark/benchmark.h>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <map>
#include <set>
#include <sqlite3.h>
#include <stdexcept>
#include <string>

namespace vlm::bench {
namespace {

constexpr double Goal = 2.0;

// What a run left: its rows, their quantities summed month by month and in all.
struct MonthlyTally {
    std::size_t rows = 0;
    std::array<double, 12> months {};
    double total = 0;

    // Row counts must match exactly, but sums may differ by up to 1e-6: the two sides add the same
    // doubles in different orders, and their last digits can drift apart.
    bool operator==(const MonthlyTally& other) const
    {
        if (rows != other.rows || std::fabs(total - other.total) > 1e-6)
            return false;
        for (std::size_t m = 0; m < months.size(); ++m)
            if (std::fabs(months[m] - other.months[m]) > 1e-6)
                return false;
        return true;
    }
    std::string describe() const
    {
        return std::to_string(rows) + " articles, " + std::to_string(total) + " units sold";
    }
};

// Shared by both sides through workload(). prepareAndCheck fills it once, and the timed rounds
// only read it.
struct MonthlyWorkload {
    GeneratedFirm firm;
    // 1 January of the year that holds the firm's last day.
    StdDate from = 0;
    std::filesystem::path workFile; // the station's work store
    // Taken from one raw run; every later run of either side is held to it.
    MonthlyTally expected;
};

MonthlyWorkload& workload()
{
    static MonthlyWorkload w;
    return w;
}

// The range and transaction here must stay the same as those rawRun binds and tests by hand, or
// the two tallies part.
sales::SalesSelection lastYearsSales()
{
    const MonthlyWorkload& w = workload();
    return sales::monthlySelection(w.from, w.firm.shape.lastDay, 0, "", 0, SaleTransaction);
}

// The rows in the work file, as the report reads them.
MonthlyTally workRows()
{
    File<Kardex> kar;
    require(kar.open(), "opening Kardex");
    MonthlyTally tally;
    kar.set();
    while (kar.next()) {
        ++tally.rows;
        // The year 2000 is fixed whatever year the rows cover; only the month picks the column, so
        // m = 0 asks with 1 January.
        for (unsigned m = 0; m < 12; ++m)
            tally.months[m] += monthColumn(kar.rec, toStdDate(2000, m + 1, 1));
        tally.total += kar.rec.SALIDA;
    }
    return tally;
}

// The tally is read back through a second Kardex file instead of being taken from the fill, so
// check judges the rows that were really stored. That reading is part of the timed round.
MonthlyTally engineRun()
{
    File<Kardex> work;
    WorkFileRun run({ &work });
    require(sales::fillMonthlySalesWorkFile(run, work, lastYearsSales()), "the monthly sales");
    return workRows();
}

std::string upper(std::string text)
{
    // toupper is undefined for negative values, hence the cast to unsigned char first.
    for (char& c : text)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

// Copies the text, since SQLite's pointer dies with the next step or reset. NULL gives an empty
// string.
std::string rawText(sqlite3_stmt* s, int column)
{
    const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(s, column));
    std::string text = t ? std::string(t, static_cast<std::size_t>(sqlite3_column_bytes(s, column))) : std::string();
    // Drops trailing blanks: "BV  " has its last other character at 1 and is cut to 2. For an
    // all-blank text npos + 1 wraps to 0, which leaves it empty.
    text.resize(text.find_last_not_of(' ') + 1);
    return text;
}

struct RawArticleRow {
    std::string line;
    Long unit = 0;
    std::array<double, 12> months {};
    double total = 0;
};

// The same run written straight against SQLite: the year's headers with their lines, the listed lines
// read once, each article read once, the rows replaced in one transaction.
MonthlyTally rawRun()
{
    const MonthlyWorkload& w = workload();
    // The statements are used by their place in this list, 0 to 4. The last three name the
    // attached work store, so they are first used after the ATTACH and CREATE TABLE below.
    RawSqlite raw(w.firm.store.file,
        { "SELECT h.FECHA, h.TIPMOV, h.TRACOD, h.DOCCOD, h.FLGANU, d.LINCOD, d.ARTCOD, d.CANTID, d.EQUIVALENCIA"
          " FROM \"CabMov\" AS h JOIN \"DetMov\" AS d ON d.NROMOV = h.NROMOV"
          " WHERE h.FECHA >= ?1 AND h.FECHA <= ?2 ORDER BY h.FECHA, h.NUMERO, d.NROMOV, d._pos",
            "SELECT LINCOD, UNDCOD FROM \"Articulo\" WHERE ARTCOD = ?1 AND NOT (ARTCOD = 0)",
            "SELECT LINCOD FROM work.\"RepAlm01\"", "DELETE FROM work.\"KardexRaw\"",
            "INSERT INTO work.\"KardexRaw\" VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14, ?15, "
            "?16)" });
    raw.exec("ATTACH DATABASE '" + w.workFile.string() + "' AS work");
    // The raw rows go to a table of their own, leaving the engine's Kardex rows alone. It stays
    // from round to round and is emptied before each refill.
    raw.exec("CREATE TABLE IF NOT EXISTS work.\"KardexRaw\" (ARTCOD INTEGER, LINCOD TEXT, UNDCOD INTEGER, ENECAN REAL,"
             " FEBCAN REAL, MARCAN REAL, ABRCAN REAL, MAYCAN REAL, JUNCAN REAL, JULCAN REAL, AGOCAN REAL, SETCAN REAL,"
             " OCTCAN REAL, NOVCAN REAL, DICCAN REAL, SALIDA REAL)");
    std::set<std::string> listed;
    for (sqlite3_stmt* s = raw[2]; sqlite3_step(s) == SQLITE_ROW;)
        listed.insert(upper(rawText(s, 0)));
    sqlite3_reset(raw[2]);

    std::map<Long, RawArticleRow> rows;
    sqlite3_stmt* lines = raw[0];
    sqlite3_bind_int(lines, 1, w.from);
    sqlite3_bind_int(lines, 2, w.firm.shape.lastDay);
    while (sqlite3_step(lines) == SQLITE_ROW) {
        const std::string document = rawText(lines, 3);
        // The line's own LINCOD decides whether it is listed, while the LINCOD written to the row
        // comes from Articulo. Both sides of the listing test are trimmed and upper-cased, so case
        // does not matter.
        if (rawText(lines, 4) == "SI" || rawText(lines, 1) != "SALIDA"
            || sqlite3_column_int(lines, 2) != SaleTransaction || (document != "BV" && document != "FA")
            || !listed.contains(upper(rawText(lines, 5))))
            continue;
        const Long article = sqlite3_column_int(lines, 6);
        // `first` is true only when the article is new to the map, which keeps it to one read of
        // Articulo. An article not found there keeps an empty line and unit 0, and its sales still
        // count.
        auto [at, first] = rows.try_emplace(article);
        if (first) {
            sqlite3_stmt* art = raw[1];
            sqlite3_bind_int(art, 1, article);
            if (sqlite3_step(art) == SQLITE_ROW) {
                at->second.line = rawText(art, 0);
                at->second.unit = sqlite3_column_int(art, 1);
            }
            sqlite3_reset(art);
        }
        // CANTID 3 with EQUIVALENCIA 12 counts as 36.
        const double quantity = sqlite3_column_double(lines, 7) * sqlite3_column_double(lines, 8);
        // A sale in March goes to index 2. The year is not looked at, which holds because the
        // range starts on 1 January of the last day's own year.
        at->second.months[static_cast<unsigned>(fromStdDate(sqlite3_column_int(lines, 0)).month()) - 1] += quantity;
        at->second.total += quantity;
    }
    sqlite3_reset(lines);

    // Takes the write lock at once, and the emptying and the inserts then take effect together at
    // the COMMIT.
    raw.exec("BEGIN IMMEDIATE");
    raw.check(sqlite3_step(raw[3]), "emptying the rows");
    sqlite3_reset(raw[3]);
    MonthlyTally tally;
    sqlite3_stmt* insert = raw[4];
    for (const auto& [article, row] : rows) {
        sqlite3_bind_int(insert, 1, article);
        // SQLITE_STATIC makes no copy; the string lives in the map, unchanged, until the step has
        // run.
        sqlite3_bind_text(insert, 2, row.line.c_str(), -1, SQLITE_STATIC);
        sqlite3_bind_int(insert, 3, row.unit);
        // January is bound to ?4 and December to ?15, leaving ?16 for the total.
        for (int m = 0; m < 12; ++m)
            sqlite3_bind_double(insert, 4 + m, row.months[static_cast<std::size_t>(m)]);
        sqlite3_bind_double(insert, 16, row.total);
        raw.check(sqlite3_step(insert), "adding a row");
        sqlite3_reset(insert);
        ++tally.rows;
        for (std::size_t m = 0; m < 12; ++m)
            tally.months[m] += row.months[m];
        tally.total += row.total;
    }
    raw.exec("COMMIT");
    // SQLite refuses to detach a database inside a transaction, so the COMMIT comes first, and the
    // statements that name the work store are let go before it leaves.
    raw.forgetStatements();
    raw.exec("DETACH DATABASE work");
    return tally;
}

// The message gives rows and total only: when just the months differ, both halves of it can read
// the same.
void check(const MonthlyTally& got, const char* side)
{
    if (!(got == workload().expected))
        throw std::runtime_error(
            std::string(side) + ": " + got.describe() + ", expected " + workload().expected.describe());
}

void monthlyEngine(benchmark::State& state)
{
    timed(state, [&] {
        for (auto _ : state)
            check(engineRun(), "engine");
    });
}

void monthlyRaw(benchmark::State& state)
{
    timed(state, [&] {
        for (auto _ : state)
            check(rawRun(), "raw");
    });
}

// Every other product line the firm's articles name is listed, as a user keeps the lines of one report.
void listHalfTheLines()
{
    File<Articulo> art;
    File<RepAlm01> listed;
    require(art.open(), "opening Articulo");
    require(listed.open(), "opening RepAlm01");
    // The set drops repeated codes and sorts them, so the same firm gives the same choice each
    // time: of A, B, C, D and E, it lists A, C and E.
    std::set<std::string> lines;
    art.set();
    while (art.next())
        lines.insert(art.rec.LINCOD.str());
    WorkFileRun fresh({ &listed });
    require(fresh.start(), "emptying RepAlm01");
    bool take = true;
    for (const std::string& line : lines) {
        if (take) {
            listed.rec.LINCOD = line;
            require(listed.add(), "listing a line");
        }
        take = !take;
    }
    // Needed before rawRun, which reads these rows over a connection of its own.
    require(fresh.flush(), "listing the lines");
}

// The order matters: the folder must exist before the work files are opened, and the listed lines,
// the first day and the work store's path must be set before rawRun uses them.
void prepareAndCheck()
{
    MonthlyWorkload& w = workload();
    w.firm = GeneratedFirm::ready();
    // rawRun opens the store's file directly with SQLite, which a store on a server does not
    // offer.
    if (w.firm.store.onServer())
        throw std::runtime_error("the raw side of this benchmark reads the local store only");
    std::filesystem::create_directories(hostPath(".\\TEMPORAL"));
    const auto last = fromStdDate(w.firm.shape.lastDay);
    w.from = toStdDate(static_cast<int>(last.year()), 1, 1);
    listHalfTheLines();
    {
        File<Kardex> kar;
        require(kar.open(), "opening Kardex");
        // Asked of an open Kardex, so the raw side attaches the very store the engine writes to.
        w.workFile = kar.connection()->file();
    }
    w.expected = rawRun();
    // With no rows the two sides would agree on nothing, and the timing would measure empty work.
    if (w.expected.rows == 0)
        throw std::runtime_error("the firm's last year sold nothing of the listed lines");
    check(engineRun(), "engine");
    benchmark::AddCustomContext("firm", w.firm.shape.fingerprint());
    benchmark::AddCustomContext("monthly sales", w.expected.describe());
    addStoreContext(w.firm.store);
}

void registerBenchmarks()
{
    const PairedBenchmark benchmarks[] = {
        { "MonthlySalesLastYear/engine", monthlyEngine, benchmark::kMillisecond, 0.5 },
        { "MonthlySalesLastYear/raw", monthlyRaw, benchmark::kMillisecond, 0.5 },
    };
    registerPairs(benchmarks);
}

} // namespace
} // namespace vlm::bench

int main(int argc, char** argv)
{
    using namespace vlm::bench;
    // The benchmarks depend on what prepareAndCheck leaves in workload(): without it the expected
    // tally is empty and the dates are unset.
    return runBenchProgram(argc, argv, { "bench_sales_reports", Goal, prepareAndCheck, registerBenchmarks });
}
