// Cash work killed at any moment never leaves a movement without its postings, and two stations
// posting to one row at once both count.

#include "cash/daily_balances.h"
#include "cash/tests/support/random_cash_writer.h"
#include "warehouse/documents/tests/support/crash_harness.h"
#include "warehouse/documents/tests/support/stock_test_store.h"

#include <gtest/gtest.h>

namespace vlm::test {
namespace {

constexpr StdDate CrashFirstDay = toStdDate(2026, 6, 1);

// The day the store's latest balance row stands at: a child goes on from where the last one was
// killed, as the calendar does.
StdDate latestDay()
{
    File<SaldoCja> balances;
    if (!balances.open())
        return CrashFirstDay;
    StdDate latest = CrashFirstDay;
    balances.set();
    while (balances.next())
        latest = std::max<StdDate>(latest, balances.rec.FECHA);
    return latest;
}

[[noreturn]] void writeCashUntilKilled(const CrashChild& child)
{
    StockTestStore store(child.store);
    cash::MovementFiles files;
    if (Status s = files.open(); !s)
        child.giveUp("the cash files do not open: " + s.message);
    RandomCashWriter writer(child.seed, latestDay(), 15);
    child.ready();
    for (;;)
        writer.step(files);
}

TEST(CashCrash, NoMovementIsEverLeftWithoutItsPostings)
{
    if (auto child = crashChild())
        writeCashUntilKilled(*child);

    StockTestStore store;
    CrashRounds rounds;
    rounds.rounds = 30;
    rounds.checks.push_back([] { return cashInvariantProblems(); });
    EXPECT_EQ(runCrashRounds(store.folder(), rounds), std::vector<std::string> {});
}

constexpr int PostingsPerStation = 500;
constexpr StdDate RaceDay = toStdDate(2026, 7, 1);

Real stationAmount(std::uint64_t station)
{
    return station == 0 ? 1.25 : 2.5; // exact in binary: the sum is exact too
}

TEST(CashCrash, TwoStationsPostingToOneRowAtOnceBothCount)
{
    if (auto child = crashChild()) {
        StockTestStore store(child->store);
        File<SaldoCja> balances;
        if (!balances.open())
            std::_Exit(2);
        for (int i = 0; i < PostingsPerStation; ++i)
            if (!cash::postDayBalance(balances, 1, "SOLES", "INGRESO", stationAmount(child->seed), RaceDay))
                std::_Exit(3);
        std::_Exit(0);
    }
    StockTestStore store;
    ASSERT_EQ(runChildrenToTheEnd(store.folder(), 2), std::vector<std::string> {});
    File<SaldoCja> balances;
    ASSERT_TRUE(balances.open());
    balances.rec.CODIGO_CAJA = 1;
    balances.rec.FECHA = RaceDay;
    ASSERT_TRUE(balances.get("KeyCaja_Fecha"));
    EXPECT_EQ(balances.rec.SALDO_ACTUAL_SOLES, PostingsPerStation * (stationAmount(0) + stationAmount(1)));
    EXPECT_EQ(balances.records(), 1);
}

} // namespace
} // namespace vlm::test
