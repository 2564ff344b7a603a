/*
 * Runs the balance rebuild over a store filled with outdated figures and checks what it corrects,
 * what it leaves alone and when it refuses to start. SetUp() writes twelve documents and two
 * balances directly, so no posting action puts them right beforehand. Each test then calls
 * rebuild(), which closes the fixture's files for the run and opens them again, and reads the
 * results back. The planted figures 777, 999, 555, 12.34 and 1.11 show whether a value was
 * rewritten.
 */
#include "dictionary/rounding.h"
#include "stock_fixture.h"
#include "warehouse/documents/stock_rebuild.h"

namespace vlm::test {
namespace {

using namespace codes;
using warehouses::Costing;
using warehouses::NotCosting;

constexpr Long Other = 9;

// Documents written straight into the files as an older system left them: line values as the forms
// computed them, header totals out of date, balances that no longer say anything.
class Rebuild : public StockFixture {
protected:
    void SetUp() override
    {
        StockFixture::SetUp();
        const Real stale = 777;
        write(header(1, toStdDate(2000, 12, 31), "INGRESO", Compra, Costing), { line(Article, 10, 5) }, stale);
        // Documents 2 and 3 are the same invoice in foreign currency and differ in whether the
        // price includes the IGV: 118 at 3.00 is 354.00, costed as 300.00 in the first and 354.00
        // in the second.
        CabMov h2 = header(2, Day1, "INGRESO", Compra, Costing, "FA");
        h2.MONCOD = "ME";
        h2.DOLVEN = 3.00;
        write(h2, { line(Article, 10, 11.8) }, stale);
        CabMov h3 = h2;
        // A copied header needs numbers of its own, or it would stand for document 2 again.
        h3.NROMOV = h3.NUMERO = 3;
        h3.FECHA = Day1 + 1;
        h3.INCLUYE = "NO";
        write(h3, { line(Article, 10, 11.8) }, stale);
        CabMov h4 = header(4, Day1 + 2, "SALIDA", Otra, Costing);
        h4.FLGANU = "SI";
        write(h4, { line(Article, 4, 10, 12.34) }, stale);
        write(header(5, Day1 + 3, "SALIDA", Venta, Costing, "FA"), { line(Article, 3, 10) }, stale);
        CabMov h6 = header(6, Day1 + 4, "SALIDA", Venta, Costing, "BV");
        h6.IMPRESO = "SI";
        write(h6, { line(Article, 2, 10, 1.11) }, 999);
        write(header(7, Day1 + 5, "", Venta, Costing, "NC"), { line(Article, 1, 10) }, 555);
        // The latest movement in the store; the cutoff tests depend on its date, 20/03/2024.
        write(header(8, Day1 + 19, "INGRESO", Compra, Costing), { line(Article, 50, 1) }, stale);
        // Purchase, issue and purchase of one article: the stock goes 1, -2, 8, and the last one
        // sets the cost at 8.
        write(header(9, Day1, "INGRESO", Compra, Costing), { line(Other, 1, 5) }, stale);
        write(header(10, Day1 + 1, "SALIDA", Otra, Costing), { line(Other, 3, 0) }, stale);
        write(header(11, Day1 + 2, "INGRESO", Compra, Costing), { line(Other, 10, 8) }, stale);
        write(header(12, Day1, "INGRESO", Compra, NotCosting), { line(Article, 10, 5) }, stale);
        staleBalance(Costing, Article, 999);
        // No document moves this pair, so only the rebuild's handling of leftover balances can
        // change it.
        staleBalance(warehouses::Blank, 5, 3);
    }

    struct Line {
        Long article;
        Real quantity, price, totsol;
    };
    // A negative totsol means that the line keeps the value test::line() computed.
    static Line line(Long article, Real quantity, Real price, Real totsol = -1)
    {
        return { article, quantity, price, totsol };
    }

