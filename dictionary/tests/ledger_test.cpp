/*
 * Checks what a payment line counts for in its account's currency, and that adding, changing or
 * removing a line moves the account's PAGOS and SALDO with it. The conversion cases work on lines
 * in memory. The other tests store an account, run each action, then read the account and the
 * lines back through newly opened handles, so results are judged by what the files hold. A test
 * keeps the lineRecord of its add, since later changes and removals find the line by it. The last
 * tests repeat these steps with a failing write, with another station's payments in between and
 * with the store held.
 */
#include "dictionary/engine/write_faults.h"
#include "dictionary/ledger/amortization.h"
#include "dictionary/ledger/ledger.h"
#include "engine_fixture.h"
#include "other_station_writing.h"

#include <functional>
#include <optional>

namespace vlm::test {
namespace {

using ledger::Refusal;

// Builds the line in memory only; a test stores it by handing it to an action or adding it itself.
// A rate left at 0 means the line carries none. The preset AMORTIZA is far above the largest debt
// used here, 500, so taking it over instead of working the amount out would upset the checks.
DCtaCte payment(Long nromov, const char* currency, double paid, double rate = 0)
{
    DCtaCte d;
    d.NROMOV = nromov;
    d.FECHA = 80000;
    d.DOCCOD = "RC";
    d.NUMERO = "0001";
    d.MONCOD = currency;
    d.PAGO = paid;
    d.DOLAR = rate;
    d.AMORTIZA = 12345; // never taken as it comes
    return d;
}

// Dollars paid on a soles account are multiplied by the rate (100.00 at 3.456 gives 345.60), soles
// paid on a dollar account are divided by it (350.00 at 3.5 gives 100.00). The double nearest
// 1.005 lies slightly below it, so rounding the binary value would give 1.00 where 1.01 is
// expected.
TEST(Amortization, ConvertsIntoTheAccountsCurrencyRoundedToTheCent)
{
    // An empty `amount` means the payment cannot be converted. `missingRate` is a separate answer:
    // 20.00 dollars on a dollar account at rate 0 do have an amount, 20.00, and still lack a rate.
    struct Case {
        const char* account;
        DCtaCte paid;
        std::optional<double> amount;
        bool missingRate;
    } const cases[] = {
        // clang-format off
        // the four currency cases at rates 0, 3.5 and 3.456
        { "MN", payment(1, "MN", 350.00, 0), 350.00, false },
        { "MN", payment(1, "MN", 350.00, 3.5), 350.00, false },     // the rate is not used
        { "MN", payment(1, "MN", 350.00, 3.456), 350.00, false },
        { "MN", payment(1, "ME", 100.00, 0), std::nullopt, true },
        { "MN", payment(1, "ME", 100.00, 3.5), 350.00, false },
        { "MN", payment(1, "ME", 100.00, 3.456), 345.60, false },
        { "ME", payment(1, "MN", 350.00, 0), std::nullopt, true },
        { "ME", payment(1, "MN", 350.00, 3.5), 100.00, false },
        { "ME", payment(1, "MN", 345.60, 3.456), 100.00, false },
        { "ME", payment(1, "ME", 20.00, 0), 20.00, true },          // dollars ask for the day's rate
        { "ME", payment(1, "ME", 20.00, 3.5), 20.00, false },
        { "ME", payment(1, "ME", 20.00, 3.456), 20.00, false },
        // half cents, away from zero on the decimal figure
        { "MN", payment(1, "ME", 1.005, 1), 1.01, false },
        { "ME", payment(1, "MN", 0.07, 2), 0.04, false },            // 0.035
        { "MN", payment(1, "ME", -1.005, 1), -1.01, false },
        // the soles code in small letters is soles
        { "mn", payment(1, "MN", 30.00, 3.3), 30.00, false },
        { "MN", payment(1, "mn", 30.00, 0), 30.00, false },
        { "Mn", payment(1, "ME", 10.00, 3.3), 33.00, false },
        { "ME", payment(1, "mN", 33.00, 3.3), 10.00, false },
        { "me", payment(1, "ME", 20.00, 3.3), 20.00, false },
        { "me", payment(1, "Me", 20.00, 0), 20.00, true },
        { "", payment(1, "MN", 33.00, 3.3), 10.00, false },          // a blank code is a foreign one
        { "US", payment(1, "MN", 10.00, 0), std::nullopt, true },
        // clang-format on
    };
    for (const Case& c : cases) {
        const auto amount = ledger::amountInAccountCurrency(c.account, c.paid);
        const std::string name
            = std::string(c.account) + " paid " + c.paid.MONCOD.str() + " at " + std::to_string(c.paid.DOLAR);
        // Has to be fatal: the next step reads both optionals, which is only valid once they are
        // known to be filled or empty together.
        ASSERT_EQ(amount.has_value(), c.amount.has_value()) << name;
        if (amount) {
            EXPECT_DOUBLE_EQ(*amount, *c.amount) << name;
        }
        EXPECT_EQ(ledger::missingRate(c.account, c.paid), c.missingRate) << name;
    }
}

// One account's ledger, worked as the payment forms work it: each action through a handle of its own.
class Ledger : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        nameSharedFiles();
        ASSERT_TRUE(files.open());
    }
    void TearDown() override
    {
        // The countdown is not a member of the fixture, so it is cleared here too, in case a test
        // ends before its own reset.
        failingWriteCountdown() = 0;
        files.close();
        EngineTest::TearDown();
    }

