#pragma once

#include "bench/firm_generator.h"
#include "bench/firm_shape.h"
#include "bench/store_address.h"
#include "dictionary/engine/status.h"
#include "dictionary/field_types.h"

#include <benchmark/benchmark.h>
#include <exception>
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <span>
#include <stdexcept>
#include <string>

// What the benchmarks over the generated firm share: the firm itself, how a failure stops a run, and the
// program around the benchmarks (default flags, registration in engine/raw pairs, the ratio summary).
namespace vlm::bench {

class RatioReporter;

// Throws with the engine's message: a step that failed must stop the run, not be timed.
void require(const Status& status, const char* what);

// Stops the timed loop when a side read other rows than it must: a figure over wrong rows is no figure.
template <class Tally> void expectRead(const Tally& read, const Tally& expected, const char* what)
{
    if (!(read == expected))
        throw std::runtime_error(std::string(what) + ": read " + std::to_string(read.rows) + " rows, expected "
            + std::to_string(expected.rows) + " (or another checksum)");
}

// Runs the timed loop; a failure stops the benchmark with its message instead of a wrong figure.
template <class Body> void timed(benchmark::State& state, Body&& body)
{
    try {
        body();
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
    }
}

// The firm of VELMOR_BENCH_SCALE, generated or found in the cache, and the store its files live in
// (the server the setting "server" names, else the local store): the raw side works on that very store.
struct GeneratedFirm {
    FirmShape shape;
    FirmSummary firm;
    StoreAddress store;

    static GeneratedFirm ready();
    // The middle of the movement lines' main order.
    Long middleMovement() const { return static_cast<Long>(firm.headers / 2); }
};

// Names the store the run measured in the benchmark's context.
void addStoreContext(const StoreAddress& store);

// One side of a pair of benchmarks named "<work>/engine" and "<work>/raw".
struct PairedBenchmark {
    const char* name;
    std::function<void(benchmark::State&)> function;
    benchmark::TimeUnit unit = benchmark::kMicrosecond;
    double minTime = 0.2;
    int iterations = 0; // rounds of each run, when not set by the time they take
    int repetitions = 0; // runs, when fewer than the program's (a figure of minutes)
};

// Registers each benchmark with the statistic the ratio summary pairs.
void registerPairs(std::span<const PairedBenchmark> benchmarks);

// A benchmark program over the generated firm.
struct BenchProgram {
    const char* name; // prefixes a failure to get ready
    double goal; // the highest engine/raw ratio taken as met
    std::function<void()> prepare; // settles the workload and checks both sides agree; throws to stop
    std::function<void()> registerAll;
    std::function<void(std::ostream&, const RatioReporter&)> afterSummary = {};
};

// Reads the command line over the defaults, prepares, runs and prints the ratios: 1 when the flags
// are wrong or preparing failed, else 0.
int runBenchProgram(int argc, char** argv, const BenchProgram& program);

} // namespace vlm::bench
