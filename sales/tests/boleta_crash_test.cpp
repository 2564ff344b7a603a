#include "sales/documents/first_print.h"
#include "sales/tests/support/boleta_test_data.h"
#include "sales/tests/support/random_boleta_writer.h"
#include "sales/tests/support/sale_print_data.h"
#include "warehouse/documents/tests/support/crash_harness.h"
#include "warehouse/documents/tests/support/stock_invariants.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <random>

namespace vlm::test {
namespace {

constexpr StdDate FirstDay = toStdDate(2024, 1, 1);
constexpr Long FirstLegalNumber = 300;

// Prints a boleta picked at random, now and then: printed ones stay locked for the rest of the work.
void maybePrint(sales::SaleFiles& files, std::mt19937_64& random)
{
    if (random() % 8 != 0)
        return;
    const Long last = lastMovement(files.stock);
    File<CabMov>& walk = files.stock.walk;
    walk.clear();
    walk.rec.NROMOV = 1 + static_cast<Long>(random() % static_cast<std::uint64_t>(last));
    if (walk.get("CabMov01") && walk.rec.DOCCOD == "BV")
        sales::FirstPrint(files.stock, walk.rec.NROMOV, sales::BoletaPrint);
}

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
    std::mt19937_64 random(child.seed);
    for (;;) {
        writer.step(files);
        maybePrint(files, random);
    }
}

TEST(BoletaCrash, TotalsStockLastSalesAndLegalNumbersSurviveAKillAtAnyMoment)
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
        addNumbering("BV", 1, FirstLegalNumber);
        Long nromov = 0;
        for (Long article : sale::Articles)
            stockIn(files.stock, ++nromov, FirstDay, article, 500, 2);
        files.close();
    }
    CrashRounds rounds;
    rounds.rounds = 30;
    rounds.checks.push_back([] { return stockInvariantProblems(testCodes()); });
    rounds.checks.push_back([] { return lastSaleProblems(); });
    // No printed boleta without its own number, no number taken without the boleta that keeps it.
    rounds.checks.push_back([] { return legalNumberProblems("BV", 1, FirstLegalNumber); });
    EXPECT_EQ(runCrashRounds(store.folder(), rounds), std::vector<std::string> {});
}

} // namespace
} // namespace vlm::test
