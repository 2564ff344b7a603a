#include "purchases/tests/support/purchase_model.h"
#include "purchases/tests/support/random_purchase_writer.h"
#include "warehouse/documents/tests/support/stock_model.h"
#include "warehouse/documents/tests/support/stock_test_store.h"

#include <gtest/gtest.h>

namespace vlm::test {
namespace {

constexpr StdDate FirstDay = toStdDate(2024, 1, 1);
constexpr int Days = 12;
constexpr int Steps = 200;

void replaySeed(std::uint64_t seed)
{
    StockTestStore store;
    store.addWarehouses();
    purchases::PurchaseFiles files;
    files.stock.codes = testCodes();
    ASSERT_TRUE(files.open());
    addPurchaseMasters(files);
    File<CCtaCte> ccc;
    ASSERT_TRUE(ccc.open());
    RandomStockWriter others(seed, FirstDay, Days);
    RandomPurchaseWriter purchases(seed * 7 + 1, FirstDay, Days);
    StockModel stock(
        { { warehouses::Costing, true }, { warehouses::NotCosting, false }, { warehouses::Blank, false } });
    PurchaseModel prices;
    std::mt19937_64 turn(seed);
    RecentSteps recent;

    for (int i = 0; i < Steps; ++i) {
        const bool purchase = turn() % 3 != 0;
        const StockStep step = purchase ? purchases.step(files, ccc) : others.step(files.stock, ccc);
        recent.add(std::to_string(i) + (purchase ? " purchase " : " other ") + step.describe());
        const std::string history = recent.text();
        const auto refusal = stock.refusalFor(step);
        ASSERT_EQ(step.refusal, refusal.value_or("")) << "seed " << seed << history;
        ASSERT_EQ(step.done, !refusal.has_value()) << "seed " << seed << history;
        if (step.done) {
            stock.apply(step);
            prices.apply(step, purchase);
        }
        auto diff = modelDifferences(files.stock, stock);
        for (std::string& d : prices.differences(files.cat, files.pre))
            diff.push_back(std::move(d));
        ASSERT_TRUE(diff.empty()) << "seed " << seed << history << "\n" << diff.front();
    }
}

// Purchases entered, changed and deleted line by line and header by header among every other kind of
// stock document: after each step the balances and open totals are the stock model's, the supplier
// catalogue holds the last line processed per supplier, article and unit, and the price list the
// first price suggested.
TEST(PurchaseReplay, EveryStepAgreesWithTheModels)
{
    for (std::uint64_t seed : replaySeeds({ 11, 12, 13 })) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        replaySeed(seed);
        if (HasFatalFailure())
            return;
    }
}

} // namespace
} // namespace vlm::test
