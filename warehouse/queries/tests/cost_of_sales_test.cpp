/*
 * Checks the cost of sales from the choice of months to the printed messages. The first tests need
 * no store: they turn a range into months, refuse bad ranges and format figures made by hand. The
 * fixture then enters a few purchases whose results can be worked out on paper and runs the real
 * query over them. The last test fills random stores and holds the single walk to a second
 * computation that rebuilds the balances at each edge. In both store tests the movements are
 * entered and the files closed before the query runs.
 */
#include "warehouse/documents/stock_actions.h"
#include "warehouse/documents/tests/support/stock_test_store.h"
#include "warehouse/queries/cost_of_sales.h"
#include "warehouse/queries/tests/random_store.h"

#include <functional>
#include <gtest/gtest.h>
#include <random>

namespace vlm::test {
namespace {

using warehouse::CostMonth;
using warehouse::MonthFigures;
using warehouse::MonthRange;

// A range reads from year, from month, to year, to month, and its two months form a window applied
// to each year separately. November 2016 to February 2017 therefore asks for months 11 through 2
// in each year, which is no month at all.
TEST(CostOfSalesMonths, TheSameMonthsRunInEveryYearOfTheRange)
{
    struct Case {
        const char* why;
        MonthRange range;
        std::vector<std::pair<Long, Long>> months;
    };
    const Case cases[] = {
        { "March to May of both years", { 2016, 3, 2017, 5 },
            { { 2016, 3 }, { 2016, 4 }, { 2016, 5 }, { 2017, 3 }, { 2017, 4 }, { 2017, 5 } } },
        { "months running backwards run nothing, even across a year end", { 2016, 11, 2017, 2 }, {} },
        { "years running backwards run nothing", { 2017, 3, 2016, 5 }, {} },
        { "one month", { 2020, 2, 2020, 2 }, { { 2020, 2 } } },
    };
    for (const Case& c : cases) {
        std::vector<std::pair<Long, Long>> got;
        for (const CostMonth& m : warehouse::costMonths(c.range))
            got.push_back({ m.year, m.month });
        EXPECT_EQ(got, c.months) << c.why;
        // An empty run is not a refusal: backward ranges pass this check and simply give no
        // months.
        EXPECT_FALSE(warehouse::monthRangeRefusal(c.range, 2026)) << c.why;
    }
}

TEST(CostOfSalesMonths, EdgesOfAMonthAndMonthsOutsideTheYear)
{
    const auto december = warehouse::costMonths({ 2016, 12, 2016, 12 });
    ASSERT_EQ(december.size(), 1u);
    // The day before the month is where the opening balance is taken, so for December it must land
    // on 30 November, and the last day must follow leap years, as in February 2016.
    EXPECT_EQ(december[0].dayBefore, toStdDate(2016, 11, 30));
    EXPECT_EQ(december[0].first, toStdDate(2016, 12, 1));
    EXPECT_EQ(december[0].last, toStdDate(2016, 12, 31));
    const auto february = warehouse::costMonths({ 2016, 2, 2016, 2 });
    EXPECT_EQ(february.at(0).last, toStdDate(2016, 2, 29));

    // Either end being outside 1 to 12 is enough to refuse. The month list is also empty for these
    // ranges, so it does not depend on the refusal having been asked for first.
    for (const MonthRange range : { MonthRange { 2016, 13, 2016, 13 }, MonthRange { 2016, 1, 2016, 13 },
             MonthRange { 2016, 0, 2016, 3 }, MonthRange { 2016, -1, 2016, 2 } }) {
        EXPECT_EQ(warehouse::monthRangeRefusal(range, 2026).value_or(""), warehouse::MonthRefused);
        EXPECT_TRUE(warehouse::costMonths(range).empty());
    }
}

// Years are refused as months are: before the stock's first replayed day (2001) there is nothing to
// value, and a year left at 0 would run two thousand years of months; after this year nothing yet.
TEST(CostOfSalesMonths, YearsOutsideTheStocksHistoryAreRefused)
{
    struct Case {
        const char* why;
        MonthRange range;
        bool refused;
    };
    // The current year is passed in as 2026, so these cases do not change with the clock. Both
    // limits are inclusive: 2001 and 2026 pass, 2000 and 2027 do not.
    const Case cases[] = {
        { "the window as it opens, years at 0", { 0, 1, 0, 12 }, true },
        { "a start year left at 0", { 0, 1, 2024, 12 }, true },
        { "the year before the first replayed day", { 2000, 12, 2001, 12 }, true },
        { "the first replayed year", { 2001, 1, 2001, 1 }, false },
        { "this year", { 2026, 1, 2026, 12 }, false },
        { "an end year after this one", { 2025, 1, 2027, 1 }, true },
        { "a start year after this one", { 2027, 1, 2027, 1 }, true },
        { "a negative year", { -2024, 1, 2024, 1 }, true },
    };
    for (const Case& c : cases)
        EXPECT_EQ(warehouse::monthRangeRefusal(c.range, 2026).value_or(""),
            c.refused ? warehouse::yearRefused(2026) : std::string())
            << c.why;
    EXPECT_EQ(warehouse::yearRefused(2026), "EL AÑO DEBE ESTAR ENTRE 2001 Y 2026");
    // A month outside the year is named first: it is what the user typed wrong in any year.
    EXPECT_EQ(warehouse::monthRangeRefusal({ 0, 13, 0, 13 }, 2026).value_or(""), warehouse::MonthRefused);
}

// One message a run: a few months whole in its text, many as one line with every month in the details.
TEST(CostOfSalesMonths, ARunShowsOneMessageWhateverItsLength)
{
    // Each month gets the same figures, so the expected texts are known: the opening prints as
    // 1.00 and the closing as 4.00.
    const auto figuresOf = [](MonthRange range) {
        std::vector<MonthFigures> figures;
        for (const CostMonth& m : warehouse::costMonths(range))
            figures.push_back({ m, 1, 2, 3, 4 });
        return figures;
    };
    const auto three = warehouse::costOfSalesNotice(figuresOf({ 2024, 1, 2024, 3 }));
    EXPECT_TRUE(three.details.empty());
    // Three months of four messages make 12 lines, joined by 11 bars.
    EXPECT_EQ(std::ranges::count(three.text, '|'), 11);
    EXPECT_EQ(three.text.substr(0, three.text.find('|')), "AÑO: 2024 MES:  1 SALDO INICIAL:       1.00");

    const auto years = warehouse::costOfSalesNotice(figuresOf({ 2001, 1, 2026, 12 }));
    EXPECT_EQ(
        years.text, "COSTO DE VENTAS DE 312 MESES, DE 01/2001 A 12/2026|LAS CIFRAS DE CADA MES ESTAN EN EL DETALLE");
    // 2001 through 2026 is 26 years, or 312 months; at four lines each that is 1248 lines with
    // 1247 bars between them.
    EXPECT_EQ(std::ranges::count(years.details, '|'), 312 * 4 - 1);
    EXPECT_NE(years.details.find("AÑO: 2026 MES: 12 SALDO FINAL:       4.00"), std::string::npos);
}

// Holds a store with its warehouses and the open files that purchases are written through. Tests
// enter every purchase first and call run last, because run closes those files.
class CostOfSalesValues : public ::testing::Test {
protected:
    void SetUp() override
    {
        store_.addWarehouses();
        ASSERT_TRUE(files_.open());
    }