    // SALDO is stored as the plain difference, unrounded, so a debt of 0.30 with 0.1 + 0.2 paid
    // keeps its tiny binary residue. The amount already paid has no payment lines behind it.
    void account(Long nromov, const char* currency, double debt, double paid = 0)
    {
        File<CCtaCte> ccc;
        ASSERT_TRUE(ccc.open());
        ccc.rec.TIPO = "COMPRAS";
        ccc.rec.NROMOV = nromov;
        ccc.rec.MONCOD = currency;
        ccc.rec.DEUDA = debt;
        ccc.rec.PAGOS = paid;
        ccc.rec.SALDO = debt - paid;
        ASSERT_TRUE(ccc.add());
    }
    // Looks the account up by the NROMOV put in the buffer beforehand. The checks are EXPECT
    // because the fatal ASSERT forms need a function returning void; if the lookup fails, the test
    // goes on with whatever the buffer holds.
    static CCtaCte stored(Long nromov)
    {
        File<CCtaCte> ccc;
        EXPECT_TRUE(ccc.open());
        ccc.rec.NROMOV = nromov;
        EXPECT_TRUE(ccc.get("KeyNroMov"));
        return ccc.rec;
    }
    static std::vector<DCtaCte> lines()
    {
        std::vector<DCtaCte> out;
        File<DCtaCte> dcc;
        EXPECT_TRUE(dcc.open());
        dcc.set();
        while (dcc.next())
            out.push_back(dcc.rec);
        return out;
    }
    // `asGiven` is an amortization to take as it stands instead of converting PAGO, so such a line
    // passes without a rate.
    ledger::PaymentResult add(const DCtaCte& line, std::optional<double> asGiven = std::nullopt)
    {
        ledger::LedgerFiles own;
        EXPECT_TRUE(own.open());
        return ledger::addPayment(own, line, asGiven);
    }
    // Changes the stored line at `record` as the form does: read, `edit`, write.
    static ledger::PaymentResult change(std::int64_t record, const std::function<void(DCtaCte&)>& edit)
    {
        ledger::LedgerFiles own;
        File<DCtaCte> line;
        EXPECT_TRUE(own.open() && line.open());
        EXPECT_TRUE(line.get(Position { -1, record, {} }));
        edit(line.rec);
        return ledger::changePayment(own, line);
    }
    static ledger::PaymentResult remove(std::int64_t record)
    {
        ledger::LedgerFiles own;
        File<DCtaCte> line;
        EXPECT_TRUE(own.open() && line.open());
        EXPECT_TRUE(line.get(Position { -1, record, {} }));
        return ledger::removePayment(own, line);
    }
    static void expectBalance(Long nromov, double payments, double balance)
    {
        const CCtaCte a = stored(nromov);
        EXPECT_DOUBLE_EQ(a.PAGOS, payments) << "account " << nromov;
        EXPECT_DOUBLE_EQ(a.SALDO, balance) << "account " << nromov;
    }

    // Stays open from SetUp to TearDown while the actions work through handles of their own.
    ledger::LedgerFiles files;
};

