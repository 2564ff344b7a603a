// Times the storage engine against the same work written straight against its store (SQLite, or the
// server through libpq), over a ten-year firm generated once and kept in a cache. See docs/measuring.md.

#include "bench/bench_frame.h"
#include "bench/firm_generator.h"
#include "bench/raw_store.h"
#include "dictionary/engine/file.h"
#include "dictionary/engine/transaction.h"
#include "dictionary/records/cabmov.h"
#include "dictionary/records/detmov.h"
#include "dictionary/settings.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <stdexcept>
#include <string>
#include <vector>

namespace vlm::bench {
namespace {

constexpr std::size_t LinesPerBulkAdd = 20000;
constexpr int PageRows = 20;
// The engine's own cost over the same reads and writes, on the local store; a server adds its round
// trips to both sides alike but the engine makes more of them.
constexpr double LocalGoal = 1.25;
constexpr double ServerGoal = 1.5;

// What the benchmarks work on, settled once before any of them runs.
struct Workload : GeneratedFirm {
    std::vector<DetMov> newLines; // the lines of the movements after the last one
    StdDate monthFrom = 0; // a month in the middle of the ten years
    StdDate monthTo = 0;
    ReadTally month; // what both sides must read of that month
    ReadTally page; // and of the page of lines in the middle
};

Workload& workload()
{
    static Workload w;
    return w;
}

// Puts the store back as generated: every timed addition is taken out again, untimed, so each
// round adds to the same ten years.
void removeAddedLines(RawStore& upkeep)
{
    upkeep.removeLinesAfter(static_cast<Long>(workload().firm.headers));
}

// Untimed, after each addition: the store must hold the firm's lines and every line added, then be
// put back as generated.
void checkAndRemoveAdded(benchmark::State& state, RawStore& upkeep)
{
    state.PauseTiming();
    const auto expected = static_cast<std::int64_t>(workload().firm.lines + workload().newLines.size());
    if (const std::int64_t held = upkeep.countLines(); held != expected)
        throw std::runtime_error("the store holds " + std::to_string(held) + " lines after the addition, expected "
            + std::to_string(expected));
    removeAddedLines(upkeep);
    state.ResumeTiming();
}

void expectAdded(std::int64_t added)
{
    if (added != static_cast<std::int64_t>(workload().newLines.size()))
        throw std::runtime_error(
            "added " + std::to_string(added) + " lines, expected " + std::to_string(workload().newLines.size()));
}

ReadTally engineScanHeaders(File<CabMov>& cab, StdDate from, StdDate to)
{
    ReadTally tally;
    cab.rec.FECHA = from;
    cab.rec.NUMERO = 0;
    cab.setAtBuffer("CabMov02");
    cab.rec.FECHA = to;
    cab.endAtPrefix(1);
    while (cab.next()) {
        ++tally.rows;
        tally.checksum += std::int64_t { cab.rec.NROMOV } * 7 + cab.rec.NUMERO;
    }
    return tally;
}

ReadTally engineReadLinePage(File<DetMov>& det, Long nromov, int rows)
{
    ReadTally tally;
    det.rec.NROMOV = nromov;
    det.rec.LINCOD = "";
    det.rec.ARTCOD = 0;
    det.setAtBuffer("DetMov01");
    det.expectRows(rows);
    for (int i = 0; i < rows && det.next(); ++i) {
        ++tally.rows;
        tally.checksum += std::int64_t { det.rec.NROMOV } * 7 + det.rec.ARTCOD;
    }
    return tally;
}

std::int64_t engineAddLines(File<DetMov>& det, const std::vector<DetMov>& lines)
{
    Transaction tx({ &det });
    require(tx.status(), "starting the transaction");
    std::int64_t added = 0;
    for (const DetMov& line : lines) {
        det.rec = line;
        require(det.add(), "adding a line");
        ++added;
    }
    require(tx.commit(), "committing the lines");
    return added;
}

void bulkAddEngine(benchmark::State& state)
{
    timed(state, [&] {
        const auto upkeep = RawStore::open(workload().store);
        File<DetMov> det;
        require(det.open(), "opening DetMov");
        for (auto _ : state) {
            expectAdded(engineAddLines(det, workload().newLines));
            checkAndRemoveAdded(state, *upkeep);
        }
    });
}

void bulkAddRaw(benchmark::State& state)
{
    timed(state, [&] {
        const auto upkeep = RawStore::open(workload().store);
        const auto raw = RawStore::open(workload().store);
        for (auto _ : state) {
            expectAdded(raw->addLines(workload().newLines));
            checkAndRemoveAdded(state, *upkeep);
        }
    });
}

void scanMonthEngine(benchmark::State& state)
{
    timed(state, [&] {
        File<CabMov> cab;
        require(cab.open(), "opening CabMov");
        for (auto _ : state)
            expectRead(engineScanHeaders(cab, workload().monthFrom, workload().monthTo), workload().month, "month");
    });
}

void scanMonthRaw(benchmark::State& state)
{
    timed(state, [&] {
        const auto raw = RawStore::open(workload().store);
        for (auto _ : state)
            expectRead(raw->scanHeaders(workload().monthFrom, workload().monthTo), workload().month, "month");
    });
}

void linePageEngine(benchmark::State& state)
{
    timed(state, [&] {
        File<DetMov> det;
        require(det.open(), "opening DetMov");
        for (auto _ : state)
            expectRead(engineReadLinePage(det, workload().middleMovement(), PageRows), workload().page, "page");
    });
}

void linePageRaw(benchmark::State& state)
{
    timed(state, [&] {
        const auto raw = RawStore::open(workload().store);
        for (auto _ : state)
            expectRead(raw->readLinePage(workload().middleMovement(), PageRows), workload().page, "page");
    });
}

void prepareWorkload()
{
    Workload& w = workload();
    static_cast<GeneratedFirm&>(w) = GeneratedFirm::ready();

    const FirmGenerator generator(w.shape);
    w.newLines = generator.linesAfterTheLast(LinesPerBulkAdd);
    const auto middle = fromStdDate(generator.dayOf(w.middleMovement()));
    w.monthFrom = toStdDate(middle.year() / middle.month() / std::chrono::day { 1 });
    w.monthTo = toStdDate(std::chrono::year_month_day { middle.year() / middle.month() / std::chrono::last });

    // A run stopped halfway through an addition may have left its lines behind.
    removeAddedLines(*RawStore::open(w.store));
}

// Both sides must read the very same rows, or the ratios would compare different work.
void checkBothSidesAgree()
{
    Workload& w = workload();
    const auto raw = RawStore::open(w.store);
    File<CabMov> cab;
    File<DetMov> det;
    require(cab.open(), "opening CabMov");
    require(det.open(), "opening DetMov");

    const ReadTally engineMonth = engineScanHeaders(cab, w.monthFrom, w.monthTo);
    const ReadTally rawMonth = raw->scanHeaders(w.monthFrom, w.monthTo);
    if (engineMonth.rows == 0 || !(engineMonth == rawMonth))
        throw std::runtime_error("the month of headers differs: engine " + std::to_string(engineMonth.rows)
            + " rows, raw " + std::to_string(rawMonth.rows) + " rows");
    const ReadTally enginePage = engineReadLinePage(det, w.middleMovement(), PageRows);
    const ReadTally rawPage = raw->readLinePage(w.middleMovement(), PageRows);
    if (enginePage.rows != PageRows || !(enginePage == rawPage))
        throw std::runtime_error("the page of lines differs between engine and raw side");
    w.month = engineMonth;
    w.page = enginePage;
    benchmark::AddCustomContext("firm", w.shape.fingerprint());
    benchmark::AddCustomContext("firm lines", std::to_string(w.firm.lines));
    benchmark::AddCustomContext("month of headers", std::to_string(engineMonth.rows) + " headers");
    addStoreContext(w.store);
}

// Settles the workload, then makes sure both sides read the same rows.
void prepareAndCheck()
{
    prepareWorkload();
    checkBothSidesAgree();
}

void registerBenchmarks()
{
    const PairedBenchmark benchmarks[] = {
        { "BulkAddLines/engine", bulkAddEngine, benchmark::kMillisecond, 0.5 },
        { "BulkAddLines/raw", bulkAddRaw, benchmark::kMillisecond, 0.5 },
        { "ScanMonthOfHeaders/engine", scanMonthEngine },
        { "ScanMonthOfHeaders/raw", scanMonthRaw },
        { "PageOfLines/engine", linePageEngine },
        { "PageOfLines/raw", linePageRaw },
    };
    registerPairs(benchmarks);
}

} // namespace
} // namespace vlm::bench

int main(int argc, char** argv)
{
    using namespace vlm::bench;
    const double goal = vlm::setting("server").empty() ? LocalGoal : ServerGoal;
    return runBenchProgram(argc, argv, { "bench_storage", goal, prepareAndCheck, registerBenchmarks });
}