    // A purchase dated `date` in both its dates; its lines add to the header's totals as the forms do.
    void purchase(Long nromov, StdDate date, Long warehouse, Long tracod, std::function<void(CabMov&)> edit,
        std::vector<DetMov> lines = {})
    {
        CabMov h = header(nromov, date, "INGRESO", tracod, warehouse, "FA", nromov);
        edit(h);
        addHeader(files_, h);
        for (DetMov& l : lines) {
            // The line is tied to its header by the movement number, so callers leave it unset in
            // the lines they pass.
            l.NROMOV = nromov;
            files_.det.rec = l;
            ASSERT_TRUE(files_.det.add());
        }
    }

    static DetMov lineOf(Long article, Real quantity, Real total, const char* exonerado = "NO")
    {
        // The total in soles is set equal to the plain total even for a dollar purchase, so a
        // figure converted at the header's rate can only come from the total. Lines are taxed
        // unless "SI" is given.
        DetMov l;
        l.ARTCOD = article;
        l.LINCOD = "ABA";
        l.CANTID = quantity;
        l.EQUIVALENCIA = 1;
        l.TOTAL = total;
        l.TOTSOL = total;
        l.EXONERADO = exonerado;
        return l;
    }

    std::vector<MonthFigures> run(MonthRange range)
    {
        files_.close();
        std::vector<MonthFigures> figures;
        EXPECT_TRUE(warehouse::costOfSales(range, testCodes(), figures));
        return figures;
    }

