// Times the storage engine against the same work written straight against SQLite, over a ten-year
// firm generated once and kept in a cache folder. See the README for how to run it.

#include "bench/bench_frame.h"
#include "bench/firm_generator.h"
#include "bench/raw_store.h"
#include "dictionary/engine/file.h"
#include "dictionary/engine/transaction.h"
#include "dictionary/records/cabmov.h"
#include "dictionary/records/detmov.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <chrono>
#include <stdexcept>
#include <string>
#include <vector>

namespace vlm::bench {
namespace {

constexpr std::size_t LinesPerBulkAdd = 20000;
constexpr int PageRows = 20;
constexpr double Goal = 1.5;

// What the benchmarks work on, settled once before any of them runs.
struct Workload : GeneratedFirm {
    std::vector<DetMov> newLines;   // the lines of the movements after the last one
    StdDate monthFrom = 0;          // a month in the middle of the ten years
    StdDate monthTo = 0;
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
    upkeep.exec("DELETE FROM \"DetMov\" WHERE NROMOV > " + std::to_string(workload().firm.headers));
    upkeep.exec("PRAGMA wal_checkpoint(TRUNCATE)");
}

ReadTally engineScanHeaders(File<CabMov>& cab, StdDate from, StdDate to)
{
    ReadTally tally;
    cab.rec.FECHA = from;
    cab.rec.NUMERO = 0;
    cab.setAtBuffer("CabMov02");
    while (cab.next() && cab.rec.FECHA <= to) {
        ++tally.rows;
        tally.checksum += std::int64_t{cab.rec.NROMOV} * 7 + cab.rec.NUMERO;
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
    for (int i = 0; i < rows && det.next(); ++i) {
        ++tally.rows;
        tally.checksum += std::int64_t{det.rec.NROMOV} * 7 + det.rec.ARTCOD;
    }
    return tally;
}

void engineAddLines(File<DetMov>& det, const std::vector<DetMov>& lines)
{
    Transaction tx({&det});
    require(tx.status(), "starting the transaction");
    for (const DetMov& line : lines) {
        det.rec = line;
        require(det.add(), "adding a line");
    }
    require(tx.commit(), "committing the lines");
}

void bulkAddEngine(benchmark::State& state)
{
    timed(state, [&] {
        RawStore upkeep(workload().store);
        File<DetMov> det;
        require(det.open(), "opening DetMov");
        for (auto _ : state) {
            engineAddLines(det, workload().newLines);
            state.PauseTiming();
            removeAddedLines(upkeep);
            state.ResumeTiming();
        }
    });
}

void bulkAddRaw(benchmark::State& state)
{
    timed(state, [&] {
        RawStore upkeep(workload().store);
        RawStore raw(workload().store);
        for (auto _ : state) {
            raw.addLines(workload().newLines);
            state.PauseTiming();
            removeAddedLines(upkeep);
            state.ResumeTiming();
        }
    });
}

void scanMonthEngine(benchmark::State& state)
{
    timed(state, [&] {
        File<CabMov> cab;
        require(cab.open(), "opening CabMov");
        for (auto _ : state)
            benchmark::DoNotOptimize(engineScanHeaders(cab, workload().monthFrom, workload().monthTo));
    });
}

void scanMonthRaw(benchmark::State& state)
{
    timed(state, [&] {
        RawStore raw(workload().store);
        for (auto _ : state)
            benchmark::DoNotOptimize(raw.scanHeaders(workload().monthFrom, workload().monthTo));
    });
}

void linePageEngine(benchmark::State& state)
{
    timed(state, [&] {
        File<DetMov> det;
        require(det.open(), "opening DetMov");
        for (auto _ : state)
            benchmark::DoNotOptimize(engineReadLinePage(det, workload().middleMovement(), PageRows));
    });
}

void linePageRaw(benchmark::State& state)
{
    timed(state, [&] {
        RawStore raw(workload().store);
        for (auto _ : state)
            benchmark::DoNotOptimize(raw.readLinePage(workload().middleMovement(), PageRows));
    });
}

void prepareWorkload()
{
    Workload& w = workload();
    static_cast<GeneratedFirm&>(w) = GeneratedFirm::ready();

    const FirmGenerator generator(w.shape);
    w.newLines = generator.linesAfterTheLast(LinesPerBulkAdd);
    const auto middle = fromStdDate(generator.dayOf(w.middleMovement()));
    w.monthFrom = toStdDate(middle.year() / middle.month() / std::chrono::day{1});
    w.monthTo = toStdDate(std::chrono::year_month_day{middle.year() / middle.month() / std::chrono::last});

    // A run stopped halfway through an addition may have left its lines behind.
    RawStore upkeep(w.store);
    removeAddedLines(upkeep);
}

// Both sides must read the very same rows, or the ratios would compare different work.
void checkBothSidesAgree()
{
    const Workload& w = workload();
    RawStore raw(w.store);
    File<CabMov> cab;
    File<DetMov> det;
    require(cab.open(), "opening CabMov");
    require(det.open(), "opening DetMov");

    const ReadTally engineMonth = engineScanHeaders(cab, w.monthFrom, w.monthTo);
    const ReadTally rawMonth = raw.scanHeaders(w.monthFrom, w.monthTo);
    if (engineMonth.rows == 0 || !(engineMonth == rawMonth))
        throw std::runtime_error("the month of headers differs: engine " + std::to_string(engineMonth.rows) + " rows, raw "
            + std::to_string(rawMonth.rows) + " rows");
    const ReadTally enginePage = engineReadLinePage(det, w.middleMovement(), PageRows);
    const ReadTally rawPage = raw.readLinePage(w.middleMovement(), PageRows);
    if (enginePage.rows != PageRows || !(enginePage == rawPage))
        throw std::runtime_error("the page of lines differs between engine and raw SQLite");
    benchmark::AddCustomContext("firm", w.shape.fingerprint());
    benchmark::AddCustomContext("firm lines", std::to_string(w.firm.lines));
    benchmark::AddCustomContext("month of headers", std::to_string(engineMonth.rows) + " headers");
    benchmark::AddCustomContext("sqlite", sqlite3_libversion());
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
        {"BulkAddLines/engine", bulkAddEngine, benchmark::kMillisecond, 0.5},
        {"BulkAddLines/raw", bulkAddRaw, benchmark::kMillisecond, 0.5},
        {"ScanMonthOfHeaders/engine", scanMonthEngine},
        {"ScanMonthOfHeaders/raw", scanMonthRaw},
        {"PageOfLines/engine", linePageEngine},
        {"PageOfLines/raw", linePageRaw},
    };
    registerPairs(benchmarks);
}

} // namespace
} // namespace vlm::bench

int main(int argc, char** argv)
{
    using namespace vlm::bench;
    return runBenchProgram(argc, argv, {"bench_storage", Goal, prepareAndCheck, registerBenchmarks});
}
