// The daily balance rows of the cash boxes and the movement rules, on either store.

#include "cash/daily_balances.h"
#include "cash/movement_rules.h"
#include "cash/tests/cash_fixture.h"

#include <gtest/gtest.h>
#include <optional>
#include <vector>

namespace vlm::test {
namespace {

using namespace cash;

class CashBalances : public CashStore { };

TEST_F(CashBalances, TheDaysRowOpensAtTheBoxsLatestEarlierRow)
{
    struct Case {
        const char* what;
        std::vector<SaldoCja> existing;
        SaldoCja expected; // box 2, Today
    };
    const SaldoCja atZero { .CODIGO_CAJA = 2, .FECHA = Today };
    const std::vector<Case> cases {
        { "no earlier row", {}, atZero },
        { "latest row three days old, an older one before it",
            { { 2, Today - 7, 1, 1, 2, 2 }, { 2, Today - 3, 0, 150.25, 0, -20.5 } },
            { 2, Today, 150.25, 150.25, -20.5, -20.5 } },
        { "only lower boxes have rows", { { 1, Today - 1, 0, 900, 0, 90 } }, atZero },
        { "a higher box's row is no carry", { { 3, Today - 1, 0, 900, 0, 90 } }, atZero },
        { "a row dated after today (clock set back) is no carry",
            { { 2, Today + 2, 0, 777, 0, 77 }, { 2, Today - 1, 0, 40, 0, 4 } }, { 2, Today, 40, 40, 4, 4 } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        startAfresh();
        for (const SaldoCja& row : c.existing)
            addRecord(row);
        File<SaldoCja> balances;
        ASSERT_TRUE(balances.open());
        ASSERT_TRUE(ensureDayBalance(balances, 2, Today));
        EXPECT_EQ(balanceRow(2, Today), c.expected);
        for (const SaldoCja& row : c.existing)
            EXPECT_EQ(balanceRow(row.CODIGO_CAJA, row.FECHA), row) << "an existing row changed";
        // A second call finds the row and writes nothing.
        ASSERT_TRUE(ensureDayBalance(balances, 2, Today));
        EXPECT_EQ(rowCount(), static_cast<std::int64_t>(c.existing.size()) + 1);
    }
}

TEST_F(CashBalances, APostingMovesOneRunningBalanceByTheExactWords)
{
    struct Case {
        const char* currency;
        const char* kind;
        Real amount;
        Real soles, dollars; // running after, from 100 and 10
    };
    const std::vector<Case> cases {
        { "SOLES", "INGRESO", 50, 150, 10 }, { "SOLES", "EGRESO", 50, 50, 10 }, { "DOLARES", "EGRESO", 20, 100, -10 },
        { "DOLARES", "INGRESO", 0.005, 100, 10.005 }, // no rounding
        { "Soles", "INGRESO", 5, 100, 15 }, // another case is another currency: dollars
        { "SOLES", "ingreso", 5, 95, 10 }, // and another kind: it subtracts
        { "SOLES", "", 0, 100, 10 }, // a movement saved with both amounts 0
        { "SOLES   ", "INGRESO   ", 1, 101, 10 }, // trailing blanks do not count
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.currency) + "/" + c.kind);
        startAfresh();
        addBalanceRow(1, Today - 1, 100, 10);
        File<SaldoCja> balances;
        ASSERT_TRUE(balances.open());
        ASSERT_TRUE(postDayBalance(balances, 1, c.currency, c.kind, c.amount, Today));
        const SaldoCja row = balanceRow(1, Today);
        EXPECT_EQ(row.SALDO_ANTERIOR_SOLES, 100);
        EXPECT_EQ(row.SALDO_ANTERIOR_DOLARES, 10);
        EXPECT_DOUBLE_EQ(row.SALDO_ACTUAL_SOLES, c.soles);
        EXPECT_DOUBLE_EQ(row.SALDO_ACTUAL_DOLARES, c.dollars);
        EXPECT_EQ(balanceRow(1, Today - 1).SALDO_ACTUAL_SOLES, 100) << "only today's row moves";
    }
}

TEST_F(CashBalances, AConsultationMakesTheRowAndReadsTheCurrencysRunningBalance)
{
    addBalanceRow(4, Today - 2, 300, 30);
    File<SaldoCja> balances;
    ASSERT_TRUE(balances.open());
    EXPECT_EQ(dayBalance(balances, 4, "DOLARES", Today), std::optional<Real>(30));
    EXPECT_EQ(dayBalance(balances, 4, "SOLES", Today), std::optional<Real>(300));
    EXPECT_EQ(dayBalance(balances, 5, "SOLES", Today), std::optional<Real>(0));
    EXPECT_EQ(rowCount(), 3);
}

TEST(CashMovementRules, TheAccountTypeDecidesWhichAmountsTheFormTakes)
{
    struct Case {
        const char* type;
        AmountEntries expected;
    };
    const std::vector<Case> cases {
        { "PRINCIPAL", { true, std::nullopt, std::nullopt, AmountFocus::AccountCode } },
        { "INGRESO", { false, true, false, AmountFocus::Income } },
        { "EGRESO  ", { false, false, true, AmountFocus::Expense } },
        { "DUAL", { false, true, true, AmountFocus::Income } },
        { "dual", {} }, // exact words only: the entries stay as they are
        { "", {} },
    };
    for (const Case& c : cases)
        EXPECT_EQ(amountEntriesFor(c.type), c.expected) << c.type;
}

TEST(CashMovementRules, AnAcceptedAmountAboveZeroEmptiesTheOther)
{
    Movimien m { .MONTO_INGRESO = 40, .MONTO_EGRESO = 30 };
    keepOneAmount(m, AmountSide::Expense);
    EXPECT_EQ(m.MONTO_INGRESO, 0);
    EXPECT_EQ(m.MONTO_EGRESO, 30);
    m.MONTO_INGRESO = 40;
    keepOneAmount(m, AmountSide::Income);
    EXPECT_EQ(m.MONTO_EGRESO, 0);
    m.MONTO_INGRESO = 0;
    m.MONTO_EGRESO = 12;
    keepOneAmount(m, AmountSide::Income); // an income of 0 empties nothing
    EXPECT_EQ(m.MONTO_EGRESO, 12);
}

TEST(CashMovementRules, SavingDerivesKindRateSolesAndDayEveryTime)
{
    struct Case {
        const char* what;
        Movimien before;
        Real rate;
        const char* kind;
        Real soles;
    };
    const std::vector<Case> cases {
        { "dollar income", { .MONEDA = "DOLARES", .MONTO_INGRESO = 100 }, 3.2456, "INGRESO", 324.56 },
        { "dollar expense rounded half away", { .MONEDA = "DOLARES", .MONTO_EGRESO = 10.05 }, 3.5, "EGRESO", 35.18 },
        { "soles keep their amount and still copy the rate", { .MONEDA = "SOLES", .MONTO_INGRESO = 100 }, 3.2456,
            "INGRESO", 100 },
        { "both 0 on a new movement: blank kind, 0 soles", { .MONEDA = "SOLES" }, 3.2, "", 0 },
        { "an income brought to 0 keeps its kind but not its soles",
            { .MONEDA = "SOLES", .TIPO_MOVIMIENTO = "INGRESO", .MONTO_SOLES = 100 }, 3.2, "INGRESO", 0 },
        { "both above 0: the expense decides, as the order of the rule has it",
            { .MONEDA = "DOLARES", .MONTO_INGRESO = 5, .MONTO_EGRESO = 2 }, 3, "EGRESO", 6 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Movimien m = c.before;
        m.FECHA_PROCESO = Today - 3;
        deriveAtSave(m, c.rate, Today);
        EXPECT_EQ(m.TIPO_MOVIMIENTO, c.kind);
        EXPECT_EQ(m.TIPO_CAMBIO, c.rate);
        EXPECT_DOUBLE_EQ(m.MONTO_SOLES, c.soles);
        EXPECT_EQ(m.FECHA_PROCESO, Today);
    }
}

TEST(CashMovementRules, ADollarMovementNeedsTheDaysRate)
{
    EXPECT_EQ(refusalToSave({ .MONEDA = "DOLARES", .FECHA = Today, .MONTO_INGRESO = 1 }, "DUAL", 0),
        std::string(NoDollarRateMessage));
    EXPECT_EQ(refusalToSave({ .MONEDA = "DOLARES", .FECHA = Today, .MONTO_INGRESO = 1 }, "DUAL", -1),
        std::string(NoDollarRateMessage));
    EXPECT_EQ(refusalToSave({ .MONEDA = "DOLARES", .FECHA = Today, .MONTO_INGRESO = 1 }, "DUAL", 3.3), std::nullopt);
    EXPECT_EQ(refusalToSave({ .MONEDA = "SOLES", .FECHA = Today, .MONTO_INGRESO = 1 }, "DUAL", 0), std::nullopt);
    // A blanked date (day 0) and an empty amount are refused before the rate is asked for.
    EXPECT_EQ(refusalToSave({ .MONEDA = "DOLARES", .MONTO_INGRESO = 1 }, "DUAL", 0), std::string(NoDateMessage));
    EXPECT_EQ(refusalToSave({ .MONEDA = "DOLARES", .FECHA = Today }, "DUAL", 0), std::string(NoAmountMessage));
}

// An income account takes income only and an expense account expenses only, whatever an entry the
// form disabled still held; a newly chosen account empties the amount it does not take.
TEST(CashMovementRules, AnAccountTakesOnlyTheAmountsOfItsType)
{
    struct Case {
        const char* type;
        Real income, expense;
        std::optional<std::string_view> refusal;
        Real incomeKept, expenseKept; // after the account is newly chosen
    };
    const std::vector<Case> cases {
        { "INGRESO", 0, 30, IncomeOnlyMessage, 0, 0 }, // a dual expense moved to an income account
        { "INGRESO   ", 40, 0, std::nullopt, 40, 0 },
        { "INGRESO", 0, 0, NoAmountMessage, 0, 0 }, // a refused amount left 0.00: nothing to save
        { "DUAL", -5, 0, NoAmountMessage, -5, 0 }, // as an older version may have stored it
        { "EGRESO", 25.5, 0, ExpenseOnlyMessage, 0, 0 }, { "EGRESO", 0, 25.5, std::nullopt, 0, 25.5 },
        { "DUAL", 0, 30, std::nullopt, 0, 30 },
        { "DUAL", 40, 30, std::nullopt, 40, 30 }, // as an older version may have stored it
        { "PRINCIPAL", 40, 30, std::nullopt, 40, 30 }, // refused as a summary account, not here
        { "ingreso", 0, 30, std::nullopt, 0, 30 }, // exact words only
        { "", 40, 30, std::nullopt, 40, 30 }, // an account that cannot be read
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " " + std::to_string(c.income) + "/" + std::to_string(c.expense));
        Movimien m { .MONEDA = "SOLES", .FECHA = Today, .MONTO_INGRESO = c.income, .MONTO_EGRESO = c.expense };
        const auto refusal = refusalToSave(m, c.type, 3.5);
        EXPECT_EQ(refusal, c.refusal ? std::optional<std::string>(*c.refusal) : std::nullopt);
        emptyDisabledAmounts(m, amountEntriesFor(c.type));
        EXPECT_EQ(m.MONTO_INGRESO, c.incomeKept);
        EXPECT_EQ(m.MONTO_EGRESO, c.expenseKept);
        const auto left = refusalToSave(m, c.type, 3.5);
        EXPECT_TRUE(!left || left == NoAmountMessage) << "what the choice leaves is taken, or is no amount at all";
    }
    // Both wrong at once (an income account, a dollar expense, no rate): the account's rule speaks first.
    EXPECT_EQ(refusalToSave({ .MONEDA = "DOLARES", .MONTO_EGRESO = 1 }, "INGRESO", 0), std::string(IncomeOnlyMessage));
}

TEST(CashMovementRules, EachRequestPostsItsTableOfPostings)
{
    const Movimien income100 { .MONTO_INGRESO = 100, .TIPO_MOVIMIENTO = "INGRESO" };
    const Movimien expense30 { .MONTO_EGRESO = 30, .TIPO_MOVIMIENTO = "EGRESO" };
    const Movimien income40 { .MONTO_INGRESO = 40, .TIPO_MOVIMIENTO = "INGRESO" };
    const Movimien income0 { .TIPO_MOVIMIENTO = "INGRESO" };
    const Movimien blank {};
    const Movimien soles100 { .CODIGO_CAJA = 1, .MONEDA = "SOLES", .MONTO_INGRESO = 100, .TIPO_MOVIMIENTO = "INGRESO" };
    const Movimien dollars50 {
        .CODIGO_CAJA = 1, .MONEDA = "DOLARES", .MONTO_INGRESO = 50, .TIPO_MOVIMIENTO = "INGRESO"
    };
    const Movimien box12Expense {
        .CODIGO_CAJA = 12, .MONEDA = "SOLES", .MONTO_EGRESO = 30, .TIPO_MOVIMIENTO = "EGRESO"
    };
    using P = std::vector<Posting>;
    struct Case {
        MovementRequest request;
        Movimien before, after;
        P postings;
    };
    const std::vector<Case> cases {
        { MovementRequest::Insert, blank, income100, { { 0, "", "INGRESO", 100 } } },
        { MovementRequest::Insert, blank, blank, { { 0, "", "", 0 } } },
        { MovementRequest::Delete, income100, blank, { { 0, "", "EGRESO", 100 } } },
        { MovementRequest::Delete, expense30, blank, { { 0, "", "INGRESO", 30 } } },
        { MovementRequest::Change, expense30, income40, { { 0, "", "INGRESO", 30 }, { 0, "", "INGRESO", 40 } } },
        { MovementRequest::Change, income100, income0, { { 0, "", "EGRESO", 100 }, { 0, "", "INGRESO", 0 } } },
        // Each posting goes to its own movement's box and currency: a change into another currency or
        // box takes the old amount out of the old balance.
        { MovementRequest::Insert, blank, box12Expense, { { 12, "SOLES", "EGRESO", 30 } } },
        { MovementRequest::Delete, dollars50, blank, { { 1, "DOLARES", "EGRESO", 50 } } },
        { MovementRequest::Change, soles100, dollars50,
            { { 1, "SOLES", "EGRESO", 100 }, { 1, "DOLARES", "INGRESO", 50 } } },
        { MovementRequest::Change, soles100, box12Expense,
            { { 1, "SOLES", "EGRESO", 100 }, { 12, "SOLES", "EGRESO", 30 } } },
    };
    for (std::size_t i = 0; i < cases.size(); ++i)
        EXPECT_EQ(postingsOf(cases[i].request, cases[i].before, cases[i].after), cases[i].postings) << "case " << i;
}

} // namespace
} // namespace vlm::test