    // Declared before the files so that it is destroyed after them.
    StockTestStore store_;
    warehouse::StockFiles files_;
};

// A taxed line of 118.00 with prices including 18 % IGV and a 10 % discount is worth 90.00; a dollar
// purchase's subtotal counts at its rate; an annulled purchase, a header without a document date and a
// non-costing warehouse's stock add nothing to what they would.
TEST_F(CostOfSalesValues, PurchasesAndStockOfAMonth)
{
    // 118.00 / 1.18 is 100.00, and less 10 % is 90.00. Dated in February, it reaches March only
    // through the opening balance.
    purchase(1, toStdDate(2016, 2, 10), warehouses::Costing, codes::Compra,
        [](CabMov& h) { h.INCLUYE = "SI", h.PIGV = 18, h.P_DSCTO = 10, h.SUBTOT = 90; }, { lineOf(100, 1, 118) });
    purchase(2, toStdDate(2016, 3, 5), warehouses::Costing, warehouse::PurchasesWithReceipt,
        [](CabMov& h) { h.MONCOD = "ME", h.DOLVEN = 3.251, h.SUBTOT = 100; }, { lineOf(200, 10, 100, "SI") });
    // Annulled: neither its 50.00 nor its 5 units may appear in the March figures.
    purchase(3, toStdDate(2016, 3, 6), warehouses::Costing, warehouse::PurchasesWithReceipt,
        [](CabMov& h) { h.FLGANU = "SI", h.SUBTOT = 50; }, { lineOf(100, 5, 50) });
    purchase(4, toStdDate(2016, 3, 7), warehouses::Costing, warehouse::PurchasesWithReceipt,
        [](CabMov& h) { h.FCHDOC = 0, h.SUBTOT = 70; }, { lineOf(100, 7, 70) });
    // Its 40.00 counts among the purchases without receipt, yet its 4 units add no value to the
    // closing stock, because the warehouse does not cost.
    purchase(5, toStdDate(2016, 3, 8), warehouses::NotCosting, warehouse::PurchasesWithoutReceipt,
        [](CabMov& h) { h.SUBTOT = 40; }, { lineOf(100, 4, 40) });
    // Dated on the last day of March to show that the day is included. The line is taxed but the
    // header's prices exclude IGV, so its 10.00 stays whole.
    purchase(6, toStdDate(2016, 3, 31), warehouses::Costing, codes::Inventario, [](CabMov& h) { h.INCLUYE = "NO"; },
        { lineOf(100, 1, 10) });

    const auto figures = run({ 2016, 3, 2016, 3 });

    ASSERT_EQ(figures.size(), 1u);
    EXPECT_DOUBLE_EQ(figures[0].opening, 90.00);
    EXPECT_DOUBLE_EQ(figures[0].withReceipt, 325.10);
    EXPECT_DOUBLE_EQ(figures[0].withoutReceipt, 40.00);
    // Article 100 in the costing warehouse: 1 at 90.00 and an inventory count of 1 worth 10.00 average
    // 50.00 over 2; article 200: the exempt dollar line, 100.00 x 3.251.
    EXPECT_DOUBLE_EQ(figures[0].closing, 100.00 + 325.10);
    EXPECT_EQ(warehouse::monthMessages(figures[0]),
        (std::vector<std::string> {
            "AÑO: 2016 MES:  3 SALDO INICIAL:      90.00",
            "AÑO: 2016 MES:  3 COMPRAS NORMALES:     325.10",
            "AÑO: 2016 MES:  3 COMPRAS SIN COMPROBANTE:      40.00",
            "AÑO: 2016 MES:  3 SALDO FINAL:     425.10",
        }));
}

TEST(CostOfSalesMessages, ASumTooWideForItsPictureIsWrittenWhole)
{
    // Only year and month are filled in, as the messages show nothing else of the month; the two
    // purchase figures stay at zero and print as 0.00.
    MonthFigures f { { 2017, 12, 0, 0, 0 } };
    f.opening = 12345678.9;
    f.closing = -1234567.5;
    const auto messages = warehouse::monthMessages(f);
    // Shorter amounts are padded on the left to a common width. This one is longer than that
    // width, so it follows the colon after a single space with no digit cut.
    EXPECT_EQ(messages[0], "AÑO: 2017 MES: 12 SALDO INICIAL: 12,345,678.90");
    EXPECT_EQ(messages[1], "AÑO: 2017 MES: 12 COMPRAS NORMALES:       0.00");
    EXPECT_EQ(messages[3], "AÑO: 2017 MES: 12 SALDO FINAL: -1,234,567.50");
}

// On random stores, the one walk with its month-edge readings gives every figure that building the
// balances afresh up to each edge gives.
TEST(CostOfSalesWalk, OneWalkAgreesWithRebuildingAtEveryEdge)
{
    // A fixed seed keeps the ranges repeatable, and sharing one generator across both stores lets
    // the second draw go on where the first ended.
    std::mt19937 pick(57);
    for (std::uint64_t seed : { 21u, 22u }) {
        RandomStore random(seed, toStdDate(2023, 10, 20), 160);
        for (int i = 0; i < 160; ++i)
            random.step(false);
        random.files.close();
        for (int round = 0; round < 4; ++round) {
            std::uniform_int_distribution<Long> month(1, 12);
            std::uniform_int_distribution<Long> year(2023, 2024);
            MonthRange range { year(pick), month(pick), 0, month(pick) };
            // The end year is never before the start year, and the swap below puts the months in
            // order: 9 and 4 become 4 and 9. Without both, a backward range would give two empty
            // results that agree while testing nothing.
            range.toYear = std::max(range.fromYear, year(pick));
            if (range.toMonth < range.fromMonth)
                std::swap(range.toMonth, range.fromMonth);
            std::vector<MonthFigures> once, rebuilt;
            ASSERT_TRUE(warehouse::costOfSales(range, testCodes(), once));
            ASSERT_TRUE(warehouse::costOfSalesRebuilding(range, testCodes(), rebuilt));
            // Stops here on a mismatch, since the loop indexes both lists by the first one's size.
            ASSERT_EQ(once.size(), rebuilt.size());
            for (std::size_t i = 0; i < once.size(); ++i) {
                SCOPED_TRACE("seed " + std::to_string(seed) + ", " + std::to_string(once[i].month.year) + "/"
                    + std::to_string(once[i].month.month));
                // Compared exactly, without the small tolerance used in the fixture test: both
                // ways must reach the very same number, not merely a close one.
                EXPECT_EQ(once[i].opening, rebuilt[i].opening);
                EXPECT_EQ(once[i].closing, rebuilt[i].closing);
                EXPECT_EQ(once[i].withReceipt, rebuilt[i].withReceipt);
                EXPECT_EQ(once[i].withoutReceipt, rebuilt[i].withoutReceipt);
            }
        }
    }
}

} // namespace
} // namespace vlm::test
