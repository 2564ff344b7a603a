#include "accounts/account_generation.h"
#include "dictionary/engine/write_faults.h"
#include "dictionary/globals.h"
#include "dictionary/records/cabmov.h"
#include "dictionary/records/cctacte.h"
#include "dictionary/records/dctacte.h"
#include "dictionary/records/tipocomp.h"
#include "dictionary/records/tipovtas.h"
#include "dictionary/tests/other_station.h"
#include "dictionary/tests/support/refusal_wait.h"
#include "warehouse/documents/tests/support/stock_test_store.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <optional>

namespace vlm::test {
namespace {

using accounts::PayableDueBase;
using ::testing::HasSubstr;

constexpr StdDate March(unsigned day)
{
    return toStdDate(2024, 3, day);
}

enum Condition : Long { OnCredit = 1, Cash = 2, Unknown = 99 };

// About ten movements of the first days of March, one for each way a movement meets its account.
class Generation : public ::testing::Test {
protected:
    void SetUp() override
    {
        File<TipoVtas> tvt;
        File<TipoComp> tco;
        ASSERT_TRUE(tvt.open() && tco.open());
        for (const auto& [code, credit] : { std::pair { OnCredit, "SI" }, std::pair { Cash, "NO" } }) {
            tvt.rec.CODVTA = code, tvt.rec.CTACTE = credit, tvt.rec.MAXDIA = 30;
            tco.rec.CODCOM = code, tco.rec.CTACTE = credit, tco.rec.MAXDIA = 15;
            ASSERT_TRUE(tvt.add() && tco.add());
        }
        ASSERT_TRUE(cab.open() && ccc.open() && dcc.open());

        sale(1, March(1), 100).CONCOD = 1234.9; // the first day of the range
        sale(2, March(2), 200);
        account(2, 150, 0).OBSERVACION = "SE QUEDA";
        sale(3, March(3), 300);
        account(3, 250, 50);
        payment(3, 50);
        purchase(4, March(4), 400).FLGANU = "SI";
        account(4, 400, 0);
        sale(5, March(5), 500).FLGANU = "SI";
        account(5, 500, 20);
        payment(5, 20);
        sale(6, March(6), 600).CODVTA = Cash;
        sale(7, March(6), 700).CODVTA = Unknown;
        sale(8, March(7), 800).DOCCOD = "NC";
        CabMov& note = purchase(9, March(10), 900); // the last day of the range
        note.DOCCOD = "NC";
        note.FCHDOC = March(5);
        sale(10, March(8), 1000).FLGANU = "";
        sale(11, March(8), 1100).FLGANU = "SI";
        sale(12, toStdDate(2024, 2, 29), 1200);
        sale(13, March(11), 1300);
        sale(14, March(8), 1400).TRACOD = codes::Otra;
        for (CabMov& m : movements) {
            cab.rec = m;
            ASSERT_TRUE(cab.add());
        }
    }

    CabMov& movement(Long nromov, StdDate date, double total, Long transaction, const char* doccod)
    {
        CabMov m = header(nromov, date, transaction == codes::Venta ? "SALIDA" : "INGRESO", transaction, 1, doccod);
        m.CONCOD = 40 + nromov;
        m.CODVTA = m.CODCOM = OnCredit;
        m.TOTAL = total;
        m.MONCOD = nromov % 2 ? "MN" : "ME";
        movements.push_back(m);
        return movements.back();
    }
    CabMov& sale(Long nromov, StdDate date, double total) { return movement(nromov, date, total, codes::Venta, "FA"); }
    CabMov& purchase(Long nromov, StdDate date, double total)
    {
        return movement(nromov, date, total, codes::Compra, "FC");
    }
    CCtaCte& account(Long nromov, double debt, double paid)
    {
        CCtaCte& a = accounts.emplace_back();
        a.TIPO = "VENTAS", a.NROMOV = nromov, a.DEUDA = debt, a.PAGOS = paid, a.SALDO = debt - paid;
        a.FCHVEN = March(1);
        return a;
    }
    void payment(Long nromov, double amount)
    {
        dcc.clear();
        dcc.rec.NROMOV = nromov, dcc.rec.MONCOD = "MN", dcc.rec.PAGO = dcc.rec.AMORTIZA = amount;
        ASSERT_TRUE(dcc.add());
    }
    void storeAccounts()
    {
        for (CCtaCte& a : accounts) {
            ccc.rec = a;
            ASSERT_TRUE(ccc.add());
        }
        accounts.clear();
    }
    std::optional<CCtaCte> stored(Long nromov)
    {
        ccc.clear();
        ccc.rec.NROMOV = nromov;
        if (!ccc.get("KeyNroMov"))
            return std::nullopt;
        return ccc.rec;
    }
    std::vector<std::string> generate(PayableDueBase base = PayableDueBase::DocumentDate)
    {
        storeAccounts();
        return accounts::generateAccounts(March(1), March(10), base);
    }