TEST_F(Ledger, APaymentMovesItsAccountByItsAmortizationAndBackWhenUndone)
{
    account(1, "ME", 500);
    const auto added = add(payment(1, "MN", 350.00, 3.5));
    ASSERT_TRUE(added.done()) << added.status.message;
    // 350.00 soles / 3.5 = 100.00 dollars, in place of the 12345 the line came with.
    EXPECT_DOUBLE_EQ(added.line.AMORTIZA, 100.00);
    expectBalance(1, 100, 400);

    const auto changed = change(added.lineRecord, [](DCtaCte& d) { d.PAGO = 691.20, d.DOLAR = 3.456; });
    ASSERT_TRUE(changed.done()) << changed.status.message;
    EXPECT_DOUBLE_EQ(changed.amortization, 100.00); // 200.00 in place of 100.00
    expectBalance(1, 200, 300);
    // The stored line holds its whole new amount, 691.20 / 3.456 = 200.00, while the result above
    // reports only the movement. The removal below depends on this: it takes back 200.00, not
    // 100.00.
    EXPECT_DOUBLE_EQ(lines().at(0).AMORTIZA, 200.00);

    ASSERT_TRUE(remove(added.lineRecord).done());
    expectBalance(1, 0, 500);
    EXPECT_TRUE(lines().empty());
}

TEST_F(Ledger, RefusalsWriteNothing)
{
    // `debt` and `paid` set up account 1. With 500 and 400 the balance is 100.00, so 100.01 is
    // refused and 100.00 accepted. On a settled account the reason is Settled, although 0.01 would
    // also exceed the balance. Dollars on a dollar account are refused without a rate even though
    // their amount is known.
    struct Case {
        const char* name;
        double debt, paid; // the account, in soles unless said
        const char* accountCurrency;
        DCtaCte line;
        Refusal refusal;
    } const cases[] = {
        { "above the balance by a cent", 500, 400, "MN", payment(1, "MN", 100.01), Refusal::Overpayment },
        { "to the balance exactly", 500, 400, "MN", payment(1, "MN", 100.00), Refusal::None },
        { "on a settled account", 500, 500, "MN", payment(1, "MN", 0.01), Refusal::Settled },
        { "settled but for binary residue", 0.30, 0.1 + 0.2, "MN", payment(1, "MN", 0.01), Refusal::Settled },
        { "soles on a dollar account without rate", 500, 0, "ME", payment(1, "MN", 350), Refusal::MissingRate },
        { "dollars on a dollar account without rate", 500, 0, "ME", payment(1, "ME", 35), Refusal::MissingRate },
        { "soles on a soles account without rate", 500, 0, "MN", payment(1, "MN", 35), Refusal::None },
        { "on no account", 500, 0, "MN", payment(2, "MN", 35), Refusal::NoAccount },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one store, so both files are emptied first; otherwise the line count and
        // account 1 would carry over from the case before.
        File<CCtaCte> ccc;
        ASSERT_TRUE(ccc.open());
        ccc.set();
        while (ccc.next())
            ASSERT_TRUE(ccc.remove());
        File<DCtaCte> dcc;
        ASSERT_TRUE(dcc.open());
        dcc.set();
        while (dcc.next())
            ASSERT_TRUE(dcc.remove());
        account(1, c.accountCurrency, c.debt, c.paid);

        const auto result = add(c.line);
        EXPECT_EQ(result.refusal, c.refusal);
        // An accepted payment does write, so it must skip the checks below, which hold for
        // refusals only.
        if (c.refusal == Refusal::None) {
            EXPECT_TRUE(result.done());
            EXPECT_EQ(lines().size(), 1u);
            continue;
        }
        EXPECT_FALSE(result.done());
        EXPECT_TRUE(lines().empty());
        // The expected balance is the same subtraction that account() stored, so the residue case
        // compares equal as well.
        expectBalance(1, c.paid, c.debt - c.paid);
    }
}

