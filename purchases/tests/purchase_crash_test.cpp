/*
 * Has a child process write random purchases and other stock steps until it is killed, then checks
 * that the stored stock still agrees. The parent prepares warehouses and purchase masters, closes
 * its files and starts the rounds on the store's folder.
 */
#include "purchases/tests/support/random_purchase_writer.h"
#include "warehouse/documents/tests/support/crash_harness.h"
#include "warehouse/documents/tests/support/stock_invariants.h"
#include "warehouse/documents/tests/support/stock_test_store.h"

#include <cstdlib>
#include <gtest/gtest.h>

namespace vlm::test {
namespace {

constexpr StdDate CrashFirstDay = toStdDate(2024, 1, 1);
constexpr int CrashDays = 20;

// The child: purchase lines added, changed and deleted and purchase headers changed, now and then
// another stock step, until it is killed.
[[noreturn]] void writeUntilKilled(const CrashChild& child)
{
    StockTestStore store(child.store);
    purchases::PurchaseFiles files;
    files.stock.codes = testCodes();
    File<CCtaCte> ccc;
    for (Status s : { files.open(), ccc.open() })
        if (!s)
            child.giveUp("the store does not open: " + s.message);
    child.ready();
    RandomPurchaseWriter purchases(child.seed, CrashFirstDay, CrashDays);
    RandomStockWriter others(child.seed + 1, CrashFirstDay, CrashDays);
    // Endless on purpose: only the kill stops it. Steps 3, 7, 11 and so on go to the other stock
    // writer, one in four.
    for (int i = 0;; ++i)
        if (i % 4 == 3)
            others.step(files.stock, ccc, false);
        else
            purchases.step(files, ccc);
}

TEST(PurchaseCrash, PurchasesLinesAndBalancesAgreeAfterAKillAtAnyMoment)
{
    // In the child this call does not return, so the setup below runs in the parent alone.
    if (auto child = crashChild())
        writeUntilKilled(*child);

    StockTestStore store;
    store.addWarehouses();
    {
        purchases::PurchaseFiles files;
        ASSERT_TRUE(files.open());
        addPurchaseMasters(files);
    }
    CrashRounds rounds;
    rounds.checks.push_back([] { return stockInvariantProblems(testCodes()); });
    const auto problems = runCrashRounds(store.folder(), rounds);
    std::string all;
    for (const auto& p : problems)
        all += p + "\n";
    EXPECT_TRUE(problems.empty()) << all;
}

} // namespace
} // namespace vlm::test