    void write(const CabMov& h, std::initializer_list<Line> lines, Real staleTotal)
    {
        CabMov stored = h;
        stored.TOTAL = staleTotal;
        addHeader(files, stored);
        for (const Line& l : lines) {
            files.det.rec = test::line(h, l.article, l.quantity, l.price);
            if (l.totsol >= 0)
                files.det.rec.TOTSOL = l.totsol;
            ASSERT_TRUE(files.det.add());
        }
    }
    void staleBalance(Long warehouse, Long article, Real stock)
    {
        files.kre.clear();
        files.kre.rec.ALMCOD = warehouse;
        files.kre.rec.ARTCOD = article;
        files.kre.rec.SALACT = files.kre.rec.TOTING = stock;
        files.kre.rec.COSPRO = 2.5;
        files.kre.rec.TOTVAL = stock * 2.5;
        ASSERT_TRUE(files.kre.add());
    }
    warehouse::RebuildOutcome rebuild(StdDate cutoff)
    {
        // The rebuild does not run while the balances are open elsewhere, and the fixture's own
        // handles would count as that.
        files.close();
        const auto outcome = warehouse::rebuildBalances(cutoff, testCodes());
        EXPECT_TRUE(files.open());
        return outcome;
    }
    Real totsolOf(Long nromov) { return warehouse::linesOf(files.det, nromov).front().line.TOTSOL; }
};

TEST_F(Rebuild, BalancesLineValuesAndTotalsFollowTheMovementsUpToTheCutoff)
{
    const auto outcome = rebuild(Day1 + 19);
    ASSERT_TRUE(outcome.done()) << outcome.failure;

    struct BalanceCase {
        const char* name;
        Long warehouse, article;
        Expected expected;
    };
    // First case, step by step: 10 for 300, then 10 for 354 make 20 at 32.70; the printed receipt
    // takes 2, leaving 18 worth 588.60; the last purchase adds 50 for 50, so 638.60 / 68 = 9.39
    // and 68 * 9.39 = 638.52. The annulled document 4 and the sales invoice 5 move nothing.
    const BalanceCase balances[] = {
        { "dollar invoices costed net of IGV; printed receipt, annulment, sales invoice and the last purchase as "
          "they count",
            Costing, Article, { 70, 2, 68, 9.39, 638.52 } },
        { "a purchase into a stock of -2 is costed at its own price", Costing, Other, { 11, 3, 8, 8.00, 64.00 } },
        { "a warehouse that keeps no cost", NotCosting, Article, { 10, 0, 10, 0, 0 } },
        { "a pair without movements keeps its record at zero with its cost", warehouses::Blank, 5,
            { 0, 0, 0, 2.5, 0 } },
    };
    for (const auto& c : balances) {
        SCOPED_TRACE(c.name);
        const KrdexRes b = balance(c.warehouse, c.article);
        EXPECT_DOUBLE_EQ(b.TOTING, c.expected.toting);
        EXPECT_DOUBLE_EQ(b.TOTSAL, c.expected.totsal);
        EXPECT_DOUBLE_EQ(b.SALACT, c.expected.salact);
        EXPECT_DOUBLE_EQ(b.COSPRO, c.expected.cospro);
        EXPECT_DOUBLE_EQ(b.TOTVAL, c.expected.totval);
    }

    struct HeaderCase {
        const char* name;
        Long nromov;
        Real total, totsol;
    };
    // Total and line value are corrected separately: documents 4 and 5 get new totals but keep
    // their line values, while 1, 6 and 7 keep both.
    const HeaderCase headers[] = {
        { "before 2001: never replayed", 1, 777, 50 },
        { "dollar invoice, IGV included", 2, 118, 300.00 },
        { "dollar invoice, IGV not included", 3, 139.24, 354.00 },
        { "annulled stock-out: totals rewritten, line value kept", 4, 40, 12.34 },
        { "sales invoice: totals rewritten, line value kept", 5, 30, 30 },
        { "printed receipt keeps what it printed", 6, 999, 1.11 },
        { "credit note without a direction: passed over", 7, 555, 10 },
        { "the last movement, on the cutoff", 8, 50, 50 },
    };
    for (const auto& c : headers) {
        SCOPED_TRACE(c.name);
        EXPECT_DOUBLE_EQ(roundCents(headerOf(c.nromov).TOTAL), c.total);
        EXPECT_DOUBLE_EQ(totsolOf(c.nromov), c.totsol);
    }
}

TEST_F(Rebuild, ASecondRebuildWritesNothing)
{
    const auto first = rebuild(Day1 + 30);
    ASSERT_TRUE(first.done());
    // Makes sure the first run had something to correct; otherwise the zeros below would prove
    // nothing.
    EXPECT_GT(first.balancesWritten, 0);
    const auto second = rebuild(Day1 + 30);
    ASSERT_TRUE(second.done());
    EXPECT_EQ(second.balancesWritten, 0);
    EXPECT_EQ(second.linesWritten, 0);
    EXPECT_EQ(second.headersWritten, 0);
}

// The balances count every movement: a rebuild that stopped before some of them would leave them out
// until the next line change of their pair brought them all back.
TEST_F(Rebuild, ACutoffBeforeTheLastCountedMovementIsRefusedNamingItsDate)
{
    const std::string lastDay = "20/03/2024";
    // No date at all, one before 2001, one in the middle and the day just before the last
    // movement.
    for (StdDate cutoff : { StdDate { 0 }, toStdDate(2000, 12, 31), Day1 + 9, Day1 + 18 }) {
        SCOPED_TRACE(cutoff);
        const auto outcome = rebuild(cutoff);
        EXPECT_FALSE(outcome.done());
        EXPECT_NE(outcome.failure.find(lastDay), std::string::npos) << outcome.failure;
        EXPECT_DOUBLE_EQ(balance().SALACT, 999);
        EXPECT_DOUBLE_EQ(headerOf(4).TOTAL, 777);
        // 354 is the value from before the rebuild; a run that went ahead would have made it 300.
        EXPECT_DOUBLE_EQ(totsolOf(2), 354);
    }
}

TEST_F(Rebuild, ACutoffBefore2001LeavesNoStockWhenNoMovementCounts)
{
    // With every document annulled no movement counts, so the cutoff refused in the test above is
    // now accepted.
    files.cab.set("CabMov01");
    while (files.cab.next()) {
        files.cab.rec.FLGANU = "SI";
        ASSERT_TRUE(files.cab.put());
    }
    ASSERT_TRUE(rebuild(toStdDate(2000, 12, 31)).done());
    // Walks all the balances, as the records themselves may remain and only their stock must be
    // gone.
    files.kre.set();
    while (files.kre.next())
        EXPECT_FALSE(warehouse::ReplayedBalance::showsMovement(files.kre.rec)) << files.kre.rec.ARTCOD;
}

TEST_F(Rebuild, BalancesInUseElsewhereStopItBeforeAnythingIsWritten)
{
    // A second handle that rebuild() does not close; it stays open to the end of the test.
    File<KrdexRes> elsewhere;
    ASSERT_TRUE(elsewhere.open());
    const auto outcome = rebuild(Day1 + 30);
    EXPECT_FALSE(outcome.done());
    EXPECT_EQ(outcome.failure, warehouse::BalancesInUse);
    EXPECT_DOUBLE_EQ(balance().SALACT, 999);
    EXPECT_DOUBLE_EQ(headerOf(4).TOTAL, 777);
    EXPECT_DOUBLE_EQ(totsolOf(2), 354);
}

} // namespace
} // namespace vlm::test
