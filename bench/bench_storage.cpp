// Times the storage engine against the same work written straight against SQLite, over a ten-year
// firm generated once and kept in a cache folder. See the README for how to run it.

#include "bench/firm_cache.h"
#include "bench/firm_generator.h"
#include "bench/firm_shape.h"
#include "bench/ratio_reporter.h"
#include "bench/raw_store.h"
#include "dictionary/engine/file.h"
#include "dictionary/engine/transaction.h"
#include "dictionary/records/cabmov.h"
#include "dictionary/records/detmov.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <chrono>
#include <filesystem>
#include <iostream>
#include <stdexcept>
#include <string>
#include <vector>

namespace vlm::bench {
namespace {

constexpr std::size_t LinesPerBulkAdd = 20000;
constexpr int PageRows = 20;
constexpr double Goal = 1.5;

// What the benchmarks work on, settled once before any of them runs.
struct Workload {
    FirmShape shape;
    FirmSummary firm;
    std::filesystem::path store;
    std::vector<DetMov> newLines;   // the lines of the movements after the last one
    StdDate monthFrom = 0;          // a month in the middle of the ten years
    StdDate monthTo = 0;
    Long middleMovement = 0;        // the middle of the lines' main order
};

Workload& workload()
{
    static Workload w;
    return w;
}

void require(const Status& status, const char* what)
{
    if (!status)
        throw std::runtime_error(std::string(what) + ": " + status.message);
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

// Runs the timed loop; a failure stops the benchmark with its message instead of a wrong figure.
template <class Body>
void timed(benchmark::State& state, Body&& body)
{
    try {
        body();
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
    }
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
            benchmark::DoNotOptimize(engineReadLinePage(det, workload().middleMovement, PageRows));
    });
}

void linePageRaw(benchmark::State& state)
{
    timed(state, [&] {
        RawStore raw(workload().store);
        for (auto _ : state)
            benchmark::DoNotOptimize(raw.readLinePage(workload().middleMovement, PageRows));
    });
}

void prepareWorkload()
{
    Workload& w = workload();
    w.shape = FirmShape::fromEnvironment();
    FirmCache cache(w.shape);
    w.firm = cache.ready(std::cerr);
    {
        // The raw side works on the very store the engine keeps the files in.
        File<DetMov> det;
        require(det.open(OpenMode::Shared, false), "opening the generated DetMov");
        w.store = det.connection()->file();
    }

    const FirmGenerator generator(w.shape);
    w.newLines = generator.linesAfterTheLast(LinesPerBulkAdd);
    const auto middle = fromStdDate(generator.dayOf(static_cast<Long>(w.firm.headers / 2)));
    w.monthFrom = toStdDate(middle.year() / middle.month() / std::chrono::day{1});
    w.monthTo = toStdDate(std::chrono::year_month_day{middle.year() / middle.month() / std::chrono::last});
    w.middleMovement = static_cast<Long>(w.firm.headers / 2);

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
    const ReadTally enginePage = engineReadLinePage(det, w.middleMovement, PageRows);
    const ReadTally rawPage = raw.readLinePage(w.middleMovement, PageRows);
    if (enginePage.rows != PageRows || !(enginePage == rawPage))
        throw std::runtime_error("the page of lines differs between engine and raw SQLite");
    benchmark::AddCustomContext("firm", w.shape.fingerprint());
    benchmark::AddCustomContext("firm lines", std::to_string(w.firm.lines));
    benchmark::AddCustomContext("month of headers", std::to_string(engineMonth.rows) + " headers");
    benchmark::AddCustomContext("sqlite", sqlite3_libversion());
}

void registerBenchmarks()
{
    const struct {
        const char* name;
        void (*function)(benchmark::State&);
        benchmark::TimeUnit unit;
        double minTime;
    } benchmarks[] = {
        {"BulkAddLines/engine", bulkAddEngine, benchmark::kMillisecond, 0.5},
        {"BulkAddLines/raw", bulkAddRaw, benchmark::kMillisecond, 0.5},
        {"ScanMonthOfHeaders/engine", scanMonthEngine, benchmark::kMicrosecond, 0.2},
        {"ScanMonthOfHeaders/raw", scanMonthRaw, benchmark::kMicrosecond, 0.2},
        {"PageOfLines/engine", linePageEngine, benchmark::kMicrosecond, 0.2},
        {"PageOfLines/raw", linePageRaw, benchmark::kMicrosecond, 0.2},
    };
    for (const auto& b : benchmarks)
        benchmark::RegisterBenchmark(b.name, b.function)
            ->Unit(b.unit)
            ->MinTime(b.minTime)
            ->ComputeStatistics("fastest", RatioReporter::fastest);
}

// Defaults that the command line can override, since later flags win: each benchmark runs nine
// times, the runs of all of them in a random turn so that a burst of load on the machine falls on
// both sides alike.
std::vector<std::string> argumentsWithDefaults(int argc, char** argv)
{
    std::vector<std::string> arguments{argv[0], "--benchmark_repetitions=9", "--benchmark_enable_random_interleaving=true",
        "--benchmark_display_aggregates_only=true"};
    arguments.insert(arguments.end(), argv + 1, argv + argc);
    return arguments;
}

} // namespace
} // namespace vlm::bench

int main(int argc, char** argv)
{
    using namespace vlm::bench;
    std::vector<std::string> arguments = argumentsWithDefaults(argc, argv);
    std::vector<char*> pointers;
    for (auto& a : arguments)
        pointers.push_back(a.data());
    int count = static_cast<int>(pointers.size());
    benchmark::Initialize(&count, pointers.data());
    if (benchmark::ReportUnrecognizedArguments(count, pointers.data()))
        return 1;
    try {
        prepareWorkload();
        checkBothSidesAgree();
    } catch (const std::exception& e) {
        std::cerr << "bench_storage: " << e.what() << "\n";
        return 1;
    }
    registerBenchmarks();
    RatioReporter reporter(Goal);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printSummary(std::cout);
    benchmark::Shutdown();
    return 0;
}