    StockTestStore store;
    File<CabMov> cab;
    File<CCtaCte> ccc;
    File<DCtaCte> dcc;
    std::vector<CabMov> movements;
    std::vector<CCtaCte> accounts;
};

TEST_F(Generation, EachMovementMeetsItsAccountAsItsConditionAndStateSay)
{
    const auto notDone = generate();
    ASSERT_EQ(notDone.size(), 1u);
    EXPECT_THAT(notDone[0], HasSubstr("CUENTA 5 "));
    EXPECT_THAT(notDone[0], HasSubstr("tiene pagos"));

    struct Outcome {
        const char* what;
        Long nromov;
        bool exists;
        const char* kind = "";
        double debt = 0, paid = 0;
        StdDate due = 0;
    } const outcomes[] = {
        { "new, due 30 days after 1 March", 1, true, "VENTAS", 100, 0, March(31) },
        { "rewritten while unpaid", 2, true, "VENTAS", 200, 0, March(2) + 30 },
        { "paid, untouched", 3, true, "VENTAS", 250, 50, March(1) },
        { "annulled, deleted", 4, false },
        { "annulled with a payment, kept", 5, true, "VENTAS", 500, 20, March(1) },
        { "not on credit", 6, false },
        { "condition missing", 7, false },
        { "sales credit note", 8, false },
        { "purchase credit note on credit, from its document date", 9, true, "COMPRAS", 900, 0, March(20) },
        { "validity blank", 10, false },
        { "annulled without account", 11, false },
        { "a day before the range", 12, false },
        { "a day after the range", 13, false },
        { "neither sale nor purchase", 14, false },
    };
    for (const Outcome& o : outcomes) {
        SCOPED_TRACE(o.what);
        const std::optional<CCtaCte> a = stored(o.nromov);
        ASSERT_EQ(a.has_value(), o.exists);
        if (!a)
            continue;
        EXPECT_EQ(a->TIPO.str(), o.kind);
        EXPECT_DOUBLE_EQ(a->DEUDA, o.debt);
        EXPECT_DOUBLE_EQ(a->PAGOS, o.paid);
        EXPECT_DOUBLE_EQ(a->SALDO, o.debt - o.paid);
        EXPECT_EQ(a->FCHVEN, o.due);
    }
    const CCtaCte first = *stored(1);
    EXPECT_EQ(first.CONCOD, 1234);
    EXPECT_EQ(first.FECHA, March(1));
    EXPECT_EQ(first.DOCCOD.str(), "FA");
    EXPECT_EQ(first.MONCOD.str(), "MN");
    EXPECT_EQ(stored(2)->OBSERVACION.str(), "SE QUEDA");
    EXPECT_EQ(stored(2)->MONCOD.str(), "ME");

    // A second run changes nothing, and lists the kept account again.
    std::vector<CCtaCte> before;
    ccc.set();
    while (ccc.next())
        before.push_back(ccc.rec);
    EXPECT_EQ(generate().size(), 1u);
    std::vector<CCtaCte> after;
    ccc.set();
    while (ccc.next())
        after.push_back(ccc.rec);
    ASSERT_EQ(after.size(), before.size());
    for (std::size_t i = 0; i < after.size(); ++i)
        EXPECT_TRUE(after[i] == before[i]) << "account " << after[i].NROMOV;
}

TEST_F(Generation, ThePayablesOfTheSalesWindowFallDueFromTheDateEntered)
{
    generate(PayableDueBase::EntryDate);
    EXPECT_EQ(stored(9)->FCHVEN, March(25));
    EXPECT_EQ(stored(1)->FCHVEN, March(31));
    generate(PayableDueBase::DocumentDate); // unpaid: follows whichever window ran last
    EXPECT_EQ(stored(9)->FCHVEN, March(20));
}

TEST_F(Generation, AWriteThatFailsIsListedAndThePassGoesOn)
{
    storeAccounts();
    failingWriteCountdown() = 1; // the first account written: the new one of movement 1
    const auto notDone = accounts::generateAccounts(March(1), March(10), PayableDueBase::DocumentDate);
    failingWriteCountdown() = 0;
    ASSERT_EQ(notDone.size(), 2u);
    EXPECT_THAT(notDone[0], HasSubstr("CUENTA 1 "));
    EXPECT_THAT(notDone[0], HasSubstr("no se agregó"));
    EXPECT_FALSE(stored(1));
    EXPECT_DOUBLE_EQ(stored(2)->DEUDA, 200);
    EXPECT_TRUE(stored(9));
}

// Stopped after it has added, rewritten and deleted accounts, the pass takes them all back: the accounts
// are as the firm left them, and what the window shows named each movement as it went.
TEST_F(Generation, StoppedPartWayItLeavesEveryAccountAsItWas)
{
    storeAccounts();
    const std::optional<CCtaCte> paidBefore = stored(3);
    std::vector<std::string> told;
    PassProgress progress([&told](std::string_view what, int, int) {
        told.emplace_back(what);
        return told.size() < 7; // movements 1 to 6 are through: accounts 1 added, 2 rewritten, 4 deleted
    });
    const auto notDone = accounts::generateAccounts(March(1), March(10), PayableDueBase::DocumentDate, &progress);
    ASSERT_EQ(notDone.size(), 1u);
    EXPECT_THAT(notDone[0], HasSubstr("DETENIDO"));
    ASSERT_EQ(told.size(), 7u);
    EXPECT_THAT(told[0], HasSubstr("CUENTA 1 "));
    EXPECT_FALSE(stored(1));
    EXPECT_DOUBLE_EQ(stored(2)->DEUDA, 150);
    EXPECT_EQ(stored(2)->OBSERVACION.str(), "SE QUEDA");
    EXPECT_TRUE(stored(4));
    EXPECT_DOUBLE_EQ(stored(3)->SALDO, paidBefore->SALDO);
    // and nothing holds the files: the next pass does all it can
    EXPECT_EQ(accounts::generateAccounts(March(1), March(10), PayableDueBase::DocumentDate).size(), 1u);
    EXPECT_TRUE(stored(1));
    EXPECT_FALSE(stored(4));
}

// Another station writes while the pass is under way, each time just after the pass has read a
// movement. The pass holds what it wrote and reads each movement again before it writes its account:
// on a local store the other station is refused while the pass holds the store, and every account
// follows its movement as the pass read it; on a server a movement changed before the pass wrote its
// account keeps its account as it was and is named, while an account already written, and a payment
// removed as a whole action, stay held and the other station is refused. A deletion or an annulment
// changes what a walk of the movements reads: it takes the month ends away in a transaction of its own,
// which waits for the pass on a server too.
TEST_F(Generation, AMovementChangedByAnotherStationMidwayKeepsItsAccountAndIsNamed)
{
    storeAccounts();
    const auto movementChange = [](Long nromov, std::function<void(CabMov&)> change) {
        return [nromov, change] { return writeMovementRecord<CabMov>("CabMov01", nromov, change); };
    };
    struct Case {
        const char* what;
        const char* at; // the account the pass has just read the movement of
        std::function<bool()> meanwhile;
        bool landsOnServer;
    };
    const Case cases[] = {
        { "movement 1 deleted", "CUENTA 1 ", movementChange(1, nullptr), false },
        { "movement 2 annulled", "CUENTA 2 ", movementChange(2, [](CabMov& h) { h.FLGANU = "SI"; }), false },
        { "the payment of account 3 removed", "CUENTA 3 ", [] { return removePaymentOf(3); }, false },
        { "account 4, deleted by the pass, written", "CUENTA 6 ",
            [] { return writeMovementRecord<CCtaCte>("KeyNroMov", 4, [](CCtaCte& c) { c.OBSERVACION = "OTRA"; }); },
            false },
        { "the amount of movement 9 changed", "CUENTA 9 ", movementChange(9, [](CabMov& h) { h.TOTAL = 950; }), true },
    };
    const bool onServer = cab.connection()->onServer();
    std::vector<std::string> wrote;
    PassProgress progress([&](std::string_view what, int, int) {
        for (const Case& c : cases)
            if (what.starts_with(c.at)) {
                RefusalWait wait(!(onServer && c.landsOnServer));
                OtherStation other(OtherStation::Kind::OwnThread, c.meanwhile);
                if (other.act())
                    wrote.push_back(c.what);
            }
        return true;
    });
    const auto notDone = accounts::generateAccounts(March(1), March(10), PayableDueBase::DocumentDate, &progress);

    std::vector<std::string> expectedWrites;
    for (const Case& c : cases)
        if (onServer && c.landsOnServer)
            expectedWrites.push_back(c.what);
    EXPECT_EQ(wrote, expectedWrites) << "the other station's writes that went through";

    EXPECT_FALSE(stored(4)) << "the annulled purchase's account";
    EXPECT_DOUBLE_EQ(stored(3)->PAGOS, 50) << "the paid account";
    if (!onServer) {
        ASSERT_EQ(notDone.size(), 1u);
        EXPECT_THAT(notDone[0], HasSubstr("CUENTA 5 "));
        EXPECT_DOUBLE_EQ(stored(1)->DEUDA, 100);
        EXPECT_DOUBLE_EQ(stored(2)->DEUDA, 200);
        EXPECT_DOUBLE_EQ(stored(9)->DEUDA, 900);
        return;
    }
    ASSERT_EQ(notDone.size(), 2u);
    EXPECT_THAT(notDone[0], HasSubstr("CUENTA 5 "));
    EXPECT_THAT(notDone[1], HasSubstr("CUENTA 9 "));
    EXPECT_THAT(notDone[1], HasSubstr("otra estación cambió el movimiento"));
    EXPECT_DOUBLE_EQ(stored(1)->DEUDA, 100);
    EXPECT_DOUBLE_EQ(stored(2)->DEUDA, 200);
    EXPECT_FALSE(stored(9)) << "the changed movement got an account from what the pass read";
    // The next pass takes it as it stands.
    EXPECT_EQ(generate().size(), 1u);
    EXPECT_DOUBLE_EQ(stored(9)->DEUDA, 950);
}

TEST_F(Generation, WhenSalesAndPurchasesShareTheirCodeTheSalesConditionDecides)
{
    const Long saved = Gd_CFG_Compra;
    Gd_CFG_Compra = Gd_CFG_Venta;
    cab.clear();
    cab.rec = header(20, March(9), "SALIDA", codes::Venta, 1, "FA");
    cab.rec.CODVTA = OnCredit, cab.rec.CODCOM = Cash, cab.rec.TOTAL = 20;
    ASSERT_TRUE(cab.add());
    cab.rec = header(21, March(9), "SALIDA", codes::Venta, 1, "FA");
    cab.rec.CODVTA = Cash, cab.rec.CODCOM = OnCredit, cab.rec.TOTAL = 21;
    ASSERT_TRUE(cab.add());
    generate();
    Gd_CFG_Compra = saved;
    ASSERT_TRUE(stored(20));
    EXPECT_EQ(stored(20)->TIPO.str(), "VENTAS");
    EXPECT_FALSE(stored(21));
}

TEST_F(Generation, ARangeThatEndsBeforeItStartsGeneratesNothing)
{
    storeAccounts();
    EXPECT_TRUE(accounts::generateAccounts(March(10), March(1), PayableDueBase::DocumentDate).empty());
    EXPECT_FALSE(stored(1));
}

} // namespace
} // namespace vlm::test
