#include "warehouse/documents/tests/support/crash_harness.h"
#include "warehouse/documents/tests/support/random_stock_writer.h"
#include "warehouse/documents/tests/support/stock_invariants.h"
#include "warehouse/documents/tests/support/stock_test_store.h"

#include <cstdlib>
#include <gtest/gtest.h>

namespace vlm::test {
namespace {

constexpr StdDate CrashFirstDay = toStdDate(2024, 1, 1);
constexpr int CrashDays = 20;

// The child: random stock steps, now and then a rebuild, until it is killed.
[[noreturn]] void writeUntilKilled(const CrashChild& child)
{
    StockTestStore store(child.store);
    warehouse::StockFiles files;
    files.codes = testCodes();
    File<CCtaCte> ccc;
    for (Status s : { files.open(), ccc.open() })
        if (!s)
            child.giveUp("the store does not open: " + s.message);
    child.ready();
    RandomStockWriter writer(child.seed, CrashFirstDay, CrashDays);
    for (;;)
        writer.step(files, ccc);
}

TEST(StockCrash, DocumentsBalancesAndTheStoreSurviveAKillAtAnyMoment)
{
    if (auto child = crashChild())
        writeUntilKilled(*child);

    StockTestStore store;
    store.addWarehouses();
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
