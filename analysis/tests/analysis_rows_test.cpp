// The rows the analyses work out from the sales documents, before any report prints them.

#include "analysis/document_rows.h"
#include "analysis/tests/analysis_fixture.h"
#include "analysis/weekly_sales.h"
#include "dictionary/records/linea.h"
#include "warehouse/documents/tests/support/stock_test_store.h"

#include <gtest/gtest.h>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace vlm::test {
namespace {

StdDate march(unsigned day)
{
    return toStdDate(2026, 3, day);
}

// The other fields keep their defaults, which the first case below shows to take in every
// warehouse, transaction and client.
analysis::DocumentChoice between(StdDate from, StdDate to)
{
    analysis::DocumentChoice choice;
    choice.from = from;
    choice.to = to;
    return choice;
}

// The fixture writes NUMERO equal to the movement number, so the lists below name sales by their
// first field. The order of the rows counts in the comparison.
std::vector<Long> numbersOf(const std::vector<Kardex>& rows)
{
    std::vector<Long> numbers;
    for (const Kardex& row : rows)
        numbers.push_back(row.NUMERO);
    return numbers;
}

// Gives each test an empty store of its own. The weekly tests build on it too.
class DocumentRows : public ::testing::Test {
protected:
    StockTestStore store_;
};

// ---------------------------------------------------------------------------------------------------
// The documents both analyses read

TEST_F(DocumentRows, OnlyBoletasAndFacturasOfTheChoiceAreRead)
{
    // The fields run number, date, type, total, transaction, warehouse, client, annulled and kind.
    // Sales 1, 2, 10 and 11 are the ones that pass every fixed condition, and they differ in type,
    // transaction, warehouse or client so that each filter can part them.
    const Sale sales[] = {
        { 1, march(1), "BV", 10, 1, 1, 57 }, { 2, march(1), "FA", 20, 1, 2, 57.5 }, { 3, march(1), "NC", 30 },
        { 4, march(1), "ND", 40 }, { 5, march(1), "GR", 50 },
        { 6, march(1), "  ", 60 }, // blank and one-letter codes are in no list (D7)
        { 7, march(1), "B", 70 }, { 8, march(1), "V ", 80 }, { 9, march(2), "BV", 90, 1, 1, 57, "SI" }, // annulled
        { 10, march(2), "FA", 100, 2, 1, 57 }, { 11, march(2), "BV", 110, 0, 1, 57 },
        { 12, march(2), "FA", 120, 1, 1, 57, "NO", "INGRESO" }, // a purchase typed as a factura
        { 13, march(4), "BV", 130 }, // after the range
    };
    for (const Sale& s : sales)
        addSale(s);

    // narrow is a plain function pointer, so a case's lambda cannot capture anything and works on
    // the choice alone.
    struct Case {
        const char* name;
        void (*narrow)(analysis::DocumentChoice&);
        std::vector<Long> expected;
    };
    // A range that runs backwards, or a type outside the two analysed, still succeeds and gives no
    // rows.
    const Case cases[] = {
        { "every boleta and factura of the range", [](analysis::DocumentChoice&) {}, { 1, 2, 10, 11 } },
        { "warehouse 0 is every warehouse", [](analysis::DocumentChoice& c) { c.warehouse = 0; }, { 1, 2, 10, 11 } },
        { "warehouse 2", [](analysis::DocumentChoice& c) { c.warehouse = 2; }, { 2 } },
        { "transaction 0 is every transaction", [](analysis::DocumentChoice& c) { c.transaction = 0; },
            { 1, 2, 10, 11 } },
        { "transaction 2", [](analysis::DocumentChoice& c) { c.transaction = 2; }, { 10 } },
        { "client 57 is not 57.5", [](analysis::DocumentChoice& c) { c.client = 57; }, { 1, 10, 11 } },
        { "facturas only", [](analysis::DocumentChoice& c) { c.document = "FA"; }, { 2, 10 } },
        { "credit notes are never analysed", [](analysis::DocumentChoice& c) { c.document = "NC"; }, {} },
        { "a range that runs backwards", [](analysis::DocumentChoice& c) { std::swap(c.from, c.to); }, {} },
    };
    for (const Case& c : cases) {
        // Made anew for each case, so that one case's narrowing does not reach the next.
        analysis::DocumentChoice choice = between(march(1), march(3));
        c.narrow(choice);
        // Both collectors are held to the same list, since they have to read the same documents. A
        // change to one selection and not the other fails here.
        std::vector<Kardex> cost;
        ASSERT_TRUE(analysis::collectPurchaseCostRows(choice, cost)) << c.name;
        EXPECT_EQ(numbersOf(cost), c.expected) << c.name;
        std::vector<Kardex> margin;
        ASSERT_TRUE(analysis::collectMarginProfitRows(choice, margin)) << c.name;
        EXPECT_EQ(numbersOf(margin), c.expected) << c.name;
    }
}

// ---------------------------------------------------------------------------------------------------
// Sales against their last purchase cost

TEST_F(DocumentRows, ADocumentCostsItsLinesAtTheirLastPurchaseInTheirOwnUnits)
{
    // Three entries of one article: two for unit 1 from different suppliers, where the later date
    // decides, and one for unit 3, whose price must not be used for unit 1.
    addPurchase(10, 1, march(1) - 40, 4.00, 7);
    addPurchase(10, 1, march(1) - 10, 5.50, 8); // the latest entry of the unit
    addPurchase(10, 3, march(1) - 20, 60.00, 7); // the same article by the hundred
    // 57.9 shows that the client's fraction is cut off and not rounded, which would give 58.
    Sale dollars { 1, march(2), "FA", 150 };
    dollars.client = 57.9;
    dollars.currency = "ME"; // its total is set against soles as it stands
    addSale(dollars);
    addSaleLine(1, 10, 1, 2);
    addSaleLine(1, 10, 3, 1.5);
    addSaleLine(1, 99, 1, 3); // never bought: costs nothing
    addSale({ 2, march(2), "BV", 80 }); // no lines
    // A total of zero with a returned line: a cost of 1 x 5.50 taken back leaves a profit of 0 +
    // 5.50.
    addSale({ 3, march(2), "BV", 0 });
    addSaleLine(3, 10, 1, -1); // a line returned: a negative cost

    std::vector<Kardex> rows;
    ASSERT_TRUE(analysis::collectPurchaseCostRows(between(march(1), march(31)), rows));
    ASSERT_EQ(rows.size(), 3u);
    // 11.00 + 90.00 = 101.00, and nothing for the article never bought. The sale of 150 leaves 49.
    EXPECT_DOUBLE_EQ(rows[0].COSTO, 2 * 5.50 + 1.5 * 60.00);
    EXPECT_DOUBLE_EQ(rows[0].TOTVAL, 150);
    EXPECT_DOUBLE_EQ(rows[0].TOTAL, 150 - 101);
    EXPECT_EQ(rows[0].CONCOD, 57) << "the client without its fraction";
    EXPECT_EQ(rows[0].TRACOD, 1);
    EXPECT_EQ(rows[0].DOCCOD.str(), "FA");
    EXPECT_EQ(rows[0].FECHA, march(2));
    // The row names its document by NUMERO and leaves the movement number at zero.
    EXPECT_EQ(rows[0].NROMOV, 0);
    // A document without lines keeps its row, and its whole total counts as profit.
    EXPECT_DOUBLE_EQ(rows[1].COSTO, 0);
    EXPECT_DOUBLE_EQ(rows[1].TOTAL, 80);
    EXPECT_DOUBLE_EQ(rows[2].COSTO, -5.50);
    EXPECT_DOUBLE_EQ(rows[2].TOTAL, 5.50);
}

TEST_F(DocumentRows, WithoutACatalogueEveryDocumentCostsNothing)
{
    // The line sells two units, yet with no purchase on file the cost is zero and the profit is
    // the full 12.34.
    addSale({ 1, march(2), "BV", 12.34 });
    addSaleLine(1, 10, 1, 2);
    std::vector<Kardex> rows;
    ASSERT_TRUE(analysis::collectPurchaseCostRows(between(march(1), march(31)), rows));
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_DOUBLE_EQ(rows[0].COSTO, 0);
    EXPECT_DOUBLE_EQ(rows[0].TOTAL, 12.34);
}

// ---------------------------------------------------------------------------------------------------
// Profit by line margin

TEST(LineMarginProfit, ALinesShareOfItsMarginIsRoundedToTheCentHalfAwayFromZero)
{
    struct Case {
        const char* name;
        Real total;
        const char* exempt;
        Real igv;
        Real margin;
        Real profit;
    };
    // With tax, 118.00 / 1.18 = 100.00 and 20 % of it is 20.00; exempt, 20 % of 118.00 is 23.60.
    // Half of 1.15 is 0.575, which goes to 0.58, and its negative to -0.58. An IGV of -100 makes
    // the divisor 1 - 1 = 0, and the profit is then 0.
    const Case cases[] = {
        { "taxed: the IGV comes out first", 118.00, "", 18, 20, 20.00 },
        { "exempt: the margin on the whole amount", 118.00, "SI", 18, 20, 23.60 },
        { "\"NO\" is taxed like blank", 118.00, "NO", 18, 20, 20.00 },
        { "anything but \"SI\" is taxed", 118.00, "si", 18, 20, 20.00 },
        { "half a cent up, where binary rounding gives 0.57", 1.15, "SI", 18, 50, 0.58 },
        { "half a cent down for a return", -1.15, "SI", 18, 50, -0.58 },
        { "a line of no margin", 118.00, "", 18, 0, 0 },
        { "an IGV of -100 % divides by nothing (D5)", 118.00, "", -100, 20, 0 },
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(analysis::lineMarginProfit(c.total, c.exempt, c.igv, c.margin), c.profit) << c.name;
}

TEST_F(DocumentRows, ADocumentsProfitAddsItsLinesRoundedProfitsWhateverItsPricesInclude)
{
    addRecord<Linea>([](Linea& l) {
        l.LINCOD = "ABA";
        l.LINNOM = "ABARROTES";
        l.PORUTI = 20;
    });
    addRecord<Linea>([](Linea& l) {
        l.LINCOD = "MIT";
        l.LINNOM = "MENAJE";
        l.PORUTI = 50;
    });
    // The header's 300 differs on purpose from the lines, which add up to 289.45, so the check on
    // TOTVAL shows which of the two the row takes.
    Sale sale { 1, march(2), "FA", 300 };
    sale.client = 58.5;
    addSale(sale);
    {
        // Sale has no field for INCLUYE, so the stored header is read back by its movement number,
        // changed and put again.
        File<CabMov> cab;
        ASSERT_TRUE(cab.open());
        // The key field has to be filled before get(), which looks the record up by it.
        cab.rec.NROMOV = 1;
        ASSERT_TRUE(cab.get("CabMov01"));
        cab.rec.INCLUYE = "NO"; // the IGV is taken out all the same
        ASSERT_TRUE(cab.put());
    }
    addSaleLine(1, 10, 1, 1, 118.00, "ABA", "");
    addSaleLine(1, 11, 1, 1, 118.00, "ABA", "SI");
    addSaleLine(1, 12, 1, 1, 50.00, "ZZZ", ""); // a product line that is gone earns nothing
    // Three lines of 0.575 rounded one by one give 1.74, while their unrounded sum of 1.725 could
    // not. That tells rounding by line from rounding by document.
    for (int i = 0; i < 3; ++i)
        addSaleLine(1, 20 + i, 1, 1, 1.15, "MIT", "SI"); // 0.58 each

    std::vector<Kardex> rows;
    ASSERT_TRUE(analysis::collectMarginProfitRows(between(march(1), march(31)), rows));
    ASSERT_EQ(rows.size(), 1u);
    // 45.34 in all. The tolerance only covers the error of adding doubles.
    EXPECT_NEAR(rows[0].COSTO, 20.00 + 23.60 + 3 * 0.58, 1e-9);
    EXPECT_DOUBLE_EQ(rows[0].TOTVAL, 300);
    EXPECT_EQ(rows[0].CONCOD, 58);
    EXPECT_DOUBLE_EQ(rows[0].TOTAL, 0) << "the profit stands in KAR:COSTO alone";
    EXPECT_EQ(rows[0].TRACOD, 0);
}

// ---------------------------------------------------------------------------------------------------
// Sales by week and weekday

TEST(WeeklySalesTexts, MonthsAndDaysAreWrittenAsTheReportPrintsThem)
{
    // A month outside 1 to 12 gives an empty name and not an error.
    EXPECT_EQ(analysis::monthName(1), "ENERO");
    EXPECT_EQ(analysis::monthName(9), "SEPTIEMBRE");
    EXPECT_EQ(analysis::monthName(12), "DICIEMBRE");
    EXPECT_EQ(analysis::monthName(13), "");
    // A one-digit day is padded to three characters, the width the weekly report gives the day
    // text.
    EXPECT_EQ(analysis::dayText(toStdDate(2026, 8, 5)), "/5 ");
    EXPECT_EQ(analysis::dayText(toStdDate(2026, 8, 15)), "/15");
    EXPECT_EQ(analysis::dayText(toStdDate(2026, 8, 31)), "/31");
}

TEST(WeeklySalesChoice, JanuaryReadsJanuaryAndDecemberOfTheYearBeforeThenItself)
{
    // The choice reads year, month, salesman, transaction. The months come back as the same month
    // a year before, the month before and the month itself, so they stand in date order: 2026-01,
    // 2026-12, 2027-01.
    const auto months = analysis::analysedMonths({ 2027, 1, 0, 1 });
    EXPECT_EQ(std::make_tuple(months[0].year, months[0].month, months[0].name), std::make_tuple(2026, 1, "ENERO"));
    EXPECT_EQ(std::make_tuple(months[1].year, months[1].month, months[1].name), std::make_tuple(2026, 12, "DICIEMBRE"));
    EXPECT_EQ(std::make_tuple(months[2].year, months[2].month, months[2].name), std::make_tuple(2027, 1, "ENERO"));
    // Away from January the month before stays in the same year.
    const auto march2027 = analysis::analysedMonths({ 2027, 3, 0, 1 });
    EXPECT_EQ(std::make_tuple(march2027[1].year, march2027[1].month), std::make_tuple(2027, 2));

    // An empty text means the choice is accepted. Years 2001 to 2099 and months 1 to 12 pass, and
    // the values just outside each end are refused.
    EXPECT_EQ(analysis::weeklyChoiceRefusal({ 2001, 1, 0, 1 }), "");
    EXPECT_EQ(analysis::weeklyChoiceRefusal({ 2099, 12, 0, 1 }), "");
    EXPECT_NE(analysis::weeklyChoiceRefusal({ 2000, 5, 0, 1 }), "");
    EXPECT_NE(analysis::weeklyChoiceRefusal({ 2100, 5, 0, 1 }), "");
    EXPECT_NE(analysis::weeklyChoiceRefusal({ 2026, 0, 0, 1 }), "");
    EXPECT_NE(analysis::weeklyChoiceRefusal({ 2026, 13, 0, 1 }), "");
}

class WeeklySales : public DocumentRows {
protected:
    // Returns the rows even when the collection fails, since a function with a result cannot use
    // ASSERT. The failure is recorded with its message and the test goes on.
    static std::vector<Kardex> weeks(analysis::WeeklySalesChoice choice)
    {
        std::vector<Kardex> rows;
        const Status collected = analysis::collectWeeklySales(choice, rows);
        EXPECT_TRUE(collected) << collected.message;
        return rows;
    }
    // Points into the rows it was given, so they have to outlive the result unchanged. It is null
    // when the week has no row, and callers assert it before they read through it.
    static const Kardex* week(const std::vector<Kardex>& rows, Long year, Long month, Long number)
    {
        for (const Kardex& row : rows)
            if (row.ANNIO == year && row.MES == month && row.SEMANA == number)
                return &row;
        return nullptr;
    }
};

StdDate august(unsigned day)
{
    return toStdDate(2026, 8, day); // the 1st of August 2026 is a Saturday
}

TEST_F(WeeklySales, AMonthStartingOnSaturdayHasAOneDayFirstWeekAndASixthWeek)
{
    // Weeks end on Saturday, so week 1 is the 1st alone, week 2 the 2nd to the 8th, and week 6 the
    // 30th and 31st.
    addSale({ 1, august(1), "BV", 10 });
    addSale({ 2, august(2), "FA", 20 });
    addSale({ 3, august(8), "BV", 30 });
    addSale({ 4, august(30), "BV", 40 });
    addSale({ 5, august(31), "BV", 50 });
    const auto rows = weeks({ 2026, 8, 0, 1 });
    // Weeks 3 to 5 had no sales and get no row.
    ASSERT_EQ(rows.size(), 3u);
    const Kardex* first = week(rows, 2026, 8, 1);
    ASSERT_TRUE(first);
    EXPECT_DOUBLE_EQ(first->TOTSAB, 10);
    EXPECT_EQ(first->DIASAB, "/1");
    EXPECT_DOUBLE_EQ(first->TOTAL, 10);
    EXPECT_EQ(first->MESES.str(), "AGOSTO");
    const Kardex* second = week(rows, 2026, 8, 2);
    ASSERT_TRUE(second);
    EXPECT_DOUBLE_EQ(second->TOTDOM, 20);
    EXPECT_EQ(second->DIADOM, "/2");
    EXPECT_DOUBLE_EQ(second->TOTSAB, 30);
    EXPECT_EQ(second->DIASAB, "/8");
    EXPECT_DOUBLE_EQ(second->TOTAL, 50);
    const Kardex* sixth = week(rows, 2026, 8, 6);
    ASSERT_TRUE(sixth);
    EXPECT_DOUBLE_EQ(sixth->TOTDOM, 40);
    EXPECT_DOUBLE_EQ(sixth->TOTLUN, 50);
    EXPECT_EQ(sixth->DIALUN, "/31");
    // The Tuesday of that week is already the 1st of September, so its day text stays blank.
    EXPECT_TRUE(sixth->DIAMAR.blank());
}

TEST_F(WeeklySales, ACreditNoteLowersItsDayAndWeekAndOneDayKeepsOneCell)
{
    // Tuesday comes to 100 + 30.50 - 50 = 80.50 in a single cell, and Wednesday's 7 brings the
    // week to 87.50.
    addSale({ 1, august(4), "BV", 100 }); // a Tuesday
    addSale({ 2, august(4), "FA", 30.5 });
    addSale({ 3, august(4), "NC", 50 });
    addSale({ 4, august(5), "FA", 7 });
    const auto rows = weeks({ 2026, 8, 0, 1 });
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].SEMANA, 2);
    EXPECT_DOUBLE_EQ(rows[0].TOTMAR, 80.5);
    EXPECT_EQ(rows[0].DIAMAR, "/4");
    EXPECT_DOUBLE_EQ(rows[0].TOTMIE, 7);
    EXPECT_DOUBLE_EQ(rows[0].TOTAL, 87.5);
}

