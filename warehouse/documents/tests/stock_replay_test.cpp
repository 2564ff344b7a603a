#include "dictionary/rounding.h"
#include "warehouse/documents/stock_rebuild.h"
#include "warehouse/documents/tests/support/stock_invariants.h"
#include "warehouse/documents/tests/support/stock_model.h"
#include "warehouse/documents/tests/support/stock_test_store.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace vlm::test {
namespace {

constexpr StdDate FirstDay = toStdDate(2024, 1, 1);
constexpr int Days = 12; // few days: many documents share a date, many are back-dated
constexpr int Steps = 220;

// Every balance and open header total as stored, to compare a store with itself later.
std::map<std::string, double> snapshot(warehouse::StockFiles& files)
{
    std::map<std::string, double> out;
    files.kre.set();
    while (files.kre.next()) {
        const std::string k = std::to_string(files.kre.rec.ALMCOD) + "/" + std::to_string(files.kre.rec.ARTCOD);
        out["qty " + k] = roundThousandths(files.kre.rec.SALACT);
        out["in " + k] = roundThousandths(files.kre.rec.TOTING);
        out["out " + k] = roundThousandths(files.kre.rec.TOTSAL);
        out["cost " + k] = roundCents(files.kre.rec.COSPRO);
        out["value " + k] = roundCents(files.kre.rec.TOTVAL);
    }
    files.walk.set("CabMov01");
    while (files.walk.next())
        out["total " + std::to_string(files.walk.rec.NROMOV)] = roundCents(files.walk.rec.TOTAL);
    return out;
}

// How long a seeded run is, over how many days, and whether each step must also leave the whole store
// (kept month ends included) as the full replay has it; with `monthEndsRequired`, more than a quarter of
// its steps must also have had month ends to replay from.
struct ReplayRun {
    int days = Days;
    int steps = Steps;
    bool wholeStoreEachStep = false;
    bool monthEndsRequired = false;
};

void replaySeed(std::uint64_t seed, const ReplayRun& run = {})
{
    StockTestStore store;
    store.addWarehouses();
    warehouse::StockFiles files;
    files.codes = testCodes();
    ASSERT_TRUE(files.open());
    File<CCtaCte> ccc;
    ASSERT_TRUE(ccc.open());
    RandomStockWriter writer(seed, FirstDay, run.days);
    StockModel model(
        { { warehouses::Costing, true }, { warehouses::NotCosting, false }, { warehouses::Blank, false } });
    RecentSteps recent;
    int stepsWithMonthEnds = 0;

    for (int i = 0; i < run.steps; ++i) {
        const StockStep step = writer.step(files, ccc);
        recent.add(std::to_string(i) + ": " + step.describe());
        const std::string history = recent.text();
        const auto refusal = model.refusalFor(step);
        ASSERT_EQ(step.refusal, refusal.value_or("")) << "seed " << seed << history;
        ASSERT_EQ(step.done, !refusal.has_value()) << "seed " << seed << history;
        if (step.done)
            model.apply(step);
        const auto diff = modelDifferences(files, model);
        ASSERT_TRUE(diff.empty()) << "seed " << seed << history << "\n" << diff.front();
        if (run.wholeStoreEachStep) {
            const auto problems = stockInvariantProblems(testCodes());
            ASSERT_TRUE(problems.empty()) << "seed " << seed << history << "\n" << problems.front();
            stepsWithMonthEnds += files.krm.records() > 0 ? 1 : 0;
        }
    }

    if (run.monthEndsRequired) {
        EXPECT_GT(stepsWithMonthEnds, run.steps / 4)
            << "seed " << seed << ": too few steps had month ends to replay from";
    }
    const auto before = snapshot(files);
    files.close();
    const auto first = warehouse::rebuildBalances(FirstDay + run.days + 1, testCodes());
    ASSERT_TRUE(first.done()) << first.failure;
    const auto second = warehouse::rebuildBalances(FirstDay + run.days + 1, testCodes());
    ASSERT_TRUE(second.done()) << second.failure;
    ASSERT_TRUE(files.open());
    EXPECT_EQ(snapshot(files), before) << "seed " << seed << ": the rebuild changed a balance or a total";
    EXPECT_EQ(second.balancesWritten + second.linesWritten + second.headersWritten, 0) << "seed " << seed;
}

// Seeds fixed for CI; VELMOR_REPLAY_SEEDS=n tries n more, starting from the time.
TEST(StockReplay, EveryStepAgreesWithTheModelAndARebuildChangesNothing)
{
    for (std::uint64_t seed : replaySeeds({ 1, 2, 3 })) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        replaySeed(seed);
        if (HasFatalFailure())
            return;
    }
}

// Months of documents with a month end kept wherever a pair moved in a later month: changes, deletions, back-dated
// lines and headers moved to another date or warehouse replay their pairs on from a kept month end, and
// after every step each balance and each kept month end is what the full replay gives.
TEST(StockReplay, ReplaysFromKeptMonthEndsAgreeWithTheFullReplay)
{
    // The fixed seeds keep month ends over more than a quarter of their steps; a seed tried besides them is
    // checked step by step however few month ends its run happens to keep.
    const std::vector<std::uint64_t> fixed { 4, 5 };
    for (std::uint64_t seed : replaySeeds(fixed)) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        const bool isFixed = std::ranges::find(fixed, seed) != fixed.end();
        replaySeed(seed, { .days = 100, .steps = 180, .wholeStoreEachStep = true, .monthEndsRequired = isFixed });
        if (HasFatalFailure())
            return;
    }
}

} // namespace
} // namespace vlm::test
