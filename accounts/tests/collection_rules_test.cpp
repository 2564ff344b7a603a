/*
 * Tests how payments are checked, how an account is settled and how a client is approved for a
 * day. The first half passes records built in memory to checkPayment and compares verdicts and
 * messages, with no store involved. The second half runs settleAccount and approveForDay on a
 * store that is new for each test, through a fixture whose helpers add a client and an account and
 * read back what was written. The account and its lines go through the same ledger files that
 * settleAccount receives, while contacts are reached through separate handles.
 */
#include "accounts/approval.h"
#include "accounts/payment_check.h"
#include "accounts/settlement.h"
#include "dictionary/records/contacto.h"
#include "dictionary/rounding.h"
#include "dictionary/tests/other_station_writing.h"
#include "warehouse/documents/debtor_check.h"
#include "warehouse/documents/tests/support/stock_test_store.h"

#include <gtest/gtest.h>

namespace vlm::test {
namespace {

using accounts::PaymentFault;
using accounts::PaymentKind;

// ---- The checks of OK, shared by the payment and the collection form ----

struct CheckCase {
    const char* name;
    PaymentKind kind;
    const char* accountCurrency;
    double debt, paid;
    const char* currency;
    double payment, rate;
    double previous; // the line's amortization before this change
    bool removing;
    Long deposit, available;
    PaymentFault fault;
    double amortization;
};

constexpr Long Day = toStdDate(2026, 12, 14);
constexpr PaymentKind P = PaymentKind::Payables;
constexpr PaymentKind C = PaymentKind::Collections;

// Amounts are expected in the account's currency: 100 dollars at 3.25 pay 325 soles, and 100 soles
// pay 100 / 3.25 = 30.769, rounded to 30.77 dollars. The last case is refused even with the line's
// earlier 200 given back, since 500 - 450 + 200 = 250 is below 300. In binary, 0.30 - 0.1 comes
// out slightly under 0.2, so a bare comparison would refuse a payment that settles the account
// exactly.
const CheckCase checkCases[] = {
    { "the balance offered", C, "MN", 1000, 400, "MN", 600.00, 0, 0, false, Day, Day + 3, PaymentFault::None, 600 },
    { "a cent above the balance", C, "MN", 1000, 400, "MN", 600.01, 0, 0, false, Day, Day + 3,
        PaymentFault::Overpayment, 600.01 },
    { "250 changed to 350", C, "MN", 1000, 650, "MN", 350, 0, 250, false, Day, Day, PaymentFault::None, 350 },
    { "dollars on soles at 3.250", C, "MN", 1000, 0, "ME", 100, 3.25, 0, false, Day, Day, PaymentFault::None, 325 },
    { "soles on dollars at 3.250", C, "ME", 1000, 0, "MN", 100, 3.25, 0, false, Day, Day, PaymentFault::None, 30.77 },
    { "dollars on dollars without rate", C, "ME", 1000, 0, "ME", 100, 0, 0, false, Day, Day, PaymentFault::MissingRate,
        0 },
    { "soles on dollars without rate", C, "ME", 1000, 0, "MN", 100, 0, 0, false, Day, Day, PaymentFault::MissingRate,
        0 },
    { "soles on soles need no rate", C, "MN", 1000, 0, "MN", 100, 0, 0, false, Day, Day, PaymentFault::None, 100 },
    { "available the day deposited", C, "MN", 1000, 0, "MN", 100, 0, 0, false, Day, Day, PaymentFault::None, 100 },
    { "available a day before deposited", C, "MN", 1000, 0, "MN", 100, 0, 0, false, Day, Day - 1,
        PaymentFault::AvailableBeforeDeposit, 0 },
    { "the dates are asked before the rate", C, "ME", 1000, 0, "ME", 100, 0, 0, false, Day, Day - 1,
        PaymentFault::AvailableBeforeDeposit, 0 },
    { "payments carry no dates", P, "MN", 1000, 0, "MN", 100, 0, 0, false, Day, Day - 1, PaymentFault::None, 100 },
    { "a removal is not held to the debt", C, "MN", 100, 500, "MN", 400, 0, 400, true, Day, Day, PaymentFault::None,
        400 },
    { "a removal still needs the rate", C, "ME", 100, 100, "ME", 100, 0, 100, true, Day, Day, PaymentFault::MissingRate,
        0 },
    { "a removal still needs its dates", C, "MN", 100, 100, "MN", 100, 0, 100, true, Day, Day - 1,
        PaymentFault::AvailableBeforeDeposit, 0 },
    { "tenths and fifths pay 0.30", C, "MN", 0.30, 0.1, "MN", 0.2, 0, 0, false, Day, Day, PaymentFault::None, 0.2 },
    { "payables refuse an overpayment too", P, "MN", 500, 450, "MN", 300, 0, 200, false, 0, 0,
        PaymentFault::Overpayment, 300 },
};

// The order shows where one case breaks two rules: a dollar collection without a rate, available
// the day before its deposit, must report the dates.
TEST(PaymentCheck, OkAsksTheDatesTheRateAndTheDebtInThatOrder)
{
    for (const CheckCase& c : checkCases) {
        SCOPED_TRACE(c.name);
        CCtaCte account;
        account.NROMOV = 1, account.MONCOD = c.accountCurrency, account.DEUDA = c.debt, account.PAGOS = c.paid;
        account.SALDO = c.debt - c.paid;
        DCtaCte line;
        line.NROMOV = 1, line.MONCOD = c.currency, line.PAGO = c.payment, line.DOLAR = c.rate;
        line.FCHDEP = c.deposit, line.FCHDIS = c.available;
        const accounts::PaymentVerdict verdict
            = accounts::checkPayment(accounts::paymentVariant(c.kind), account, line, c.previous, c.removing);
        EXPECT_EQ(verdict.fault, c.fault);
        // An overpayment still reports the amount worked out, such as 600.01 against a balance of
        // 600. For the date and rate faults the table's zero is a filler and is not compared.
        if (c.fault == PaymentFault::None || c.fault == PaymentFault::Overpayment) {
            EXPECT_TRUE(sameAmount(verdict.amortization, c.amortization)) << verdict.amortization;
        }
    }
}

// Texts are compared character by character. The two Settled texts differ by one space before the
// bars, so sharing one string between the forms would fail here.
TEST(PaymentCheck, EachFormWordsItsRefusalsItsOwnWay)
{
    struct Wording {
        PaymentKind kind;
        ledger::Refusal refusal;
        const char* caption;
        const char* text;
    };
    const Wording wordings[] = {
        { P, ledger::Refusal::Settled, "CTA CTE", " EL DOCUMENTO YA SE ENCUENTRA CANCELADO ||" },
        { C, ledger::Refusal::Settled, "CTA CTE CANCELADA", " EL DOCUMENTO YA SE ENCUENTRA CANCELADO  ||" },
        { P, ledger::Refusal::MissingRate, "COMPRA EN DOLARES", " FALTA INGRESAR EL TIPO DE CAMBIO || " },
        { C, ledger::Refusal::MissingRate, "VENTA EN DOLARES", " FALTA INGRESAR EL TIPO DE CAMBIO || " },
        { C, ledger::Refusal::Overpayment, "SALDO DE LA CTA CTE", " EL MONTO AMORTIZADO ES MAYOR AL SALDO ||" },
    };
    for (const Wording& w : wordings) {
        const ledger::RefusalMessage m = accounts::refusalMessage(accounts::paymentVariant(w.kind), w.refusal, 1);
        EXPECT_EQ(m.caption, w.caption);
        EXPECT_EQ(m.text, w.text);
    }
    const ledger::RefusalMessage dates
        = accounts::faultMessage(accounts::paymentVariant(C), PaymentFault::AvailableBeforeDeposit);
    EXPECT_EQ(dates.caption, "FECHA DE DISPONIBILIDAD");
    EXPECT_EQ(dates.text, " LA FECHA DE DISPONIBILIDAD NO ES CORRECTA || ");
}

// ---- Automatic settlement and approval, on the store ----

constexpr Long Client = 7;
constexpr Long Account = 31;

// One client and its account on a fresh store; each settlement case takes a client and an account of
// its own.
class Collections : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(files.open()); }