TEST_F(WeeklySales, OnlyDocumentsOfTheTransactionSalesmanAndTypesCount)
{
    // The totals are chosen so that a sum tells which sales went into it: a document counted by
    // mistake adds its own 400, 500, 600, 700 or 1000.
    Sale other { 2, august(3), "BV", 1000 };
    other.salesman = 9;
    const Sale kept[] = { { 1, august(3), "BV", 10, 1, 1, 57, "NO", "SALIDA", 5 },
        { 3, august(3), "FA", 20, 1, 1, 57, "NO", "", 5 } }; // the movement kind is not asked
    for (const Sale& s : kept)
        addSale(s);
    addSale(other);
    addSale({ 4, august(3), "BV", 400, 1, 1, 57, "SI", "SALIDA", 5 }); // annulled
    addSale({ 5, august(3), "ND", 500, 1, 1, 57, "NO", "SALIDA", 5 });
    addSale({ 6, august(3), "  ", 600, 1, 1, 57, "NO", "SALIDA", 5 });
    addSale({ 7, august(3), "BV", 700, 0, 1, 57, "NO", "SALIDA", 5 }); // no transaction

    struct Case {
        const char* name;
        analysis::WeeklySalesChoice choice;
        Real total;
    };
    // Salesman 0 takes in all of them, but transaction 0 is matched as it stands, unlike in the
    // document analyses, where 0 means every transaction. Only sale 7 has it, hence 700.
    const Case cases[] = {
        { "salesman 5, sales transaction", { 2026, 8, 5, 1 }, 30 },
        { "every salesman", { 2026, 8, 0, 1 }, 1030 },
        { "transaction 0 reads only documents without one", { 2026, 8, 5, 0 }, 700 },
    };
    for (const Case& c : cases) {
        const auto rows = weeks(c.choice);
        ASSERT_EQ(rows.size(), 1u) << c.name;
        EXPECT_DOUBLE_EQ(rows[0].TOTAL, c.total) << c.name;
    }
}

