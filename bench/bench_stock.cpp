// Times the stock domain on the ten-year firm against the same work written straight against SQLite:
// the full rebuild of the balances and the posting of a document dated after the last day; and how
// long changing a line of the busiest article takes, which replays that article's whole history.

#include "bench/bench_frame.h"
#include "bench/movement_maker.h"
#include "bench/ratio_reporter.h"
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
constexpr int LinesPerDocument = 10;
constexpr Long PostingWarehouse = 1;

struct Workload : GeneratedFirm {
    warehouse::StockCodes codes { SaleTransaction, PurchaseTransaction, AdjustmentTransaction };
    StdDate cutoff = 0;
    std::vector<Long> articles; // the busiest articles of the posting warehouse, busiest first
    Long nextNromov = 0;
    StdDate nextDay = 0;
};

Workload& workload()
{
    static Workload w;
    return w;
}

void emptyBalances(RawStock& upkeep)
{
    upkeep.exec("DELETE FROM \"KrdexRes\"");
    upkeep.exec("PRAGMA wal_checkpoint(TRUNCATE)");
}

// A sale of one unit of each of ten busy articles, dated after every other movement.
std::pair<CabMov, std::vector<DetMov>> nextDocument()
{
    Workload& w = workload();
    CabMov h;
    h.NROMOV = ++w.nextNromov;
    h.FECHA = h.FCHDOC = ++w.nextDay;
    h.TRACOD = SaleTransaction;
    h.DOCCOD = "BV";
    h.NUMERO = h.NROMOV;
    h.MONCOD = "MN";
    h.ALMCOD = PostingWarehouse;
    h.INCLUYE = "SI";
    h.PIGV = 18;
    h.TIPMOV = "SALIDA";
    h.FLGANU = "NO";
    h.IMPRESO = "NO";
    std::vector<DetMov> lines;
    for (int i = 0; i < LinesPerDocument; ++i) {
        DetMov d;
        d.NROMOV = h.NROMOV;
        d.ARTCOD = w.articles[static_cast<std::size_t>(i) % w.articles.size()];
        d.CANTID = 1;
        d.EQUIVALENCIA = 1;
        d.PRECIO = 2.5;
        d.EXONERADO = "NO";
        warehouse::valueLine(h, d);
        lines.push_back(d);
    }
    return { h, lines };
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

void postEngine(benchmark::State& state)
{
    timed(state, [&] {
        warehouse::StockFiles files;
        files.codes = workload().codes;
        require(files.open(), "opening the stock files");
        for (auto _ : state) {
            state.PauseTiming();
            const auto [header, lines] = nextDocument();
            state.ResumeTiming();
            files.cab.rec = header;
            require(files.cab.add(), "adding a header");
            for (const DetMov& d : lines)
                require(warehouse::addLine(files, d).status, "adding a line");
        }
    });
}

void postRaw(benchmark::State& state)
{
    timed(state, [&] {
        RawStock raw(workload().store.file);
        for (auto _ : state) {
            state.PauseTiming();
            const auto [header, lines] = nextDocument();
            state.ResumeTiming();
            raw.postDocument(header, lines, workload().codes);
        }
    });
}

// Not paired: a change replays the pair, and the busiest article's pair has the longest history.
void changeBusiestLine(benchmark::State& state)
{
    timed(state, [&] {
        warehouse::StockFiles files;
        files.codes = workload().codes;
        require(files.open(), "opening the stock files");
        auto [header, lines] = nextDocument();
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

// The busiest articles of the posting warehouse, by the lines that name them.
std::vector<Long> busiestArticles()
{
    File<DetMov> det;
    require(det.open(), "opening DetMov");
    std::map<Long, int> count;
    det.set("DetMov07");
    while (det.next())
        ++count[det.rec.ARTCOD];
    std::vector<std::pair<int, Long>> ranked;
    for (const auto& [article, n] : count)
        ranked.emplace_back(n, article);
    std::sort(ranked.rbegin(), ranked.rend());
    std::vector<Long> out;
    for (std::size_t i = 0; i < ranked.size() && out.size() < LinesPerDocument; ++i)
        out.push_back(ranked[i].second);
    return out;
}

// Settles the store (line values and totals as the rebuild leaves them), then checks that the raw
// rebuild writes the very balances the engine writes.
void prepareAndCheck()
{
    Workload& w = workload();
    static_cast<GeneratedFirm&>(w) = GeneratedFirm::ready();
    // Its raw side is written against SQLite only.
    if (w.store.onServer())
        throw std::runtime_error("measures the local store only: run it without the setting server");
    w.cutoff = w.shape.lastDay + 100000;
    RawStock raw(w.store.file);
    raw.exec("DELETE FROM \"CabMov\" WHERE FECHA > " + std::to_string(w.shape.lastDay));
    raw.exec("DELETE FROM \"DetMov\" WHERE NROMOV > " + std::to_string(w.firm.headers));
    w.nextNromov = static_cast<Long>(w.firm.headers) + 1000;
    w.nextDay = w.shape.lastDay + 1;

    const auto settled = warehouse::rebuildBalances(w.cutoff, w.codes);
    if (!settled.done())
        throw std::runtime_error(settled.failure);
    const auto engine = raw.balances();
    emptyBalances(raw);
    raw.rebuild(w.cutoff, w.codes);
    const auto rawSide = raw.balances();
    if (engine.size() != rawSide.size())
        throw std::runtime_error("the raw rebuild wrote another number of balances");
    for (const auto& [pair, b] : engine) {
        const auto found = rawSide.find(pair);
        if (found == rawSide.end() || !warehouse::sameBalance(b, found->second))
            throw std::runtime_error(
                "the raw rebuild gives another balance for article " + std::to_string(pair.article));
    }
    w.articles = busiestArticles();
    benchmark::AddCustomContext("firm", w.shape.fingerprint());
    benchmark::AddCustomContext("balances", std::to_string(engine.size()));
    benchmark::AddCustomContext("busiest article", std::to_string(w.articles.front()));
}

void registerBenchmarks()
{
    const PairedBenchmark benchmarks[] = {
        { "Rebuild/engine", rebuildEngine, benchmark::kMillisecond, 0.5 },
        { "Rebuild/raw", rebuildRaw, benchmark::kMillisecond, 0.5 },
        { "PostTenLineDocument/engine", postEngine, benchmark::kMillisecond },
        { "PostTenLineDocument/raw", postRaw, benchmark::kMillisecond },
    };
    registerPairs(benchmarks);
    benchmark::RegisterBenchmark("ChangeLineOfBusiestArticle", changeBusiestLine)
        ->Unit(benchmark::kMillisecond)
        ->MinTime(0.2)
        ->ComputeStatistics("fastest", RatioReporter::fastest);
}

} // namespace
} // namespace vlm::bench

int main(int argc, char** argv)
{
    using namespace vlm::bench;
    return runBenchProgram(argc, argv, { "bench_stock", Goal, prepareAndCheck, registerBenchmarks });
}
