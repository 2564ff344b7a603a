/*
 * Carries a benchmark program from its command line to its ratio summary, and finds the store that
 * both sides of each pair measure. runBenchProgram lets the program prepare, then register its
 * benchmarks through registerPairs, then runs them under a RatioReporter. That reporter also
 * supplies the "fastest" statistic attached at registration, so benchmarks registered elsewhere
 * would lack it. Failures in preparation travel as exceptions, mostly from require, and end the
 * program with 1 before anything is timed.
 */
#include "bench/bench_frame.h"

#include "bench/firm_cache.h"
#include "bench/ratio_reporter.h"
#include "dictionary/engine/file.h"
#include "dictionary/engine/server_connection.h"
#include "dictionary/records/detmov.h"
#include "dictionary/settings.h"

#include <iostream>
#include <libpq-fe.h>
#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#endif
#include <sqlite3.h>
#include <stdexcept>
#include <string>
#include <vector>

namespace vlm::bench {

namespace {

// Defaults that the command line can override, since later flags win: each benchmark runs nine
// times, the runs of all of them in a random turn so that a burst of load on the machine falls on
// both sides alike.
std::vector<std::string> argumentsWithDefaults(int argc, char** argv)
{
    std::vector<std::string> arguments { argv[0], "--benchmark_repetitions=9",
        "--benchmark_enable_random_interleaving=true", "--benchmark_display_aggregates_only=true" };
    arguments.insert(arguments.end(), argv + 1, argv + argc);
    return arguments;
}

} // namespace

void require(const Status& status, const char* what)
{
    if (!status)
        throw std::runtime_error(std::string(what) + ": " + status.message);
}

GeneratedFirm GeneratedFirm::ready()
{
    GeneratedFirm g;
    g.shape = FirmShape::fromEnvironment();
    FirmCache cache(g.shape);
    g.firm = cache.ready(std::cerr);
    // Opened only to ask its connection where the firm's files live, so it must follow
    // cache.ready.
    File<DetMov> det;
    require(det.open(OpenMode::Shared, false), "opening the generated DetMov");
    g.store.file = det.connection()->file();
    // The cast gives null on the local store, and the server fields then keep their defaults.
    if (auto* server = dynamic_cast<ServerConnection*>(det.connection())) {
        g.store.server = setting("server");
        g.store.schema = server->schema();
    }
    return g;
}

void addStoreContext(const StoreAddress& store)
{
    if (store.onServer()) {
        benchmark::AddCustomContext("store", "server, schema " + store.schema);
        benchmark::AddCustomContext("libpq", std::to_string(PQlibVersion()));
    } else {
        benchmark::AddCustomContext("store", store.file.string());
        benchmark::AddCustomContext("sqlite", sqlite3_libversion());
    }
}

void registerPairs(std::span<const PairedBenchmark> benchmarks)
{
    for (const PairedBenchmark& b : benchmarks) {
        auto* registered = benchmark::RegisterBenchmark(b.name, b.function)
                               ->Unit(b.unit)
                               ->ComputeStatistics("fastest", RatioReporter::fastest);
        // Google Benchmark accepts a fixed count or a minimum time, not both: iterations 1 runs
        // one round per repetition, while 0 with minTime 0.5 repeats rounds for at least half a
        // second.
        if (b.iterations > 0)
            registered->Iterations(b.iterations);
        else
            registered->MinTime(b.minTime);
        // A count set here overrides the repetitions flag, even one typed by the user; 0 leaves
        // the flag in force.
        if (b.repetitions > 0)
            registered->Repetitions(b.repetitions);
    }
}

int runBenchProgram(int argc, char** argv, const BenchProgram& program)
{
    std::vector<std::string> arguments = argumentsWithDefaults(argc, argv);
    std::vector<char*> pointers;
    // The pointers lead into the strings' own buffers, so arguments must neither change nor go
    // away while they are in use.
    for (auto& a : arguments)
        pointers.push_back(a.data());
    int count = static_cast<int>(pointers.size());
    // Initialize takes out the flags it knows and lowers count; what remains is unrecognized, and
    // stops the run before the costly preparation.
    benchmark::Initialize(&count, pointers.data());
    if (benchmark::ReportUnrecognizedArguments(count, pointers.data()))
        return 1;
    try {
        program.prepare();
    } catch (const std::exception& e) {
        std::cerr << program.name << ": " << e.what() << "\n";
        return 1;
    }
    program.registerAll();
#ifdef CALLGRIND_START_INSTRUMENTATION
    // Under `valgrind --tool=callgrind --instr-atstart=no` the instructions are counted from here: the
    // benchmarks, not the firm's preparation, which takes hours under instrumentation at 3×.
    CALLGRIND_START_INSTRUMENTATION;
#endif
    RatioReporter reporter(program.goal, setting("server").empty() ? "raw SQLite" : "raw libpq on the server");
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printSummary(std::cout);
    if (program.afterSummary)
        program.afterSummary(std::cout, reporter);
    benchmark::Shutdown();
    return 0;
}

} // namespace vlm::bench
