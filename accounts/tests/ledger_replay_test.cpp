/*
 * Drives the ledger with a seeded sequence of random steps and holds it against a simple model
 * kept in memory. Each step is tried on the store first; mirror then works out the outcome from
 * the model and applies it there, and differences walks both ledger files to compare balances and
 * lines. The model computes its own refusals and amortizations, so an error in the store's
 * arithmetic shows up instead of being copied. The run ends by checking that enough steps
 * succeeded and enough were refused.
 */
#include "accounts/tests/support/ledger_test_data.h"
#include "accounts/tests/support/random_payment_writer.h"
#include "dictionary/records/cabmov.h"
#include "dictionary/rounding.h"
#include "warehouse/documents/tests/support/stock_test_store.h"

#include <chrono>
#include <cstdlib>
#include <gtest/gtest.h>
#include <map>
#include <numeric>
#include <sstream>

namespace vlm::test {
namespace {

using ledger::Refusal;

// The floors at the end of the test depend on this number: the one for successes scales with it,
// while those for refusals and settlements are fixed, so a much shorter run can miss them.
constexpr int Steps = 2500;

// What the ledger should hold, kept apart from it: each account's debt and currency, and the lines
// that survive with the amortization each was stored with.
class LedgerModel {
public:
    struct Account {
        double debt = 0;
        double total = 0; // its movement's, which generation brings into an unpaid account
        std::string currency;
        std::map<std::int64_t, double> lines; // place, amortization
        // Summed afresh on each call, so replacing or erasing a line needs no second update. The
        // sum is not rounded; callers round it or compare it with sameAmount.
        double paid() const
        {
            return std::accumulate(
                lines.begin(), lines.end(), 0.0, [](double sum, const auto& line) { return sum + line.second; });
        }
    };

    void open(Long nromov, double debt, std::string currency)
    {
        accounts_[nromov] = { debt, debt, std::move(currency), {} };
    }
    // A movement's new total, and the generation of every account of the day after it.
    void regenerate(Long nromov, double total)
    {
        // An account with payments keeps its old debt and only remembers the new total. With a
        // debt of 500, 100 paid and a new total of 700, it still owes on 500; once its lines are
        // gone, the next regeneration of any movement raises the debt to 700.
        accounts_.at(nromov).total = total;
        for (auto& [n, a] : accounts_)
            if (roundCents(a.paid()) == 0)
                a.debt = a.total;
    }

    // What a line of `paid` in `currency` at `rate` does to the account in place of `previous`: the
    // refusal, or none with its amortization.
    Refusal expect(Long nromov, const DCtaCte& line, double previous, bool adding, double& amortization) const
    {
        // The order of these checks matters, because mirror compares the exact refusal: a line
        // that breaks two rules must report the same one as the store.
        const auto found = accounts_.find(nromov);
        if (found == accounts_.end())
            return Refusal::NoAccount;
        const Account& a = found->second;
        if (adding && roundCents(a.debt - a.paid()) == 0)
            return Refusal::Settled;
        const std::string paidIn = line.MONCOD.str();
        // A rate is required as soon as either side is ME, even when both are and nothing needs
        // converting. This also keeps a zero rate out of the division for an ME account.
        if (line.DOLAR == 0 && (a.currency == "ME" || paidIn == "ME"))
            return Refusal::MissingRate;
        // The amortization is in the account's currency. At a rate of 3.5, 10 ME on an MN account
        // amortizes 35.00, and 350 MN on an ME account amortizes 100.00.
        if (paidIn == a.currency)
            amortization = line.PAGO;
        else if (a.currency == "MN")
            amortization = roundCents(line.PAGO * line.DOLAR);
        else
            amortization = roundCents(line.PAGO / line.DOLAR);
        // The replaced line is taken out before the new one is counted: with 350 paid by one line,
        // changing it to 300 gives 350 - 350 + 300 = 300. Both sides are rounded so that a
        // fraction of a cent refuses nothing.
        if (roundCents(a.paid() - previous + amortization) > roundCents(a.debt))
            return Refusal::Overpayment;
        return Refusal::None;
    }