    // A failed ASSERT leaves this helper but not the test that called it, so the test goes on and
    // its later checks run without the client.
    static void addClient(const char* retention, const char* factoring, Long code = Client)
    {
        File<Contacto> con;
        ASSERT_TRUE(con.open());
        con.rec.CONCOD = code, con.rec.CONTIPO = "CLIENTE", con.rec.CONRAZ = "MINERA ANDINA " + std::to_string(code);
        con.rec.AGERET = retention, con.rec.FACTORING = factoring;
        ASSERT_TRUE(con.add());
    }
    static Contacto client(Long code = Client)
    {
        File<Contacto> con;
        con.open();
        con.rec.CONCOD = code;
        con.get("Contac01");
        return con.rec;
    }
    // The buffer is cleared first because files.ccc is shared with account() and settleAccount;
    // values left from another account, such as its PAGOS, would otherwise be stored in this one.
    void addAccount(double debt, const char* currency = "MN", Long nromov = Account, Long code = Client)
    {
        files.ccc.clear();
        files.ccc.rec.TIPO = "VENTAS", files.ccc.rec.NROMOV = nromov, files.ccc.rec.CONCOD = code;
        files.ccc.rec.MONCOD = currency, files.ccc.rec.DEUDA = debt, files.ccc.rec.SALDO = debt;
        ASSERT_TRUE(files.ccc.add());
    }
    CCtaCte account(Long nromov = Account)
    {
        files.ccc.clear();
        files.ccc.rec.NROMOV = nromov;
        files.ccc.get("KeyNroMov");
        return files.ccc.rec;
    }
    // Returns the account's lines in key order, or an empty vector if it has none. The position is
    // set before the first match because the loop advances before it reads. It stops at the end of
    // the file or at another account's line: asked for 80, it ends on meeting 90.
    std::vector<DCtaCte> lines(Long nromov = Account)
    {
        std::vector<DCtaCte> out;
        files.dcc.clear();
        files.dcc.rec.NROMOV = nromov;
        files.dcc.setAtPrefix("KeyNroMov", 1, PrefixEdge::BeforeFirst);
        while (files.dcc.next() && files.dcc.rec.NROMOV == nromov)
            out.push_back(files.dcc.rec);
        return out;
    }

