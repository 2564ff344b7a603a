/*
 * Runs a child process that keeps changing the ledger while the parent puts it through 25 crash
 * rounds, and expects no ledger invariant to be broken, either in the rounds' own check or in the
 * one made after them.
 */
#include "accounts/tests/support/ledger_test_data.h"
#include "accounts/tests/support/random_payment_writer.h"
#include "warehouse/documents/tests/support/crash_harness.h"
#include "warehouse/documents/tests/support/stock_test_store.h"

#include <cstdlib>
#include <gtest/gtest.h>

namespace vlm::test {
namespace {

// The child: random payments, changes, removals and generations until it is killed.
[[noreturn]] void payUntilKilled(const CrashChild& child)
{
    StockTestStore store(child.store);
    ledger::LedgerFiles files;
    File<CabMov> cab;
    if (!files.open() || !cab.open())
        std::_Exit(2);
    child.ready();
    RandomPaymentWriter writer(child.seed);
    for (;;)
        writer.step(files, cab);
}

TEST(LedgerCrash, EveryLineAndItsAccountSurviveAKillTogetherOrNotAtAll)
{
    // The child runs this same test body, so this branch must come first: payUntilKilled never
    // returns, which keeps the child out of the parent's setup.
    if (auto child = crashChild())
        payUntilKilled(*child);

    StockTestStore store;
    ASSERT_TRUE(addLedgerMovements());
    CrashRounds rounds;
    rounds.rounds = 25;
    rounds.checks.push_back([] { return ledgerInvariantProblems(); });
    EXPECT_EQ(runCrashRounds(store.folder(), rounds), std::vector<std::string> {});
    EXPECT_EQ(ledgerInvariantProblems(), std::vector<std::string> {});
}

} // namespace
} // namespace vlm::test
