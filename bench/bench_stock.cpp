// Times the stock domain on the ten-year firm against the same work written straight against SQLite:
// the full rebuild of the balances (into an empty file, against the same reads; and over the stored
// balances, as a user runs it, against a hand-written pass of one joined scan), the posting of a document
// dated after the last day, and a change of a line of the busiest article against a hand-written replay
// of its pair from the same kept month end; how long that change takes after another pair's whole
// replay, and how long a back-dated line of that article takes to add and delete.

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
#include <utility>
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

// Opens the stock files and adds the header of the next sale, dated `day` when given; its lines are
// still to add.
std::pair<CabMov, std::vector<DetMov>> openWithSaleHeader(warehouse::StockFiles& files, StdDate day = 0)
{
    files.codes = workload().codes;
    require(files.open(), "opening the stock files");
    auto sale = workload().nextSale();
    if (day != 0)
        sale.first.FECHA = sale.first.FCHDOC = day;
    files.cab.rec = sale.first;
    require(files.cab.add(), "adding a header");
    return sale;
}

// The balance a replay from a kept month end left must be the one the pair's whole replay gives.
void expectWholeReplay(warehouse::StockFiles& files, const warehouse::PairKey& pair)
{
    const auto stored = [&] {
        files.kre.clear();
        files.kre.rec.ALMCOD = pair.warehouse;
        files.kre.rec.ARTCOD = pair.article;
        require(files.kre.get("KrdexR01"), "reading the balance");
        return files.kre.rec;
    };
    const KrdexRes left = stored();
    require(warehouse::recomputePairs(files, { pair }), "replaying the pair whole");
    if (!warehouse::sameBalance(left, stored()))
        throw std::runtime_error("the change left another balance than the pair's whole replay");
}

// The first pair the kept month ends hold other than `busiest`: the rows of every later pair follow
// its own in the file.
warehouse::PairKey firstOtherPairWithMonthEnds(warehouse::StockFiles& files, const warehouse::PairKey& busiest)
{
    files.krm.set("KrdexM01");
    while (files.krm.next())
        if (files.krm.rec.ALMCOD != busiest.warehouse || files.krm.rec.ARTCOD != busiest.article)
            return { files.krm.rec.ALMCOD, files.krm.rec.ARTCOD };
    throw std::runtime_error("the firm keeps no month end of another pair");
}

// The engine's change of a line, the step its pair times (a function of its own, for a profiler to
// count the step alone).
[[gnu::noinline]] Status changeLineThroughTheEngine(warehouse::StockFiles& files, File<DetMov>& line)
{
    return warehouse::changeLine(files, line).status;
}

// Changes a line of the busiest article in a document dated after the firm's last day in every round,
// after `beforeEach` (untimed); the engine replays the pair on from its last kept month end.
template <class BeforeEach> void changeBusiestLine(benchmark::State& state, BeforeEach&& beforeEach)
{
    timed(state, [&] {
        warehouse::StockFiles files;
        const auto [header, lines] = openWithSaleHeader(files);
        const warehouse::PairKey pair { header.ALMCOD, lines.front().ARTCOD };
        const auto added = warehouse::addLine(files, lines.front());
        require(added.status, "adding the line");
        File<DetMov> line;
        require(line.open(), "opening DetMov");
        Real quantity = 1;
        for (auto _ : state) {
            state.PauseTiming();
            beforeEach(files, pair);
            state.ResumeTiming();
            require(warehouse::reread(line, added.lineRecord), "reading the line");
            line.rec.CANTID = quantity = 3 - quantity;
            warehouse::valueLine(header, line.rec);
            require(changeLineThroughTheEngine(files, line), "changing the line");
        }
        expectWholeReplay(files, pair);
    });
}

// A change of a line of the busiest article in a document dated after the firm's last day; the raw side
// replays the same months from the same kept month end in one joined scan.
void changeBusiestLineEngine(benchmark::State& state)
{
    changeBusiestLine(state, [](warehouse::StockFiles&, const warehouse::PairKey&) {});
}

// Not paired: the same change after a whole replay of the pair the month ends hold first, which must
// leave the busiest article's month ends to it.
void changeBusiestLineAfterAnotherReplay(benchmark::State& state)
{
    changeBusiestLine(state, [](warehouse::StockFiles& files, const warehouse::PairKey& busiest) {
        require(warehouse::recomputePairs(files, { firstOtherPairWithMonthEnds(files, busiest) }),
            "replaying another pair whole");
    });
}

// What a change left of its pair: the balance and the kept month ends, in month order.
struct PairLeft {
    KrdexRes balance;
    std::vector<KrdexMes> monthEnds;
};

PairLeft pairLeft(warehouse::StockFiles& files, const warehouse::PairKey& pair)
{
    PairLeft left;
    files.kre.clear();
    files.kre.rec.ALMCOD = pair.warehouse;
    files.kre.rec.ARTCOD = pair.article;
    require(files.kre.get("KrdexR01"), "reading the balance");
    left.balance = files.kre.rec;
    files.krm.clear();
    files.krm.rec.ALMCOD = pair.warehouse;
    files.krm.rec.ARTCOD = pair.article;
    files.krm.setAtPrefix("KrdexM01", 2, PrefixEdge::BeforeFirst);
    // Read to the prefix's end: a scan left under way would keep this connection on what the store held
    // then, and the next round would read the raw side's writes as they were before it.
    files.krm.endAtPrefix(2);
    while (files.krm.next())
        left.monthEnds.push_back(files.krm.rec);
    return left;
}

