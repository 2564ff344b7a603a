#include "sales/tests/support/boleta_test_data.h"
#include "sales/tests/support/random_boleta_writer.h"
#include "warehouse/documents/tests/support/crash_harness.h"
#include "warehouse/documents/tests/support/stock_invariants.h"

#include <cstdlib>
#include <gtest/gtest.h>

namespace vlm::test {
namespace {

constexpr StdDate FirstDay = toStdDate(2024, 1, 1);

// The child: random boleta work until it is killed.
[[noreturn]] void sellUntilKilled(const CrashChild& child)
{
    StockTestStore store(child.store);
    sales::SaleFiles files;
    files.stock.codes = testCodes();
    if (!files.open())
        std::_Exit(2);
    child.ready();
    RandomBoletaWriter writer(child.seed, FirstDay + 1, 20);
    for (;;)
        writer.step(files);
}

TEST(BoletaCrash, TotalsStockAndLastSalesSurviveAKillAtAnyMoment)
{
    if (auto child = crashChild())
        sellUntilKilled(*child);

    StockTestStore store;
    store.addWarehouses();
    {
        sales::SaleFiles files;
        files.stock.codes = testCodes();
        ASSERT_TRUE(files.open());
        addSaleUnits(files.equ);
        Long nromov = 0;
        for (Long article : sale::Articles)
            stockIn(files.stock, ++nromov, FirstDay, article, 500, 2);
        files.close();
    }
    CrashRounds rounds;
    rounds.rounds = 30;
    rounds.checks.push_back([] { return stockInvariantProblems(testCodes()); });
    rounds.checks.push_back([] { return lastSaleProblems(); });
    EXPECT_EQ(runCrashRounds(store.folder(), rounds), std::vector<std::string> {});
}

} // namespace
} // namespace vlm::test
