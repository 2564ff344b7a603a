/*
 * Checks which accounts make a client a debtor, which of them is shown, and which are read from
 * the file. The first two tests give checkDebtor accounts built in memory by account(), with fixed
 * dates for the document and for today. The last one stores accounts in a test store and reads
 * them back through accountsDueFrom.
 */
#include "dictionary/std_date.h"
#include "warehouse/documents/debtor_check.h"
#include "warehouse/documents/tests/support/stock_test_store.h"

#include <gtest/gtest.h>

namespace vlm::test {
namespace {

constexpr Long Client = 31;
constexpr StdDate DocDay = toStdDate(2024, 6, 10);
constexpr StdDate Today = toStdDate(2024, 6, 12);

// The account is dated 30 days before it falls due, so the due date alone fixes both dates that
// the message shows.
CCtaCte account(StdDate due, Real saldo, const char* tipo = "VENTAS", Long contact = Client)
{
    CCtaCte a;
    a.TIPO = tipo;
    a.CONCOD = contact;
    a.FECHA = due - 30;
    a.DOCCOD = "FA";
    a.SERIE = 1;
    a.NUMERO = 4521;
    a.MONCOD = "MN";
    a.SALDO = saldo;
    a.FCHVEN = due;
    return a;
}

using Outcome = warehouse::DebtorCheck::Outcome;

// An account stops a client's document when it is a receivable due before the document's date with
// more than 1.00 to pay; a client created today sees it and goes on.
TEST(DebtorCheck, OnlyOverdueReceivablesAboveOneStopAClient)
{
    // Each row changes one condition around the limits. 1.004 is above 1.00 as it stands but not
    // at two decimals, so it goes on. Today is two days after DocDay, which tells a client created
    // today from one created on the document's date.
    const struct {
        const char* name;
        CCtaCte account;
        StdDate created;
        Outcome outcome;
    } cases[] = {
        { "1.01 due the day before", account(DocDay - 1, 1.01), 0, Outcome::Debt },
        { "1.00 due the day before", account(DocDay - 1, 1.00), 0, Outcome::GoOn },
        { "a cent more once rounded", account(DocDay - 1, 1.004), 0, Outcome::GoOn },
        { "due on the document's date", account(DocDay, 500), 0, Outcome::GoOn },
        { "due before 2003", account(toStdDate(2002, 12, 31), 500), 0, Outcome::GoOn },
        { "due on the first day of 2003", account(toStdDate(2003, 1, 1), 500), 0, Outcome::Debt },
        { "a payable", account(DocDay - 1, 500, "COMPRAS"), 0, Outcome::GoOn },
        { "another contact's", account(DocDay - 1, 500, "VENTAS", Client + 1), 0, Outcome::GoOn },
        { "created today", account(DocDay - 1, 500), Today, Outcome::DebtCreatedToday },
        { "created on the document's date", account(DocDay - 1, 500), DocDay, Outcome::Debt },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const warehouse::DebtorCheck r = warehouse::checkDebtor({ &c.account, 1 }, Client, DocDay, Today, c.created);
        EXPECT_EQ(r.outcome, c.outcome);
        EXPECT_EQ(r.stops(), c.outcome == Outcome::Debt);
    }
}

TEST(DebtorCheck, TheAccountDueFirstIsShown)
{
    // The accounts are out of order on purpose. The one from 2002 and the one of 1.00 do not
    // count, which leaves 8 June and 1 June; the latter is shown, dated 2 May, 30 days earlier.
    const CCtaCte accounts[] = { account(DocDay - 2, 80), account(toStdDate(2002, 5, 1), 90),
        account(DocDay - 20, 1.00), account(DocDay - 9, 70.5) };
    const warehouse::DebtorCheck r = warehouse::checkDebtor(accounts, Client, DocDay, Today, 0);
    ASSERT_TRUE(r.stops());
    EXPECT_EQ(warehouse::debtorMessage(r.account),
        " EL CLIENTE ES DEUDOR CON LA EMPRESA ... ||  FECHA : 02/05/2024 ||  DOCUMENTO : FA 001-004521 ||"
        "  SALDO : MN      70.50 ||  VENCIMIENTO : 01/06/2024 || ");
}

// The accounts are read from the first day of 2003 on, in due-date order, and only the contact's.
TEST(DebtorCheck, TheContactsAccountsAreReadByDueDate)
{
    StockTestStore store;
    File<CCtaCte> ccc;
    ASSERT_TRUE(ccc.open());
    Long nromov = 0;
    // The neighbouring contact numbers, 30 and 32, would show a read that runs over either end of
    // client 31. Of the client's own three accounts the one from 2002 is left out, and the other
    // two were added in the opposite order to their due dates.
    for (const CCtaCte& a : { account(DocDay - 1, 5), account(toStdDate(2002, 1, 1), 5), account(DocDay - 9, 5),
             account(DocDay - 5, 5, "VENTAS", Client + 1), account(DocDay - 3, 5, "VENTAS", Client - 1) }) {
        ccc.rec = a;
        ccc.rec.NROMOV = ++nromov;
        ASSERT_TRUE(ccc.add());
    }
    const warehouse::ContactAccounts read = warehouse::accountsDueFrom(ccc, Client);
    ASSERT_TRUE(read.status);
    ASSERT_EQ(read.accounts.size(), 2u);
    EXPECT_EQ(read.accounts[0].FCHVEN, DocDay - 9);
    EXPECT_EQ(read.accounts[1].FCHVEN, DocDay - 1);
}

} // namespace
} // namespace vlm::test
