// Times a boleta posted through the sales domain on the ten-year firm against the same writes made
// straight against SQLite: ten lines, each with its header totals, its stock balance and the last sale
// of its unit, in one transaction on both sides; and, unpaired, the same boleta posted line by line as
// the line form posts it, each line its own transaction.

#include "bench/bench_frame.h"
#include "bench/posting_workload.h"
#include "bench/raw_stock.h"
#include "dictionary/engine/transaction.h"
#include "masters/unit_equivalence.h"
#include "sales/documents/sale_line_actions.h"
#include "warehouse/documents/stock_rebuild.h"

#include <benchmark/benchmark.h>
#include <stdexcept>
#include <string>

namespace vlm::bench {
namespace {

constexpr double Goal = 2.0;

PostingWorkload& workload()
{
    static PostingWorkload w;
    return w;
}

void openSaleFiles(sales::SaleFiles& files)
{
    files.stock.codes = workload().codes;
    require(files.open(), "opening the sales files");
}

void requireDone(const warehouse::ActionResult& r, const char* what)
{
    require(r.status, what);
    if (!r.done())
        throw std::runtime_error(std::string(what) + ": " + r.refusal);
}

// The boleta through the domain: the header, then each line with its totals, stock and last sale.
void postThroughDomain(sales::SaleFiles& files, const CabMov& header, const std::vector<DetMov>& lines)
{
    files.stock.cab.rec = header;
    require(files.stock.cab.add(), "adding a header");
    for (const DetMov& d : lines)
        requireDone(sales::addSaleLine(files, d), "adding a line");
}

void postEngine(benchmark::State& state)
{
    timed(state, [&] {
        sales::SaleFiles files;
        openSaleFiles(files);
        postEachSale(state, workload(), [&](const CabMov& header, const std::vector<DetMov>& lines) {
            Transaction tx({ &files.stock.cab, &files.stock.det, &files.stock.kre, &files.equ });
            require(tx.status(), "starting the boleta");
            postThroughDomain(files, header, lines);
            require(tx.commit(), "committing the boleta");
        });
    });
}

void postRaw(benchmark::State& state)
{
    timed(state, [&] {
        RawStock raw(workload().store.file);
        postEachSale(state, workload(), [&](const CabMov& header, const std::vector<DetMov>& lines) {
            raw.postSale(header, lines, workload().codes);
        });
    });
}

void postLineByLine(benchmark::State& state)
{
    timed(state, [&] {
        sales::SaleFiles files;
        openSaleFiles(files);
        postEachSale(state, workload(),
            [&](const CabMov& header, const std::vector<DetMov>& lines) { postThroughDomain(files, header, lines); });
    });
}

Equivale lastSaleOf(File<Equivale>& equ, Long article)
{
    equ.clear();
    equ.rec.ARTCOD = article;
    equ.rec.UNDCOD = 1;
    require(equ.get("KeyControl"), "reading a last sale");
    return equ.rec;
}

// Settles the store, gives the busy articles their unit, and checks that one boleta posted by each side
// leaves the same totals and last sales.
void prepareAndCheck()
{
    PostingWorkload& w = workload();
    w.settle();
    const auto settled = warehouse::rebuildBalances(w.cutoff, w.codes);
    if (!settled.done())
        throw std::runtime_error(settled.failure);
    sales::SaleFiles files;
    openSaleFiles(files);
    for (Long article : w.articles)
        require(UnitEquivalence(files.equ).ensureStockUnit(article, 1), "adding an article's unit");

    const auto [engineHeader, engineLines] = w.nextSale();
    postThroughDomain(files, engineHeader, engineLines);
    const Equivale engineSale = lastSaleOf(files.equ, w.articles.front());
    {
        RawStock raw(w.store.file);
        const auto [rawHeader, rawLines] = w.nextSale();
        raw.postSale(rawHeader, rawLines, w.codes);
    }
    files.stock.cab.clear();
    files.stock.cab.rec.NROMOV = w.nextNromov;
    require(files.stock.cab.get("CabMov01"), "reading the raw boleta");
    const Equivale rawSale = lastSaleOf(files.equ, w.articles.front());
    files.stock.walk.clear();
    files.stock.walk.rec.NROMOV = engineHeader.NROMOV;
    require(files.stock.walk.get("CabMov01"), "reading the engine's boleta");
    if (!warehouse::sameTotals(files.stock.cab.rec, files.stock.walk.rec) || files.stock.cab.rec.TOTAL == 0)
        throw std::runtime_error("the raw boleta comes to other totals");
    if (engineSale.FECHA != engineHeader.FECHA || rawSale.FECHA != engineHeader.FECHA + 1
        || rawSale.PRECIO != engineSale.PRECIO)
        throw std::runtime_error("the raw boleta leaves other last sales");
    benchmark::AddCustomContext("firm", w.shape.fingerprint());
    benchmark::AddCustomContext("busiest article", std::to_string(w.articles.front()));
}

void registerBenchmarks()
{
    const PairedBenchmark benchmarks[] = {
        { "PostTenLineBoleta/engine", postEngine, benchmark::kMillisecond },
        { "PostTenLineBoleta/raw", postRaw, benchmark::kMillisecond },
        { "PostTenLineBoletaLineByLine", postLineByLine, benchmark::kMillisecond }, // unpaired
    };
    registerPairs(benchmarks);
}

} // namespace
} // namespace vlm::bench

int main(int argc, char** argv)
{
    using namespace vlm::bench;
    return runBenchProgram(argc, argv, { "bench_sales", Goal, prepareAndCheck, registerBenchmarks });
}