// Added as doubles, 0.10 + 0.20 gives 0.30000000000000004, just above the debt of 0.30. A bare
// comparison would refuse the second payment as too much, or leave the account not quite settled.
TEST_F(Ledger, ATenAndATwentyPayAThirty)
{
    account(1, "MN", 0.30);
    ASSERT_TRUE(add(payment(1, "MN", 0.10)).done());
    const auto last = add(payment(1, "MN", 0.20));
    ASSERT_TRUE(last.done()) << "refused " << static_cast<int>(last.refusal);
    EXPECT_TRUE(ledger::settled(stored(1)));
    EXPECT_EQ(add(payment(1, "MN", 0.01)).refusal, Refusal::Settled);
}

TEST_F(Ledger, AChangeIsCheckedAgainstTheDebtWithoutTheLinesOldAmount)
{
    account(1, "MN", 500, 250);
    const auto line = add(payment(1, "MN", 200.00));
    ASSERT_TRUE(line.done());
    expectBalance(1, 450, 50);
    // The line's old 200 is taken off first: 450 - 200 + 300 = 550, above the debt of 500. The
    // change to 250 further down gives exactly 500 and passes.
    EXPECT_EQ(change(line.lineRecord, [](DCtaCte& d) { d.PAGO = 300; }).refusal, Refusal::Overpayment);
    EXPECT_DOUBLE_EQ(lines().at(0).PAGO, 200.00);
    expectBalance(1, 450, 50);
    ASSERT_TRUE(change(line.lineRecord, [](DCtaCte& d) { d.PAGO = 250; }).done());
    expectBalance(1, 500, 0);
    // A line stays with its account: a number typed over it is not taken.
    ASSERT_TRUE(change(line.lineRecord, [](DCtaCte& d) { d.PAGO = 240, d.NROMOV = 7; }).done());
    // The new amount is taken, the typed account number is not: 500 - 250 + 240 = 490 on account
    // 1.
    EXPECT_EQ(lines().at(0).NROMOV, 1);
    expectBalance(1, 490, 10);
}

// A line whose amortization does not follow the rule (a credit note applied in soles to a dollar
// account, a line from the record editors, a settlement line in dollars without rate) leaves with the
// amount it brought, and needs no rate to go.
TEST_F(Ledger, ARemovedLineTakesBackTheAmountItHolds)
{
    account(1, "ME", 500);
    // Soles on a dollar account without a rate would be refused as MissingRate; the amount given
    // as the last argument lets the line in and moves the account by 70.
    const auto note = add(payment(1, "MN", 70.00), 70.00);
    ASSERT_TRUE(note.done());
    expectBalance(1, 70, 430);
    std::int64_t settlementRecord = 0;
    {
        // This line is put straight into the file, past addPayment, so nothing works out its
        // AMORTIZA or moves the account. Both are done by hand: 70 + 30 = 100 paid, 400 left.
        File<DCtaCte> dcc;
        ASSERT_TRUE(dcc.open());
        dcc.rec = payment(1, "ME", 30.00, 0);
        dcc.rec.AMORTIZA = 30.00;
        ASSERT_TRUE(dcc.add());
        settlementRecord = dcc.currentRecord();
        File<CCtaCte> ccc;
        ASSERT_TRUE(ccc.open());
        ccc.rec.NROMOV = 1;
        ASSERT_TRUE(ccc.get("KeyNroMov"));
        ccc.rec.PAGOS = 100, ccc.rec.SALDO = 400;
        ASSERT_TRUE(ccc.put());
    }
    ASSERT_TRUE(remove(note.lineRecord).done());
    expectBalance(1, 30, 470);
    // The same line would be refused for its missing rate if it were added as a payment. Removing
    // it uses the stored 30.00 and converts nothing.
    const auto settlement = remove(settlementRecord);
    EXPECT_TRUE(settlement.done()) << settlement.status.message;
    expectBalance(1, 0, 500);
}

TEST_F(Ledger, ALineWithoutItsAccountCanStillBeRemoved)
{
    File<DCtaCte> dcc;
    ASSERT_TRUE(dcc.open());
    dcc.rec = payment(9, "MN", 30.00);
    ASSERT_TRUE(dcc.add());
    // A change needs the account's debt to check against, so it is refused. The removal that
    // follows has no account to move and goes through.
    EXPECT_EQ(change(dcc.currentRecord(), [](DCtaCte& d) { d.PAGO = 20; }).refusal, Refusal::NoAccount);
    EXPECT_TRUE(remove(dcc.currentRecord()).done());
    EXPECT_TRUE(lines().empty());
}

