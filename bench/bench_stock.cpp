// Times the stock domain on the ten-year firm against the same work written straight against SQLite:
// the full rebuild of the balances (into an empty file, against the same reads; and over the stored
// balances, as a user runs it, against a hand-written pass of one joined scan) and the posting of a document dated after the last day; and how
// long changing a line of the busiest article takes, which replays that article's whole history.

#include "bench/bench_frame.h"
#include "bench/posting_workload.h"
#include "bench/raw_stock.h"
#include "dictionary/engine/file.h"
#include "warehouse/documents/stock_actions.h"
#include "warehouse/documents/stock_rebuild.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace vlm::bench {
namespace {

constexpr double Goal = 2.0;

PostingWorkload& workload()
{
    static PostingWorkload w;
    return w;
}

void emptyBalances(RawStock& upkeep)
{
    upkeep.exec("DELETE FROM \"KrdexRes\"");
    upkeep.exec("PRAGMA wal_checkpoint(TRUNCATE)");
}

void rebuildEngine(benchmark::State& state)
{
    timed(state, [&] {
        RawStock upkeep(workload().store.file);
        for (auto _ : state) {
            state.PauseTiming();
            emptyBalances(upkeep);
            state.ResumeTiming();
            const auto outcome = warehouse::rebuildBalances(workload().cutoff, workload().codes);
            if (!outcome.done())
                throw std::runtime_error(outcome.failure);
        }
    });
}

void rebuildRaw(benchmark::State& state)
{
    timed(state, [&] {
        RawStock upkeep(workload().store.file);
        RawStock raw(workload().store.file);
        for (auto _ : state) {
            state.PauseTiming();
            emptyBalances(upkeep);
            state.ResumeTiming();
            raw.rebuild(workload().cutoff, workload().codes);
        }
    });
}

// The user's rebuild: over the balances the last one left, read, compared and written where they differ.
void rebuildOverBalancesEngine(benchmark::State& state)
{
    timed(state, [&] {
        for (auto _ : state) {
            const auto outcome = warehouse::rebuildBalances(workload().cutoff, workload().codes);
            if (!outcome.done())
                throw std::runtime_error(outcome.failure);
        }
    });
}

void rebuildOverBalancesRaw(benchmark::State& state)
{
    timed(state, [&] {
        RawStock raw(workload().store.file);
        for (auto _ : state)
            raw.rebuildOverBalances(workload().cutoff, workload().codes);
    });
}

void postEngine(benchmark::State& state)
{
    timed(state, [&] {
        warehouse::StockFiles files;
        files.codes = workload().codes;
        require(files.open(), "opening the stock files");
        postEachSale(state, workload(), [&](const CabMov& header, const std::vector<DetMov>& lines) {
            files.cab.rec = header;
            require(files.cab.add(), "adding a header");
            for (const DetMov& d : lines)
                require(warehouse::addLine(files, d).status, "adding a line");
        });
    });
}

void postRaw(benchmark::State& state)
{
    timed(state, [&] {
        RawStock raw(workload().store.file);
        postEachSale(state, workload(), [&](const CabMov& header, const std::vector<DetMov>& lines) {
            raw.postDocument(header, lines, workload().codes);
        });
    });
}

// Not paired: a change replays the pair, and the busiest article's pair has the longest history.
void changeBusiestLine(benchmark::State& state)
{
    timed(state, [&] {
        warehouse::StockFiles files;
        files.codes = workload().codes;
        require(files.open(), "opening the stock files");
        auto [header, lines] = workload().nextSale();
        files.cab.rec = header;
        require(files.cab.add(), "adding a header");
        const auto added = warehouse::addLine(files, lines.front());
        require(added.status, "adding the line");
        File<DetMov> line;
        require(line.open(), "opening DetMov");
        Real quantity = 1;
        for (auto _ : state) {
            require(warehouse::reread(line, added.lineRecord), "reading the line");
            line.rec.CANTID = quantity = 3 - quantity;
            warehouse::valueLine(header, line.rec);
            require(warehouse::changeLine(files, line).status, "changing the line");
        }
    });
}

// The balances the raw side left against the engine's.
void expectSameBalances(
    const std::map<warehouse::PairKey, KrdexRes>& engine, const std::map<warehouse::PairKey, KrdexRes>& rawSide)
{
    const auto onlyIn = [](const auto& one, const auto& other) {
        for (const auto& [pair, b] : one)
            if (!other.contains(pair))
                return " (warehouse " + std::to_string(pair.warehouse) + ", article " + std::to_string(pair.article)
                    + " among them)";
        return std::string();
    };
    if (engine.size() != rawSide.size())
        throw std::runtime_error("the raw rebuild wrote " + std::to_string(rawSide.size()) + " balances, the engine "
            + std::to_string(engine.size()) + onlyIn(engine, rawSide) + onlyIn(rawSide, engine));
    for (const auto& [pair, b] : engine) {
        const auto found = rawSide.find(pair);
        if (found == rawSide.end() || !warehouse::sameBalance(b, found->second))
            throw std::runtime_error(
                "the raw rebuild gives another balance for article " + std::to_string(pair.article));
    }
}

// Settles the store (line values and totals as the rebuild leaves them), then checks that the raw
// rebuilds write the very balances the engine writes: into an empty file, and over balances some of
// which are wrong. The engine's rebuild starts from an empty file too: it keeps a stored balance whose
// pair has no counted movement (at zero), the raw rebuild writes only the pairs that moved, and a freshly
// generated firm has balances of both kinds.
void prepareAndCheck()
{
    PostingWorkload& w = workload();
    w.settle();
    RawStock raw(w.store.file);
    emptyBalances(raw);
    const auto settled = warehouse::rebuildBalances(w.cutoff, w.codes);
    if (!settled.done())
        throw std::runtime_error(settled.failure);
    const auto engine = raw.balances();
    emptyBalances(raw);
    raw.rebuild(w.cutoff, w.codes);
    expectSameBalances(engine, raw.balances());
    raw.exec("UPDATE \"KrdexRes\" SET SALACT = SALACT + 1, _ver = _ver + 1 WHERE _pos % 97 = 0");
    raw.rebuildOverBalances(w.cutoff, w.codes);
    expectSameBalances(engine, raw.balances());
    benchmark::AddCustomContext("firm", w.shape.fingerprint());
    benchmark::AddCustomContext("balances", std::to_string(engine.size()));
    benchmark::AddCustomContext("busiest article", std::to_string(w.articles.front()));
}

void registerBenchmarks()
{
    const PairedBenchmark benchmarks[] = {
        { "Rebuild/engine", rebuildEngine, benchmark::kMillisecond, 0.5 },
        { "Rebuild/raw", rebuildRaw, benchmark::kMillisecond, 0.5 },
        { "RebuildOverBalances/engine", rebuildOverBalancesEngine, benchmark::kMillisecond, 0.5 },
        { "RebuildOverBalances/raw", rebuildOverBalancesRaw, benchmark::kMillisecond, 0.5 },
        { "PostTenLineDocument/engine", postEngine, benchmark::kMillisecond },
        { "PostTenLineDocument/raw", postRaw, benchmark::kMillisecond },
        { "ChangeLineOfBusiestArticle", changeBusiestLine, benchmark::kMillisecond }, // unpaired
    };
    registerPairs(benchmarks);
}

} // namespace
} // namespace vlm::bench

int main(int argc, char** argv)
{
    using namespace vlm::bench;
    return runBenchProgram(argc, argv, { "bench_stock", Goal, prepareAndCheck, registerBenchmarks });
}