    // What an automatic settlement books on the account: its refusal, or none with the amounts of its
    // lines in order (retention, charges, deposit of the rest), all on what is owed to the cent.
    Refusal expectSettlement(Long nromov, bool retentionAgent, double charges, std::vector<double>& amounts) const
    {
        const auto found = accounts_.find(nromov);
        if (found == accounts_.end())
            return Refusal::NoAccount;
        // With 100.00 owed, a retention agent and charges of 5.00, the lines are 6.00, 5.00 and
        // 89.00. Taking the deposit as the remainder makes the lines add up to the balance
        // whatever the rounding of the 6 percent.
        const double owed = roundCents(found->second.debt - found->second.paid());
        if (owed <= 0)
            return Refusal::Settled;
        double left = owed;
        if (retentionAgent) {
            amounts.push_back(roundCents(owed * 0.06));
            left -= amounts.back();
        }
        if (charges > 0) {
            amounts.push_back(charges);
            left -= charges;
        }
        amounts.push_back(left);
        return Refusal::None;
    }

    const std::map<Long, Account>& accounts() const { return accounts_; }
    Account& at(Long nromov) { return accounts_.at(nromov); }

private:
    std::map<Long, Account> accounts_;
};

// Where the store and the model part: one line per disagreement.
std::vector<std::string> differences(ledger::LedgerFiles& files, const LedgerModel& model)
{
    std::vector<std::string> out;
    std::size_t seen = 0;
    files.ccc.set();
    while (files.ccc.next()) {
        const CCtaCte& a = files.ccc.rec;
        const auto found = model.accounts().find(a.NROMOV);
        if (found == model.accounts().end()) {
            out.push_back("account " + std::to_string(a.NROMOV) + " should not be");
            continue;
        }
        ++seen;
        const double paid = found->second.paid();
        if (!sameAmount(a.DEUDA, found->second.debt) || !sameAmount(a.PAGOS, paid)
            || !sameAmount(a.SALDO, found->second.debt - paid)) {
            std::ostringstream o;
            o << "account " << a.NROMOV << ": store " << a.DEUDA << " - " << a.PAGOS << " = " << a.SALDO << ", model "
              << found->second.debt << " - " << paid;
            out.push_back(o.str());
        }
    }
    // The walk above finds only accounts the model lacks; the count finds those the store lacks.
    if (seen != model.accounts().size())
        out.push_back("accounts missing from the store");
    std::size_t lines = 0;
    files.dcc.set();
    while (files.dcc.next()) {
        ++lines;
        const auto account = model.accounts().find(files.dcc.rec.NROMOV);
        // An unknown account has no line map to search, so a default iterator stands in for the
        // result. The test below checks the account first and never compares that placeholder.
        const auto line = account == model.accounts().end() ? decltype(account->second.lines.end()) {}
                                                            : account->second.lines.find(files.dcc.currentRecord());
        if (account == model.accounts().end() || line == account->second.lines.end())
            out.push_back("line " + std::to_string(files.dcc.currentRecord()) + " should not be");
        else if (!sameAmount(files.dcc.rec.AMORTIZA, line->second))
            out.push_back("line " + std::to_string(files.dcc.currentRecord()) + " amortizes "
                + std::to_string(files.dcc.rec.AMORTIZA) + ", model " + std::to_string(line->second));
    }
    std::size_t modelLines = 0;
    for (const auto& [n, a] : model.accounts())
        modelLines += a.lines.size();
    if (lines != modelLines)
        out.push_back("the store has " + std::to_string(lines) + " lines, the model " + std::to_string(modelLines));
    return out;
}

// Mirrors one step in the model, saying where the store did what the model did not foresee.
std::string mirror(const PaymentStep& s, LedgerModel& model)
{
    // An empty string means agreement. The model is changed only after the outcome of the step has
    // agreed with it.
    switch (s.kind) {
    case PaymentStep::Add:
    case PaymentStep::Change: {
        const bool adding = s.kind == PaymentStep::Add;
        double previous = 0, amortization = 0;
        // With an unknown account previous stays 0 and expect refuses before using it. A known
        // account must already hold the line, or at() throws.
        if (!adding && model.accounts().count(s.nromov))
            previous = model.at(s.nromov).lines.at(s.lineRecord);
        const Refusal expected = model.expect(s.nromov, s.line, previous, adding, amortization);
        if (s.result.refusal != expected)
            return "refusal " + std::to_string(static_cast<int>(s.result.refusal)) + ", model "
                + std::to_string(static_cast<int>(expected));
        if (expected != Refusal::None)
            return {};
        // Both sides may agree that nothing is refused and the write still fail, so this is
        // checked separately.
        if (!s.result.done())
            return "failed: " + s.result.status.message;
        // Inserts an added line or overwrites a changed one. The amount is the model's own, which
        // differences then compares with the stored AMORTIZA.
        model.at(s.nromov).lines[s.lineRecord] = amortization;
        return {};
    }
    case PaymentStep::Remove:
        if (!s.result.done())
            return "failed: " + s.result.status.message;
        model.at(s.nromov).lines.erase(s.lineRecord);
        return {};
    case PaymentStep::Settle: {
        if (s.notSettledAutomatically)
            return s.settledLines.empty() ? "" : "a client that settles nothing this way was settled";
        std::vector<double> amounts;
        const Refusal expected = model.expectSettlement(
            s.nromov, s.client.AGERET == std::string_view("SI"), s.settlement.charges, amounts);
        if (s.result.refusal != expected)
            return "settlement refusal " + std::to_string(static_cast<int>(s.result.refusal)) + ", model "
                + std::to_string(static_cast<int>(expected));
        if (expected != Refusal::None)
            return {};
        if (!s.result.done())
            return "failed: " + s.result.status.message;
        // Lines and amounts are paired by position below, so their counts must match before
        // indexing.
        if (s.settledLines.size() != amounts.size())
            return "settled with " + std::to_string(s.settledLines.size()) + " lines, model "
                + std::to_string(amounts.size());
        for (std::size_t i = 0; i < amounts.size(); ++i)
            model.at(s.nromov).lines[s.settledLines[i]] = amounts[i];
        return {};
    }
    case PaymentStep::Regenerate:
        if (!s.notDone.empty())
            return "generation left undone: " + s.notDone.front();
        model.regenerate(s.nromov, s.total);
        return {};
    case PaymentStep::Nothing:
        break;
    }
    return {};
}

std::vector<std::uint64_t> replaySeeds()
{
    std::vector<std::uint64_t> seeds { 20261214 };
    // The fixed seed makes the usual run repeatable; the variable adds that many seeds taken from
    // the clock. Text that is not a number counts as 0 and adds none.
    if (const char* extra = std::getenv("VELMOR_REPLAY_SEEDS"))
        for (int i = 0, n = std::atoi(extra); i < n; ++i)
            seeds.push_back(
                static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count()) + i);
    return seeds;
}

// Collections, changes, removals of collections and of settlement lines, automatic settlements and
// generations in random order: after every step each account owes its debt less its surviving lines.
TEST(LedgerReplay, EveryAccountIsItsSurvivingLinesAfterEveryStep)
{
    for (const std::uint64_t seed : replaySeeds()) {
        std::cout << "ledger replay seed " << seed << std::endl;
        SCOPED_TRACE("seed " + std::to_string(seed));
        StockTestStore store;
        ASSERT_TRUE(addLedgerMovements());
        LedgerModel model;
        File<CabMov> cab;
        ASSERT_TRUE(cab.open());
        // The model starts with one unpaid account per movement, so the first comparison already
        // expects the store to hold exactly these.
        cab.set("CabMov01");
        while (cab.next())
            model.open(cab.rec.NROMOV, cab.rec.TOTAL, cab.rec.MONCOD.str());
        ledger::LedgerFiles files;
        ASSERT_TRUE(files.open());
        RandomPaymentWriter writer(seed);
        std::map<int, int> outcomes;
        for (int i = 0; i < Steps; ++i) {
            const PaymentStep s = writer.step(files, cab);
            // Key -1 counts the steps that were done, and other keys are refusal numbers. Key -2
            // counts again those settlements that booked lines.
            ++outcomes[s.result.done() ? -1 : static_cast<int>(s.result.refusal)];
            if (s.kind == PaymentStep::Settle && s.result.done() && !s.settledLines.empty())
                ++outcomes[-2];
            const std::string mismatch = mirror(s, model);
            // Stops at the first disagreement, since later steps would be judged by a model that
            // no longer matches the store.
            ASSERT_EQ(mismatch, "") << "step " << i << ": " << s.describe();
            const auto problems = differences(files, model);
            ASSERT_TRUE(problems.empty()) << "step " << i << ": " << s.describe() << "\n" << problems.front();
        }
        // The run went through every kind of refusal, settled accounts and paid many.
        EXPECT_GT(outcomes[-2], 20);
        for (Refusal r : { Refusal::NoAccount, Refusal::Settled, Refusal::MissingRate, Refusal::Overpayment })
            EXPECT_GT(outcomes[static_cast<int>(r)], 5) << "refusal " << static_cast<int>(r);
        // At 2500 steps this asks for more than 833 that were done.
        EXPECT_GT(outcomes[-1], Steps / 3);
        EXPECT_EQ(ledgerInvariantProblems(), std::vector<std::string> {});
    }
}

} // namespace
} // namespace vlm::test