// Whichever write of an action fails, the line and the account are as they were before it.
TEST_F(Ledger, AFailedWriteLeavesTheLineAndTheAccountAsTheyWere)
{
    account(1, "MN", 500);
    const auto first = add(payment(1, "MN", 100));
    ASSERT_TRUE(first.done());
    using Action = std::function<ledger::PaymentResult()>;
    const std::pair<const char*, Action> actions[] = {
        { "add", [&] { return add(payment(1, "MN", 50)); } },
        { "change", [&] { return change(first.lineRecord, [](DCtaCte& d) { d.PAGO = 150; }); } },
        { "remove", [&] { return remove(first.lineRecord); } },
    };
    // Failing the second write is the harder case, as the first has already gone through and must
    // be undone. All the actions can share one line and the same expected figures because each
    // failure has to put everything back: a change that got through would leave 150 and 350, a
    // removal 0 and 500.
    for (const auto& [name, action] : actions)
        for (int failing : { 1, 2 }) {
            SCOPED_TRACE(std::string(name) + ", write " + std::to_string(failing));
            failingWriteCountdown() = failing;
            const auto result = action();
            failingWriteCountdown() = 0;
            EXPECT_FALSE(result.done());
            EXPECT_FALSE(result.status.message.empty());
            ASSERT_EQ(lines().size(), 1u);
            EXPECT_DOUBLE_EQ(lines().at(0).AMORTIZA, 100);
            expectBalance(1, 100, 400);
        }
}

// The form read the account and its line; another station pays the same account before OK.
TEST_F(Ledger, AnotherStationsPaymentBetweenTheStepsCounts)
{
    account(1, "MN", 100);
    const auto mine = add(payment(1, "MN", 10));
    ASSERT_TRUE(mine.done());

    ledger::LedgerFiles form;
    File<DCtaCte> line;
    ASSERT_TRUE(form.open() && line.open());
    ASSERT_TRUE(line.get(Position { -1, mine.lineRecord, {} }));
    // The form's account buffer now says 10 paid and goes out of date with the next payment.
    // Judged by it, a change to 50 would pass, so the refusal below shows that the stored account
    // is what counts.
    form.ccc.rec.NROMOV = 1;
    ASSERT_TRUE(form.ccc.get("KeyNroMov")); // the form shows 90.00 still to pay

    ASSERT_TRUE(add(payment(1, "MN", 60)).done()); // the other station
    line.rec.PAGO = 50;
    EXPECT_EQ(ledger::changePayment(form, line).refusal, Refusal::Overpayment); // 70 + 50 - 10 > 100
    expectBalance(1, 70, 30);
    // The refused change leaves the handle usable, so the form corrects the amount without reading
    // the line again: 70 - 10 + 40 = 100, exactly the debt.
    line.rec.PAGO = 40;
    ASSERT_TRUE(ledger::changePayment(form, line).done());
    expectBalance(1, 100, 0);

    // The other station changes the line itself: this station's write is refused, nothing moves.
    ASSERT_TRUE(change(mine.lineRecord, [](DCtaCte& d) { d.PAGO = 30; }).done());
    // The form's handle last wrote the line with 40, but the file now holds 30 and the account 100
    // - 40 + 30 = 90. Writing 20 from here would overwrite a change the form has not seen, so the
    // result reports changedByOther and the account stays at 90.
    line.rec.PAGO = 20;
    const auto stale = ledger::changePayment(form, line);
    EXPECT_TRUE(stale.changedByOther);
    expectBalance(1, 90, 10);
}

TEST_F(Ledger, AStoreAnotherStationHoldsRefusesThePaymentWithAReasonAndLosesNothing)
{
    account(1, "MN", 100);
    {
        // The hold lasts only as long as this block. The checks and the second attempt come after
        // it, when the same payment must go through.
        OtherStationWriting other;
        ASSERT_TRUE(other.holdsTheStore());
        const auto result = add(payment(1, "MN", 60));
        EXPECT_FALSE(result.done());
        EXPECT_FALSE(result.status.message.empty());
    }
    expectBalance(1, 0, 100);
    EXPECT_TRUE(lines().empty());
    EXPECT_TRUE(add(payment(1, "MN", 60)).done());
}

} // namespace
} // namespace vlm::test