    // Declared before the files because members are built in this order and destroyed in reverse,
    // so the store exists before the ledger files and outlives them.
    StockTestStore store;
    ledger::LedgerFiles files;
};

struct SettlementCase {
    const char* name;
    const char* retention;
    const char* factoring;
    const char* currency;
    double debt;
    double collected; // a credit note applied before the settlement
    double charges;
    std::vector<std::pair<std::string, double>> booked; // after what was collected, in order
};

// The retention is 6 percent of what is still owed, not of the original debt: after a note of 180
// on 1180 it is 60, taken on 1000. EF takes the remainder, as in 1180 - 70.80 - 12.50 = 1096.70,
// and is booked even when negative, so that 150 - 50 still adds up to the 100 owed. Without
// charges there is no GF line.
const SettlementCase settlementCases[] = {
    { "retention agent with charges", "SI", "NO", "MN", 1180, 0, 12.50,
        { { "RE", 70.80 }, { "GF", 12.50 }, { "EF", 1096.70 } } },
    { "factoring only, no charges", "NO", "SI", "MN", 1180, 0, 0, { { "EF", 1180 } } },
    { "the retention rounded to the cent", "SI", "SI", "MN", 100.05, 0, 0, { { "RE", 6.00 }, { "EF", 94.05 } } },
    { "charges above the balance", "NO", "SI", "MN", 100, 0, 150, { { "GF", 150 }, { "EF", -50 } } },
    { "on top of a credit note", "SI", "NO", "MN", 1180, 180, 0, { { "NC", 180 }, { "RE", 60 }, { "EF", 940 } } },
    { "a dollar account", "SI", "NO", "ME", 500, 0, 0, { { "RE", 30 }, { "EF", 470 } } },
};

TEST_F(Collections, ASettlementBooksRetentionChargesAndDepositAndLeavesNothingOwed)
{
    Long code = Client;
    for (const SettlementCase& c : settlementCases) {
        SCOPED_TRACE(c.name);
        ++code;
        // The store lasts for the whole test, so numbers must not repeat between cases: clients 8,
        // 9, 10 get accounts 80, 90, 100, and so on.
        const Long nromov = code * 10;
        addClient(c.retention, c.factoring, code);
        addAccount(c.debt, c.currency, nromov, code);
        if (c.collected) {
            DCtaCte note;
            note.NROMOV = nromov, note.DOCCOD = "NC", note.MONCOD = "MN", note.PAGO = c.collected;
            ASSERT_TRUE(ledger::addPayment(files, note, c.collected).done());
        }
        const accounts::SettlementData data { Day, 4521, 3, c.charges };
        const accounts::SettlementResult result = accounts::settleAccount(files, nromov, client(code), data);
        ASSERT_TRUE(result.done()) << result.booked.status.message;
        const std::vector<DCtaCte> stored = lines(nromov);
        // Fatal because the loop indexes booked by position in stored; a longer stored list would
        // read past its end.
        ASSERT_EQ(stored.size(), c.booked.size());
        for (std::size_t i = 0; i < stored.size(); ++i) {
            EXPECT_EQ(stored[i].DOCCOD.str(), c.booked[i].first);
            EXPECT_TRUE(sameAmount(stored[i].AMORTIZA, c.booked[i].second)) << stored[i].AMORTIZA;
            if (stored[i].DOCCOD == std::string_view("NC"))
                continue;
            EXPECT_EQ(stored[i].PAGO, stored[i].AMORTIZA);
            EXPECT_EQ(stored[i].MONCOD.str(), c.currency);
            // No rate is booked even on the dollar account, whose lines are in its own currency.
            // The payment check follows another rule: its table expects MissingRate for a dollar
            // line on a dollar account without one.
            EXPECT_EQ(stored[i].DOLAR, 0.0);
            EXPECT_EQ(stored[i].FECHA, Day);
            EXPECT_EQ(stored[i].FCHDEP, Day);
            EXPECT_EQ(stored[i].FCHDIS, Day);
            EXPECT_EQ(stored[i].NROCJA, 4521);
            EXPECT_EQ(stored[i].CODBAN, 3);
            EXPECT_EQ(stored[i].NUMERO.str(), "");
        }
        EXPECT_EQ(stored.back().OBSERVACION.str(), "DEPOSITO EN CUENTA - AUTOMATIZADO");
        EXPECT_TRUE(sameAmount(account(nromov).PAGOS, c.debt));
        EXPECT_TRUE(sameAmount(account(nromov).SALDO, 0));
    }
}

