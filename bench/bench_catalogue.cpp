// Times the catalogue rebuild on the ten-year firm against the same pass written straight against
// SQLite: the walk of every header with its lines, the catalogue filled again, the last sales and the
// header totals.

#include "bench/bench_frame.h"
#include "bench/movement_maker.h"
#include "bench/raw_catalogue.h"
#include "dictionary/engine/file.h"
#include "dictionary/records/catalogo.h"
#include "purchases/catalogue_rebuild.h"

#include <benchmark/benchmark.h>
#include <stdexcept>
#include <string>

namespace vlm::bench {
namespace {

constexpr double Goal = 2.0;

GeneratedFirm& firm()
{
    static GeneratedFirm f;
    return f;
}

purchases::CatalogueRebuildRules rules()
{
    return { { SaleTransaction, PurchaseTransaction, AdjustmentTransaction } };
}

void rebuildEngine(benchmark::State& state)
{
    timed(state, [&] {
        for (auto _ : state) {
            const auto outcome = purchases::rebuildCatalogue(rules());
            if (!outcome.done())
                throw std::runtime_error(outcome.failure);
        }
    });
}

// The catalogue the engine writes, which every raw round must write again.
std::string& engineCatalogue()
{
    static std::string image;
    return image;
}

void rebuildRaw(benchmark::State& state)
{
    timed(state, [&] {
        RawCatalogue raw(firm().store.file);
        for (auto _ : state) {
            raw.rebuild(rules().codes);
            state.PauseTiming();
            const bool same = raw.catalogueImage() == engineCatalogue();
            state.ResumeTiming();
            if (!same)
                throw std::runtime_error("the raw rebuild wrote another catalogue");
        }
    });
}

// Settles the header totals once, then checks that the raw pass writes the very catalogue the engine
// writes (and again after every timed raw round).
void prepareAndCheck()
{
    firm() = GeneratedFirm::ready();
    if (firm().store.onServer())
        throw std::runtime_error("measures the local store only: run it without the setting server");
    const auto settled = purchases::rebuildCatalogue(rules());
    if (!settled.done())
        throw std::runtime_error(settled.failure);
    RawCatalogue raw(firm().store.file);
    engineCatalogue() = raw.catalogueImage();
    raw.rebuild(rules().codes);
    if (raw.catalogueImage() != engineCatalogue())
        throw std::runtime_error("the raw rebuild writes another catalogue");
    benchmark::AddCustomContext("firm", firm().shape.fingerprint());
    benchmark::AddCustomContext("catalogue rows", std::to_string(settled.rowsWritten));
    addStoreContext(firm().store);
}

void registerBenchmarks()
{
    const PairedBenchmark benchmarks[] = {
        { "RebuildCatalogue/engine", rebuildEngine, benchmark::kMillisecond, 0.5 },
        { "RebuildCatalogue/raw", rebuildRaw, benchmark::kMillisecond, 0.5 },
    };
    registerPairs(benchmarks);
}

} // namespace
} // namespace vlm::bench

int main(int argc, char** argv)
{
    using namespace vlm::bench;
    return runBenchProgram(argc, argv, { "bench_catalogue", Goal, prepareAndCheck, registerBenchmarks });
}