TEST_F(WeeklySales, TheThreeMonthsComeInOrderAndAMonthWithoutSalesHasNoWeeks)
{
    // Sales 1 to 3 fall one in each month read. Sale 4 lies between the first two months and sale
    // 5 on the day before the first, so a single span of dates or a wrong year would let one in.
    addSale({ 1, toStdDate(2026, 1, 14), "BV", 1 });
    addSale({ 2, toStdDate(2026, 12, 1), "BV", 2 });
    addSale({ 3, toStdDate(2027, 1, 31), "BV", 3 });
    addSale({ 4, toStdDate(2026, 2, 1), "BV", 4 }); // read by no pass
    addSale({ 5, toStdDate(2025, 12, 31), "BV", 5 });
    auto rows = weeks({ 2027, 1, 0, 1 });
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(std::make_tuple(rows[0].ANNIO, rows[0].MES, rows[0].MESES.str()), std::make_tuple(2026, 1, "ENERO"));
    EXPECT_EQ(std::make_tuple(rows[1].ANNIO, rows[1].MES, rows[1].MESES.str()), std::make_tuple(2026, 12, "DICIEMBRE"));
    EXPECT_EQ(std::make_tuple(rows[2].ANNIO, rows[2].MES, rows[2].TOTAL), std::make_tuple(2027, 1, 3.0));

    // No sale in March 2026 nor in February 2027: March 2027 alone.
    addSale({ 6, toStdDate(2027, 3, 2), "FA", 6 });
    // Reads March 2026, February 2027 and March 2027. The sales added earlier fall in none of
    // them, so one week is left.
    rows = weeks({ 2027, 3, 0, 1 });
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(std::make_tuple(rows[0].ANNIO, rows[0].MES), std::make_tuple(2027, 3));
}