bool sameMonthEnds(const std::vector<KrdexMes>& a, const std::vector<KrdexMes>& b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const KrdexMes& x, const KrdexMes& y) {
        KrdexRes figuresX, figuresY;
        warehouse::copyBalanceFigures(figuresX, x);
        warehouse::copyBalanceFigures(figuresY, y);
        return x.MES == y.MES && x.LINEAS == y.LINEAS && warehouse::sameBalance(figuresX, figuresY);
    });
}

// The raw side's change must leave the balance and month ends the engine's replay of the pair from the
// same kept month end leaves, and the line valued as the line form values it.
void expectEngineReplay(warehouse::StockFiles& files, const CabMov& header, Long article)
{
    const warehouse::PairKey pair { header.ALMCOD, article };
    const PairLeft raw = pairLeft(files, pair);
    require(warehouse::recomputePairs(files, { pair }, header.FECHA), "replaying the pair");
    const PairLeft engine = pairLeft(files, pair);
    if (!warehouse::sameBalance(raw.balance, engine.balance))
        throw std::runtime_error("the raw change left the stock " + std::to_string(raw.balance.SALACT) + " at cost "
            + std::to_string(raw.balance.COSPRO) + ", the engine's replay " + std::to_string(engine.balance.SALACT)
            + " at " + std::to_string(engine.balance.COSPRO));
    if (!sameMonthEnds(raw.monthEnds, engine.monthEnds))
        throw std::runtime_error("the raw change kept " + std::to_string(raw.monthEnds.size())
            + " month ends, the engine's replay " + std::to_string(engine.monthEnds.size()) + " or others");
    const auto lines = warehouse::linesOf(files.det, header.NROMOV);
    const auto line = std::find_if(lines.begin(), lines.end(), [&](const auto& l) { return l.line.ARTCOD == article; });
    if (line == lines.end())
        throw std::runtime_error("the raw change lost its line");
    DetMov valued = line->line;
    warehouse::valueLine(header, valued);
    if (valued.TOTAL != line->line.TOTAL || valued.TOTSOL != line->line.TOTSOL)
        throw std::runtime_error("the raw change valued its line otherwise than the line form");
}

// The engine's connection keeps its statements from run to run, and so does the raw side's: a run of six
// rounds would otherwise time the raw statements made anew in its first round.
RawStock& keptRawStock()
{
    static RawStock raw(workload().store.file);
    return raw;
}

void changeBusiestLineRaw(benchmark::State& state)
{
    timed(state, [&] {
        RawStock& raw = keptRawStock();
        auto [header, lines] = workload().nextSale();
        raw.postDocument(header, { lines.front() }, workload().codes);
        warehouse::StockFiles files;
        files.codes = workload().codes;
        require(files.open(), "opening the stock files");
        Real quantity = 1;
        for (auto _ : state) {
            raw.changeLine(header.NROMOV, lines.front().ARTCOD, quantity = 3 - quantity, workload().codes);
            state.PauseTiming();
            expectEngineReplay(files, header, lines.front().ARTCOD);
            state.ResumeTiming();
        }
    });
}

// Not paired: a line of the busiest article added to a document dated three weeks before the firm's
// last day and deleted again, each a replay of the pair from the kept month end before that date.
void backDatedBusiestLine(benchmark::State& state)
{
    timed(state, [&] {
        warehouse::StockFiles files;
        const auto lines = openWithSaleHeader(files, workload().shape.lastDay - 21).second;
        File<DetMov> line;
        require(line.open(), "opening DetMov");
        for (auto _ : state) {
            const auto added = warehouse::addLine(files, lines.front());
            require(added.status, "adding the line");
            require(warehouse::reread(line, added.lineRecord), "reading the line");
            require(warehouse::deleteLine(files, line).status, "deleting the line");
        }
        expectWholeReplay(files, { PostingWorkload::PostingWarehouse, lines.front().ARTCOD });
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
        // Rounds set rather than timed: on a busy machine a run timed to its minimum may take fewer rounds
        // than another run of the same benchmark, which the statistics refuse.
        { "ChangeLineOfBusiestArticle/engine", changeBusiestLineEngine, benchmark::kMillisecond, 0.2, 6 },
        { "ChangeLineOfBusiestArticle/raw", changeBusiestLineRaw, benchmark::kMillisecond, 0.2, 6 },
        { "ChangeLineOfBusiestArticleAfterAnotherPairsReplay", changeBusiestLineAfterAnotherReplay,
            benchmark::kMillisecond, 0.2, 6 },
        { "BackDatedLineOfBusiestArticleAddedAndDeleted", backDatedBusiestLine, benchmark::kMillisecond, 0.2, 6 },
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
