// Which documents earn a salesman his commission on a given day, on what amount, and the payment that
// marks them so they never earn it again.

#include "dictionary/engine/file.h"
#include "dictionary/globals.h"
#include "dictionary/records/cctacte.h"
#include "dictionary/records/dctacte.h"
#include "dictionary/tests/other_station.h"
#include "dictionary/tests/support/refusal_wait.h"
#include "sales/admin/commissions.h"
#include "warehouse/documents/tests/support/stock_test_store.h"

#include <functional>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <map>

namespace vlm::test {
namespace {

using ::testing::HasSubstr;

constexpr StdDate Today = toStdDate(2024, 4, 30);
constexpr Long Salesman = 7;

CabMov document(const char* code, const char* currency, double total, double rate = 0)
{
    CabMov h;
    h.DOCCOD = code;
    h.MONCOD = currency;
    h.TOTAL = total;
    h.PIGV = 18;
    h.DOLVEN = rate;
    return h;
}

// Soles come unrounded, dollars converted at the document's rate to the cent; credit notes and
// retentions come off the total before the IGV does.
TEST(CommissionAmount, WithoutIgvNetOfNotesAndRetentions)
{
    struct Case {
        const char* what;
        CabMov header;
        double creditNotes;
        double retentions;
        double expected;
    };
    const Case cases[] = {
        { "soles factura of 118.00", document("FA", "MN", 118), 0, 0, 100.0 },
        { "a retention of 6.00, unrounded", document("FA", "MN", 118), 0, 6, (118.0 - 6.0) / 1.18 },
        { "a credit note of 18.00", document("BV", "MN", 118), 18, 0, 100.0 / 1.18 },
        { "dollars at 3.300", document("FA", "US", 118, 3.3), 0, 0, 330.00 },
        { "dollars rounded to the cent", document("FA", "US", 100, 3.251), 0, 0, 275.51 },
        { "a note larger than the total", document("FA", "MN", 118), 236, 0, -100.0 },
        { "a document of nothing", document("BV", "MN", 0), 0, 0, 0.0 },
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(sales::commissionAmount(c.header, c.creditNotes, c.retentions), c.expected) << c.what;
}

struct Line {
    const char* code;
    double amortized;
    StdDate deposited; // 0: no deposit date
    double typed = -1; // the payment as typed, when it differs from the amortization
};

struct Account {
    double owed;
    int daysOld = 10;
    std::vector<Line> lines;
    const char* paidMark = "";
};

class CommissionsTest : public ::testing::Test {
protected:
    void SetUp() override { Gd_CFG_Venta = codes::Venta; }

    // A sales document of March with its receivable, unless `account` is empty.
    static void sale(Long nromov, CabMov h, std::optional<Account> account, Long salesman = Salesman,
        double client = 45, const char* annulled = "NO", Long transaction = codes::Venta)
    {
        File<CabMov> cab;
        ASSERT_TRUE(cab.open());
        cab.rec = h;
        cab.rec.NROMOV = nromov, cab.rec.FECHA = toStdDate(2024, 3, static_cast<unsigned>(nromov % 28 + 1));
        cab.rec.TRACOD = transaction, cab.rec.SERIE = 1, cab.rec.NUMERO = nromov, cab.rec.CONCOD = client;
        cab.rec.VENCOD = salesman, cab.rec.FLGANU = annulled;
        ASSERT_TRUE(cab.add());
        if (!account)
            return;
        File<CCtaCte> ccc;
        ASSERT_TRUE(ccc.open());
        ccc.rec.TIPO = "CLIENTE", ccc.rec.NROMOV = nromov, ccc.rec.CONCOD = static_cast<Long>(client);
        ccc.rec.FECHA = Today - account->daysOld, ccc.rec.DOCCOD = h.DOCCOD, ccc.rec.MONCOD = h.MONCOD;
        ccc.rec.DEUDA = account->owed, ccc.rec.PAGADO = account->paidMark;
        ASSERT_TRUE(ccc.add());
        File<DCtaCte> dcc;
        ASSERT_TRUE(dcc.open());
        for (const Line& line : account->lines) {
            dcc.clear();
            dcc.rec.NROMOV = nromov, dcc.rec.DOCCOD = line.code, dcc.rec.AMORTIZA = line.amortized;
            dcc.rec.PAGO = line.typed < 0 ? line.amortized : line.typed, dcc.rec.FCHDEP = line.deposited;
            dcc.rec.FECHA = Today - 5;
            ASSERT_TRUE(dcc.add());
        }
    }

    static std::map<Long, double> listed(sales::CommissionQuery query, std::vector<sales::CommissionRow>* out = nullptr)
    {
        query.from = toStdDate(2024, 3, 1);
        query.to = toStdDate(2024, 3, 31);
        query.today = Today;
        std::vector<sales::CommissionRow> rows;
        EXPECT_TRUE(sales::selectCommissions(query, rows));
        std::map<Long, double> byMovement;
        for (const auto& row : rows)
            byMovement[row.header.NROMOV] = row.amount;
        if (out)
            *out = rows;
        return byMovement;
    }

    static CCtaCte account(Long nromov)
    {
        File<CCtaCte> ccc;
        EXPECT_TRUE(ccc.open());
        ccc.rec.NROMOV = nromov;
        EXPECT_TRUE(ccc.get("KeyNroMov"));
        return ccc.rec;
    }

    StockTestStore store_;
};

class CommissionSelection : public CommissionsTest {
protected:
    void SetUp() override
    {
        CommissionsTest::SetUp();
        const StdDate tomorrow = Today + 1;
        sale(1, document("FA", "MN", 118), Account { 118, 10, { { "EF", 118, Today - 5 } } });
        // The retention's line counts as paid too; its amount comes off unrounded.
        sale(2, document("FA", "MN", 118), Account { 118, 10, { { "RE", 6, 0 }, { "EF", 112, 0 } } });
        // A dollar account paid in soles: paid by its amortizations in dollars (D42)...
        sale(3, document("FA", "US", 118, 3.3), Account { 118, 10, { { "EF", 118, 0, 389.40 } } });
        // ...and not paid when they fall short, however many soles were typed.
        sale(4, document("FA", "US", 118, 3.3), Account { 118, 10, { { "EF", 35.76, 0, 118 } } });
        sale(5, document("FA", "MN", 118), Account { 118, 10, { { "EF", 117.99, 0 } } }); // 0.01 owed
        sale(6, document("BV", "MN", 118), Account { 118, 10, { { "EF", 113, 0 } } }); // 5.00 owed
        sale(7, document("FA", "MN", 118), Account { 118, 10, { { "EF", 118, tomorrow } } });
        sale(8, document("FA", "MN", 118), Account { 118, 60, { { "EF", 118, 0 } } });
        sale(9, document("FA", "MN", 118), Account { 118, 61, { { "EF", 118, 0 } } });
        sale(10, document("FA", "MN", 118), Account { 118, 10, { { "EF", 118, 0 } }, "SI" });
        sale(11, document("FA", "MN", 118), std::nullopt);
        sale(12, document("FA", "MN", 118), Account { 118, 10, { { "EF", 118, 0 } } }, Salesman, 45, "SI");
        // A credit note applied after today still lowers the amount, but pays nothing before its day.
        sale(13, document("FA", "MN", 118), Account { 118, 10, { { "NC", 18, tomorrow }, { "EF", 100, 0 } } });
        sale(14, document("FA", "MN", 0.30), Account { 0.30, 10, { { "EF", 0.10, 0 }, { "EF", 0.20, 0 } } });
        sale(15, document("BV", "MN", 0), Account { 0, 10, {} });
        sale(16, document("FA", "MN", 118), Account { 118, 10, { { "EF", 120, 0 } } }); // overpaid
        // Never listed: a credit note, a debit note, a blank and a one-letter code, another transaction,
        // another salesman.
        const Account paid { 118, 10, { { "EF", 118, 0 } } };
        sale(17, document("NC", "MN", 118), paid);
        sale(18, document("ND", "MN", 118), paid);
        sale(19, document("", "MN", 118), paid);
        sale(20, document("F", "MN", 118), paid);
        sale(21, document("FA", "MN", 118), paid, Salesman, 45, "NO", codes::Otra);
        sale(22, document("FA", "MN", 118), paid, 8);
        // The salesman and client that never earn one, each with another partner.
        sale(23, document("FA", "MN", 118), paid, sales::SalesmanWithoutCommissionToClient,
            sales::ClientWithoutCommission);
        sale(24, document("FA", "MN", 118), paid, sales::SalesmanWithoutCommissionToClient, 618);
        sale(25, document("FA", "MN", 118), paid, Salesman, sales::ClientWithoutCommission);
        sale(26, document("FA", "MN", 118), paid, 0); // without a salesman
    }
};

TEST_F(CommissionSelection, PaidOnlyTakesWhatIsPaidToTheCentOnTheDay)
{
    const std::map<Long, double> expected { { 1, 100.0 }, { 2, 112.0 / 1.18 }, { 3, 330.00 }, { 8, 100.0 },
        { 12, 100.0 }, { 14, 0.30 / 1.18 }, { 15, 0.0 }, { 16, 100.0 }, { 25, 100.0 } };
    const auto got = listed({ .salesman = Salesman });
    ASSERT_EQ(got.size(), expected.size());
    for (const auto& [movement, amount] : expected) {
        ASSERT_TRUE(got.count(movement)) << "movement " << movement;
        EXPECT_DOUBLE_EQ(got.at(movement), amount) << "movement " << movement;
    }
}

TEST_F(CommissionSelection, ABalanceAllowedTakesWhatIsOwedUpToIt)
{
    const auto atZero = listed({ .salesman = Salesman });
    const auto upToFive = listed({ .salesman = Salesman, .largestBalance = 5.00 });
    EXPECT_FALSE(atZero.count(5));
    EXPECT_FALSE(atZero.count(6));
    EXPECT_TRUE(upToFive.count(5)); // 0.01 owed
    EXPECT_TRUE(upToFive.count(6)); // 5.00 owed
    EXPECT_FALSE(upToFive.count(7)); // 118.00 owed until tomorrow's deposit
    EXPECT_EQ(upToFive.size(), atZero.size() + 2);
}

// Every receivable young enough and not yet paid its commission, paid or not; the age and the mark
// still hold.
TEST_F(CommissionSelection, AllTakesUnpaidReceivablesToo)
{
    std::vector<sales::CommissionRow> rows;
    const auto got = listed({ .salesman = Salesman, .paidOnly = false }, &rows);
    std::vector<Long> movements;
    for (const auto& [movement, amount] : got)
        movements.push_back(movement);
    EXPECT_EQ(movements, (std::vector<Long> { 1, 2, 3, 4, 5, 6, 7, 8, 12, 13, 14, 15, 16, 25 }));
    EXPECT_DOUBLE_EQ(got.at(13), 100.0 / 1.18);
    // In date order, the annulled one marked.
    for (std::size_t i = 1; i < rows.size(); ++i)
        EXPECT_LE(rows[i - 1].header.FECHA, rows[i].header.FECHA);
    for (const auto& row : rows)
        EXPECT_EQ(row.annulled, row.header.NROMOV == 12) << row.header.NROMOV;
}

TEST_F(CommissionSelection, TheSalesmanAgreedWithoutCommissionAndDocumentsWithoutOne)
{
    EXPECT_EQ(
        listed({ .salesman = sales::SalesmanWithoutCommissionToClient }), (std::map<Long, double> { { 24, 100.0 } }));
    EXPECT_EQ(listed({ .salesman = 0 }), (std::map<Long, double> { { 26, 100.0 } }));
}

class CommissionPayment : public CommissionsTest {
protected:
    static constexpr Long Documents = 8;
    void SetUp() override
    {
        CommissionsTest::SetUp();
        for (Long n = 1; n <= Documents; ++n)
            sale(n, document("FA", "MN", 118), Account { 118, 10, { { "EF", 118, 0 } } });
        listed(query_, &rows_);
        ASSERT_EQ(rows_.size(), static_cast<std::size_t>(Documents));
    }
    sales::CommissionQuery query_ {
        .salesman = Salesman, .from = toStdDate(2024, 3, 1), .to = toStdDate(2024, 3, 31), .today = Today
    };
    std::vector<sales::CommissionRow> rows_;
};

std::vector<Long> movementsOf(const std::vector<sales::CommissionRow>& rows)
{
    std::vector<Long> out;
    for (const auto& row : rows)
        out.push_back(row.header.NROMOV);
    return out;
}

// Marked with the day, what else another station wrote meanwhile kept, and a second run finds nothing.
TEST_F(CommissionPayment, MarksEveryReceivableOnceAndForAll)
{
    OtherStation other(OtherStation::Kind::OwnThread, [] {
        return writeMovementRecord<CCtaCte>("KeyNroMov", 2, [](CCtaCte& c) { c.OBSERVACION = "COBRADO EN OFICINA"; });
    });
    ASSERT_TRUE(other.act());
    sales::CommissionPayment payment;
    ASSERT_TRUE(sales::payCommissions(query_, rows_, payment));
    EXPECT_EQ(movementsOf(payment.paid), movementsOf(rows_));
    EXPECT_TRUE(payment.leftUnpaid.empty());
    for (Long n = 1; n <= Documents; ++n) {
        EXPECT_EQ(account(n).PAGADO.str(), "SI");
        EXPECT_EQ(account(n).FECHAPAGO, Today);
    }
    EXPECT_EQ(account(2).OBSERVACION.str(), "COBRADO EN OFICINA");
    EXPECT_TRUE(listed({ .salesman = Salesman, .paidOnly = false }).empty());
}

// Between the selection and the payment another station changes what a row was computed from: that
// receivable is left unmarked and named, the others are marked once; a second payment of the same
// selection marks nothing again.
TEST_F(CommissionPayment, ARowChangedSinceTheSelectionIsLeftAndNamedTheRestArePaid)
{
    struct Case {
        Long movement;
        const char* change;
        std::function<bool()> meanwhile;
        const char* told; // empty: still stands, so paid
    };
    const Case cases[] = {
        { 2, "annulled", [] { return writeMovementRecord<CabMov>("CabMov01", 2, [](CabMov& h) { h.FLGANU = "SI"; }); },
            "EL DOCUMENTO FA 001-0000002 CAMBIO EN OTRA ESTACION DESPUES DE LA SELECCION: NO SE PAGO SU COMISION" },
        { 3, "its payment deleted", [] { return writeMovementRecord<DCtaCte>("KeyNroMov", 3, nullptr); },
            "EL DOCUMENTO FA 001-0000003 CAMBIO EN OTRA ESTACION" },
        { 4, "its total changed",
            [] { return writeMovementRecord<CabMov>("CabMov01", 4, [](CabMov& h) { h.TOTAL = 100; }); },
            "EL DOCUMENTO FA 001-0000004 CAMBIO EN OTRA ESTACION" },
        { 5, "a credit note applied to it (the amount falls)",
            [] { return writeMovementRecord<DCtaCte>("KeyNroMov", 5, [](DCtaCte& d) { d.DOCCOD = "NC"; }); },
            "EL DOCUMENTO FA 001-0000005 CAMBIO EN OTRA ESTACION" },
        { 6, "its commission paid from another station",
            [] {
                return writeMovementRecord<CCtaCte>("KeyNroMov", 6, [](CCtaCte& c) {
                    c.PAGADO = "SI";
                    c.FECHAPAGO = Today - 1;
                });
            },
            "EL DOCUMENTO FA 001-0000006 SU COMISION YA FUE PAGADA DESDE OTRA ESTACION" },
        { 7, "its receivable deleted", [] { return writeMovementRecord<CCtaCte>("KeyNroMov", 7, nullptr); },
            "EL DOCUMENTO FA 001-0000007 SU CUENTA YA NO EXISTE" },
        { 8, "deleted", [] { return writeMovementRecord<CabMov>("CabMov01", 8, nullptr); },
            "EL DOCUMENTO FA 001-0000008 YA NO EXISTE" },
        { 1, "its receivable's observation written", // nothing the commission is computed from
            [] { return writeMovementRecord<CCtaCte>("KeyNroMov", 1, [](CCtaCte& c) { c.OBSERVACION = "VISTO"; }); },
            "" },
    };
    for (const Case& c : cases) {
        OtherStation other(OtherStation::Kind::OwnThread, c.meanwhile);
        ASSERT_TRUE(other.act()) << c.change;
    }
    sales::CommissionPayment payment;
    ASSERT_TRUE(sales::payCommissions(query_, rows_, payment));
    EXPECT_EQ(movementsOf(payment.paid), (std::vector<Long> { 1 }));
    ASSERT_EQ(payment.leftUnpaid.size(), std::size(cases) - 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("movement ") + std::to_string(c.movement) + " " + c.change);
        if (c.movement == 8 || c.movement == 7)
            continue; // nothing of theirs to mark
        const CCtaCte now = account(c.movement);
        if (*c.told == 0) {
            EXPECT_EQ(now.PAGADO.str(), "SI");
            EXPECT_EQ(now.FECHAPAGO, Today);
            continue;
        }
        EXPECT_EQ(now.FECHAPAGO, c.movement == 6 ? Today - 1 : 0) << "marked though it changed";
        EXPECT_EQ(now.PAGADO.str(), c.movement == 6 ? "SI" : "");
    }
    for (std::size_t i = 0; i + 1 < std::size(cases); ++i)
        EXPECT_THAT(payment.leftUnpaid[i], HasSubstr(cases[i].told));

    sales::CommissionPayment again;
    ASSERT_TRUE(sales::payCommissions(query_, rows_, again));
    EXPECT_TRUE(again.paid.empty()) << "a receivable was marked twice";
    EXPECT_EQ(account(1).FECHAPAGO, Today);
}

// While the payment marks, another station writes: what the payment has already read again stays held
// until it commits (the other station is refused, on a server too), and on a local store so does every
// other record, since the payment holds the store. A document the payment has not reached yet takes a
// server station's write, and is then left unpaid and named.
TEST_F(CommissionPayment, WhatThePaymentHoldsRefusesAnotherStationUntilItCommits)
{
    struct Case {
        const char* what;
        std::function<bool()> meanwhile;
        bool landsOnServer;
        Long left = 0; // unpaid and named when it lands
        const char* told = "";
    };
    const Case cases[] = {
        { "the payment of document 1 removed, as one action", [] { return removePaymentOf(1); }, false },
        { "the receivable of document 2 written",
            [] { return writeMovementRecord<CCtaCte>("KeyNroMov", 2, [](CCtaCte& c) { c.OBSERVACION = "VISTO"; }); },
            false },
        { "document 3 annulled",
            [] { return writeMovementRecord<CabMov>("CabMov01", 3, [](CabMov& h) { h.FLGANU = "SI"; }); }, false },
        { "the total of document 6 changed",
            [] { return writeMovementRecord<CabMov>("CabMov01", 6, [](CabMov& h) { h.TOTAL = 100; }); }, true, 6,
            "EL DOCUMENTO FA 001-0000006 CAMBIO EN OTRA ESTACION DESPUES DE LA SELECCION" },
        { "the commission of document 7 paid",
            [] { return writeMovementRecord<CCtaCte>("KeyNroMov", 7, [](CCtaCte& c) { c.PAGADO = "SI"; }); }, true, 7,
            "EL DOCUMENTO FA 001-0000007 SU COMISION YA FUE PAGADA DESDE OTRA ESTACION" },
    };
    File<CabMov> probe;
    ASSERT_TRUE(probe.open());
    const bool onServer = probe.connection()->onServer();
    std::vector<std::string> wrote;
    PassProgress progress([&](std::string_view what, int, int) {
        if (what == "EL DOCUMENTO FA 001-0000004") // documents 1 to 3 read again and marked
            for (const Case& c : cases) {
                RefusalWait wait(!(onServer && c.landsOnServer));
                OtherStation other(OtherStation::Kind::OwnThread, c.meanwhile);
                if (other.act())
                    wrote.push_back(c.what);
            }
        return true;
    });
    sales::CommissionPayment payment;
    const Status paid = sales::payCommissions(query_, rows_, payment, &progress);
    ASSERT_TRUE(paid) << paid.message;

    std::vector<std::string> expectedWrites;
    std::vector<Long> expectedPaid { 1, 2, 3, 4, 5, 6, 7, 8 };
    std::vector<std::string> expectedNames;
    for (const Case& c : cases)
        if (onServer && c.landsOnServer) {
            expectedWrites.push_back(c.what);
            std::erase(expectedPaid, c.left);
            expectedNames.push_back(std::string(c.told) + ": NO SE PAGO SU COMISION");
        }
    EXPECT_EQ(wrote, expectedWrites) << "the other station's writes that went through";
    EXPECT_EQ(movementsOf(payment.paid), expectedPaid);
    EXPECT_EQ(payment.leftUnpaid, expectedNames);
    for (Long n : expectedPaid)
        EXPECT_EQ(account(n).FECHAPAGO, Today) << "movement " << n;
    EXPECT_EQ(account(6).FECHAPAGO, onServer ? 0 : Today);
}

// Stopped as it goes, the payment takes back what it marked.
TEST_F(CommissionPayment, StoppedMidwayItMarksNone)
{
    int told = 0;
    PassProgress progress([&told](std::string_view, int, int) { return ++told < 3; });
    sales::CommissionPayment payment;
    const Status paid = sales::payCommissions(query_, rows_, payment, &progress);
    EXPECT_FALSE(paid);
    EXPECT_THAT(paid.message, HasSubstr("DETENIDO"));
    EXPECT_TRUE(payment.paid.empty());
    for (Long n = 1; n <= Documents; ++n)
        EXPECT_TRUE(account(n).PAGADO.blank()) << "movement " << n;
}

} // namespace
} // namespace vlm::test