// The three months are one run to the user: its bar counts the days of the three months together, from
// the first day of the month a year before to the last of the month itself, and never starts again.
TEST_F(WeeklySales, TheProgressRunsOnceAcrossTheThreeMonths)
{
    addSale({ 1, toStdDate(2026, 1, 14), "BV", 1 });
    addSale({ 2, toStdDate(2026, 12, 1), "BV", 2 });
    addSale({ 3, toStdDate(2027, 1, 31), "BV", 3 });
    // Keeps each pair of step and total the progress reports, in order, so that a restart or a
    // changed total would show.
    std::vector<std::pair<int, int>> told;
    PassProgress progress([&](std::string_view, int done, int total) {
        told.emplace_back(done, total);
        return true;
    });
    analysis::WeeklySalesChoice choice { 2027, 1, 0, 1 };
    // The choice holds only a pointer, and weeks() takes the choice by value, so the copy reports
    // to this same object, which has to outlive the run.
    choice.progress = &progress;
    ASSERT_EQ(weeks(choice).size(), 3u);
    // 31 days of January 2026, 31 of December 2026 and 31 of January 2027: 93 days, steps 0 to 92.
    const std::vector<std::pair<int, int>> expected { { 13, 92 }, { 31 + 0, 92 }, { 62 + 30, 92 } };
    // One step is told for each of the three sales: the 14th of January is day 13 counted from 0,
    // the 1st of December day 31, and the 31st of January day 92, where the bar is full.
    EXPECT_EQ(told, expected);
}

} // namespace
} // namespace vlm::test