// The steps build on one account, so their order matters: a client that does not qualify, a store
// held by another station, a success, a repeat, and the wrong client.
TEST_F(Collections, ASettlementThatMayNotOrCannotBeDoneWritesNothing)
{
    addClient("NO", "NO");
    addAccount(1180);
    const accounts::SettlementData data { Day, 1, 1, 10 };
    EXPECT_TRUE(accounts::settleAccount(files, Account, client(), data).notSettledAutomatically);
    EXPECT_TRUE(lines().empty());

    File<Contacto> con;
    ASSERT_TRUE(con.open());
    con.rec.CONCOD = Client;
    ASSERT_TRUE(con.get("Contac01"));
    con.rec.AGERET = "SI";
    ASSERT_TRUE(con.put());
    {
        // Holds the store until the closing brace; the block has to end before the settlement
        // below, which must succeed with the same data.
        OtherStationWriting other;
        ASSERT_TRUE(other.holdsTheStore());
        const accounts::SettlementResult blocked = accounts::settleAccount(files, Account, client(), data);
        EXPECT_FALSE(blocked.done());
    }
    EXPECT_TRUE(lines().empty());
    EXPECT_EQ(account().PAGOS, 0.0);

    ASSERT_TRUE(accounts::settleAccount(files, Account, client(), data).done());
    const std::size_t booked = lines().size();
    const accounts::SettlementResult again = accounts::settleAccount(files, Account, client(), data);
    EXPECT_EQ(again.booked.refusal, ledger::Refusal::Settled);
    EXPECT_EQ(lines().size(), booked);
    EXPECT_TRUE(sameAmount(account().SALDO, 0));

    Contacto stranger = client();
    // Changed in memory only. The account is already settled, yet the expected answer is
    // NoAccount, so a client mismatch takes precedence over Settled.
    stranger.CONCOD = Client + 1;
    EXPECT_EQ(accounts::settleAccount(files, Account, stranger, data).booked.refusal, ledger::Refusal::NoAccount);
}

TEST_F(Collections, ApprovalWritesTheDayOnlyAndLetsTheDebtorThrough)
{
    addClient("NO", "NO");
    File<Contacto> elsewhere; // another station edits the contact after this one read it
    ASSERT_TRUE(elsewhere.open());
    elsewhere.rec.CONCOD = Client;
    ASSERT_TRUE(elsewhere.get("Contac01"));
    elsewhere.rec.CONRAZ = "MINERA ANDINA SAC";
    ASSERT_TRUE(elsewhere.put());

    // The name stored through the other handle must survive, so approval may not write back a
    // contact held from before that change.
    ASSERT_TRUE(accounts::approveForDay(Client, Day));
    const Contacto approved = client();
    EXPECT_EQ(approved.FECHA_CREACION, Day);
    EXPECT_EQ(approved.CONRAZ.str(), "MINERA ANDINA SAC");
    ASSERT_TRUE(accounts::approveForDay(Client, Day));
    EXPECT_EQ(client().FECHA_CREACION, Day);

    // An unknown client counts as success, and the count of one record shows that no contact was
    // added for it.
    EXPECT_TRUE(accounts::approveForDay(Client + 1, Day));
    File<Contacto> all;
    ASSERT_TRUE(all.open());
    EXPECT_EQ(all.records(), std::int64_t { 1 });

    CCtaCte overdue;
    overdue.TIPO = "VENTAS", overdue.CONCOD = Client, overdue.FCHVEN = Day - 30, overdue.DEUDA = 500;
    overdue.SALDO = 500;
    const CCtaCte accountsOwed[] = { overdue };
    // Both calls see the same debt, 30 days overdue, so the last argument alone decides: an
    // approval dated Day lets the debtor through, and one from the day before does not.
    EXPECT_FALSE(warehouse::checkDebtor(accountsOwed, Client, Day, Day, approved.FECHA_CREACION).stops());
    EXPECT_TRUE(warehouse::checkDebtor(accountsOwed, Client, Day, Day, Day - 1).stops());
}

} // namespace
} // namespace vlm::test
