// The three analysis reports as their preview receives them, from what a run left in the work file.

#include "analysis/document_rows.h"
#include "analysis/reports/document_analysis_report.h"
#include "analysis/reports/repanalisis_ventas.h"
#include "analysis/tests/analysis_fixture.h"
#include "analysis/weekly_sales.h"
#include "dictionary/globals.h"
#include "dictionary/records/contacto.h"
#include "dictionary/records/linea.h"
#include "dictionary/rounding.h"
#include "dictionary/work_file_run.h"
#include "shell/support/report/report_session.h"
#include "shell/support/tests/report_test_support.h"
#include "warehouse/documents/tests/support/stock_test_store.h"

#include <cstdio>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace vlm::test {
namespace {

using Row = std::vector<std::string>;
using Rows = std::vector<Row>;
using Kind = analysis::DocumentAnalysisReport::Kind;

// The sales fall on the 2nd, 3rd and 4th of March 2026, a Monday to a Wednesday.
constexpr int Days = 3;
constexpr int SalesADay = 15; // two pages at least

StdDate march(unsigned day)
{
    return toStdDate(2026, 3, day);
}

// A text of blanks becomes empty: the first erase takes everything, and the second then starts at
// npos + 1, which is 0.
std::string trimmed(std::string text)
{
    text.erase(0, text.find_first_not_of(' '));
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

// The thousands commas have to go first, since std::stod stops at a comma and would read
// "1,237.50" as 1. It throws on a text without a number.
double figure(const std::string& text)
{
    std::string digits;
    for (char c : text)
        if (c != ',')
            digits += c;
    return std::stod(digits);
}

// Every page's rows, each text without the blanks its picture pads it with.
std::vector<Rows> pagesOf(ReportJob& report)
{
    // The checks here are EXPECTs because a function that returns a value cannot use ASSERT. With
    // nothing displayed the result is empty, so callers assert the number of pages before they
    // index one.
    RecordingFrame frame;
    ScriptedKit kit;
    EXPECT_EQ(runReport(report, frame, kit), 1);
    EXPECT_TRUE(frame.warnings.empty());
    std::vector<Rows> pages;
    if (kit.displayed.empty())
        return pages;
    for (const Page& page : kit.displayed.front().pages) {
        Rows rows;
        // The row is taken by value, so trimming it leaves the recorded page as it was.
        for (Row row : page.rows()) {
            for (std::string& text : row)
                text = trimmed(text);
            rows.push_back(row);
        }
        pages.push_back(rows);
    }
    return pages;
}

// The figure after the label on each row that carries it.
std::vector<double> figuresAfter(const std::vector<Rows>& pages, const std::string& label)
{
    // The label has to be the whole trimmed text, not a part of it. A label that ends its row has
    // no figure and is passed over.
    std::vector<double> figures;
    for (const Rows& page : pages)
        for (const Row& row : page)
            for (std::size_t i = 0; i + 1 < row.size(); ++i)
                if (row[i] == label)
                    figures.push_back(figure(row[i + 1]));
    return figures;
}

// Three days of fifteen sales each, by clients 57 (on file) and 58 (gone); every sale a line of one
// kilo of sugar, last bought at 5.50, in a line of 20 % margin.
class AnalysisReports : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Set before any report is made, since the weekly report copies the company's name in its
        // constructor.
        Gd_CFG_Empresa = "COMERCIAL PEÑA S.A.C.";
        addRecord<Contacto>([](Contacto& c) {
            c.CONCOD = 57;
            c.CONRAZ = "BODEGA ÑAÑA";
        });
        // "ABA" is the product line that addLine() gives when none is named, so the 20 % applies
        // to all the lines written below.
        addRecord<Linea>([](Linea& l) {
            l.LINCOD = "ABA";
            l.PORUTI = 20;
        });
        // Dated 24 February, before the first sale.
        addPurchase(10, 1, march(1) - 5, 5.50);
        // One writer keeps both files open over the 45 sales and their lines, where addSale()
        // would open them again for each.
        SaleWriter writer;
        Long nromov = 0;
        for (int day = 1; day <= Days; ++day)
            for (int n = 0; n < SalesADay; ++n) {
                ++nromov;
                // Totals run from 11.00 for movement 1 to 55.00 for movement 45, so no two sales
                // look alike. Each day starts with a BV and alternates with FA.
                Sale sale { nromov, march(static_cast<unsigned>(day + 1)), n % 2 ? "FA" : "BV", 10.0 + nromov };
                // The first sale of a day and every third after it go to client 58, so movements 1
                // and 4 are his and 2 and 3 are not.
                sale.client = n % 3 ? 57 : 58;
                writer.add(sale);
                writer.addLine(nromov, 10, 1, 1, 10.0 + nromov);
            }
    }
    // The company's name is a global that outlives the test, so it is reset for the next one.
    void TearDown() override { Gd_CFG_Empresa = ""; }

    // The run's rows left in the work file, as the window leaves them.
    static void leaveInWorkFile(const std::vector<Kardex>& rows)
    {
        // Declared before the run that points to it, so it is destroyed after it. A failed ASSERT
        // below leaves this helper only, not the test that called it.
        File<Kardex> work;
        WorkFileRun run({ &work });
        ASSERT_TRUE(writeWorkRows(run, work, rows));
    }

    static analysis::DocumentChoice choice()
    {
        analysis::DocumentChoice chosen;
        chosen.warehouse = 1;
        chosen.from = march(1);
        chosen.to = march(31);
        return chosen;
    }

    // GoogleTest builds the fixture anew for each test, so the store is there before SetUp()
    // writes to it and no test sees another's records.
    StockTestStore store_;
};

// Follows the rows from the sales through the work file to the printed pages, and works out the
// expected profits from the fixture's own formula.
TEST_F(AnalysisReports, SalesAgainstPurchasePrintByDayWithARunningTotalOnEachPage)
{
    std::vector<Kardex> rows;
    ASSERT_TRUE(analysis::collectPurchaseCostRows(choice(), rows));
    leaveInWorkFile(rows);
    analysis::DocumentAnalysisReport report(Kind::SalesAgainstPurchase, choice());
    const std::vector<Rows> pages = pagesOf(report);
    ASSERT_GE(pages.size(), 2u);

    // The page header takes rows 0 to 3 and the date row 4, so the first document is row 5.
    EXPECT_EQ(pages[0][0], (Row { "COMERCIAL PEÑA S.A.C.", "Página    1" }));
    EXPECT_EQ(pages[0][1], (Row { "REPORTE DE VENTAS - COMPRAS     DEL ALMACEN : 01" }));
    EXPECT_EQ(pages[0][2], (Row { "DESDE EL : 01/03/2026  HASTA EL : 31/03/2026" }));
    EXPECT_EQ(pages[0][3], (Row { "DOCUMENTO", "VENTA", "ULT.COMPRA", "UTILIDAD" }));
    EXPECT_EQ(pages[0][4], (Row { "FECHA :", "02/03/2026" }));
    EXPECT_EQ(pages[0][5], (Row { "BV", "001", "0000001", "11.00", "5.50", "5.50" }));
    EXPECT_EQ(pages[0][6], (Row { "FA", "001", "0000002", "12.00", "5.50", "6.50" }));

    // Each day's profit, and each page's running total up to its own last row (D35).
    const std::vector<double> days = figuresAfter(pages, "UTILIDAD DEL DIA :");
    ASSERT_EQ(days.size(), std::size_t(Days));
    double expected = 0;
    for (int day = 0; day < Days; ++day) {
        // The three days come to 187.50, 412.50 and 637.50, together 1,237.50.
        double sum = 0;
        for (int n = 1; n <= SalesADay; ++n)
            sum += 10.0 + day * SalesADay + n - 5.50;
        EXPECT_NEAR(days[static_cast<std::size_t>(day)], sum, 0.005) << "day " << day + 1;
        expected += sum;
    }
    // Not reset from page to page: a footer has to match the profit of the rows on its own page
    // and on those before it.
    double printed = 0;
    for (const Rows& page : pages) {
        // A document's row is told from headings and totals by its six texts and its type, with
        // the profit last.
        for (const Row& row : page)
            if (row.size() == 6 && (row[0] == "BV" || row[0] == "FA"))
                printed += figure(row[5]);
        const std::vector<double> footer = figuresAfter({ page }, "UTILIDAD TOTAL :");
        ASSERT_EQ(footer.size(), 1u);
        EXPECT_NEAR(footer[0], printed, 0.005);
    }
    // The last footer has to agree with the sum of the days as well, which ties the two kinds of
    // total together.
    EXPECT_NEAR(figuresAfter({ pages.back() }, "UTILIDAD TOTAL :").at(0), expected, 0.005);
}

TEST_F(AnalysisReports, ProfitByMarginNamesTheClientAndTotalsWithThreeDecimals)
{
    std::vector<Kardex> rows;
    ASSERT_TRUE(analysis::collectMarginProfitRows(choice(), rows));
    leaveInWorkFile(rows);
    analysis::DocumentAnalysisReport report(Kind::MarginProfit, choice());
    const std::vector<Rows> pages = pagesOf(report);
    ASSERT_GE(pages.size(), 2u);

    EXPECT_EQ(pages[0][1], (Row { "REPORTE DE UTILIDADES POR VENTAS   DEL ALMACEN : 01" }));
    EXPECT_EQ(pages[0][3], (Row { "DOCUMENTO", "RAZON SOCIAL", "VENTA", "UTILIDAD" }));
    // Movement 1 is client 58, who is gone: a blank name, not the name of the row before.
    EXPECT_EQ(pages[0][5], (Row { "BV", "001", "0000001", "", "11.00", "1.86" })) << "11.00 / 1.18 x 20 % = 1.86";
    // 12.00 / 1.18 x 20 % = 2.034, printed as 2.03. The next two come to 2.203 and 2.373 in the
    // same way.
    EXPECT_EQ(pages[0][6], (Row { "FA", "001", "0000002", "BODEGA ÑAÑA", "12.00", "2.03" }));
    EXPECT_EQ(pages[0][7], (Row { "BV", "001", "0000003", "BODEGA ÑAÑA", "13.00", "2.20" }));
    EXPECT_EQ(pages[0][8], (Row { "FA", "001", "0000004", "", "14.00", "2.37" }));

    // In this analysis the rows carry the profit in COSTO, so their sum is what the printed totals
    // have to reach.
    double all = 0;
    for (const Kardex& row : rows)
        all += row.COSTO;
    const std::vector<double> days = figuresAfter(pages, "UTILIDAD DEL DIA :");
    ASSERT_EQ(days.size(), std::size_t(Days));
    EXPECT_NEAR(days[0] + days[1] + days[2], all, 0.0005);
    const std::vector<double> total = figuresAfter({ pages.back() }, "UTILIDAD TOTAL :");
    ASSERT_EQ(total.size(), 1u);
    EXPECT_NEAR(total[0], all, 0.0005);
    for (const Row& row : pages.back()) {
        if (!row.empty() && row[0] == "UTILIDAD TOTAL :") {
            // Counts from the point to the end of the text: in "12.340" that is 6 - 2 = 4, the
            // point and three digits.
            EXPECT_EQ(row[1].size() - row[1].find('.'), 4u) << "three decimals: " << row[1];
        }
    }
}

TEST_F(AnalysisReports, TheWeeklyAnalysisPrintsAMonthAWeekALineAndTheMonthsSums)
{
    // Stored with a positive 50, and expected below as -50.00 because a credit note lowers the
    // sales.
    addSale({ 100, toStdDate(2026, 2, 24), "NC", 50 }); // a Tuesday of February, the month before
    std::vector<Kardex> rows;
    // The run also reads March 2025, which has no sales and so prints no month.
    ASSERT_TRUE(analysis::collectWeeklySales({ 2026, 3, 0, 1 }, rows));
    leaveInWorkFile(rows);
    analysis::REPANALISIS_VENTAS report({ "", toStdDate(2026, 3, 31) });
    const std::vector<Rows> pages = pagesOf(report);
    ASSERT_EQ(pages.size(), 1u);
    const Rows& page = pages[0];

    EXPECT_EQ(page[0], (Row { "COMERCIAL PEÑA S.A.C.", "Página    1" }));
    EXPECT_EQ(page[1], (Row { "ANALISIS DE VENTAS     AL : 31/03/2026" }));
    EXPECT_EQ(page[2], (Row { "V E N D E D O R  : G E N E R A L" }));
    EXPECT_EQ(
        page[3], (Row { "Domingo", "Lunes", "Martes", "Miercoles", "Jueves", "Viernes", "Sabado", "Total Semana" }));
    // February 2026 starts on a Sunday: the note of Tuesday the 24th is in week 4.
    EXPECT_EQ(page[4], (Row { "MES :", "FEBRERO", "AÑO :", "2026" }));
    // Sixteen texts: the week, seven pairs of amount and day, and the week's total. A day without
    // sales still gives its pair, 0.00 and a blank.
    EXPECT_EQ(page[5],
        (Row {
            "4", "0.00", "", "0.00", "", "-50.00", "/24", "0.00", "", "0.00", "", "0.00", "", "0.00", "", "-50.00" }));
    // The month's sums have no day texts beside them, which leaves eight.
    EXPECT_EQ(page[6], (Row { "0.00", "0.00", "-50.00", "0.00", "0.00", "0.00", "0.00", "-50.00" }));
    // March 2026 starts on a Sunday: the 2nd to the 4th in week 1, no sales on the other days.
    EXPECT_EQ(page[7], (Row { "MES :", "MARZO", "AÑO :", "2026" }));
    // The days come to 270, 495 and 720 and the week to 1,485, so the total also tests the
    // thousands comma.
    double monday = 0, tuesday = 0, wednesday = 0;
    for (int n = 1; n <= SalesADay; ++n) {
        monday += 10.0 + n;
        tuesday += 10.0 + SalesADay + n;
        wednesday += 10.0 + 2 * SalesADay + n;
    }
    // As @N-15.2 writes it: two decimals, thousands grouped.
    const auto amount = [](double value) {
        char text[32];
        std::snprintf(text, sizeof text, "%.2f", value);
        std::string written(text);
        // For 1485.00 the point is at 4, so a comma goes in at 1. For 270.00 the place would be 0,
        // and the loop ends without one. It takes amounts of zero or more, since a minus sign
        // would count as a digit.
        for (auto at = static_cast<int>(written.find('.')) - 3; at > 0; at -= 3)
            written.insert(static_cast<std::size_t>(at), ",");
        return written;
    };
    EXPECT_EQ(page[8],
        (Row { "1", "0.00", "", amount(monday), "/2", amount(tuesday), "/3", amount(wednesday), "/4", "0.00", "",
            "0.00", "", "0.00", "", amount(monday + tuesday + wednesday) }));
    // Four rows of page header, then three for each of the two months: its heading, its one week
    // and its sums.
    EXPECT_EQ(page.size(), 10u) << "no page footer";
    EXPECT_EQ(page[9],
        (Row { "0.00", amount(monday), amount(tuesday), amount(wednesday), "0.00", "0.00", "0.00",
            amount(monday + tuesday + wednesday) }));
}

TEST_F(AnalysisReports, AnEmptyRunShowsNoPage)
{
    leaveInWorkFile({});
    analysis::DocumentAnalysisReport report(Kind::SalesAgainstPurchase, choice());
    // Runs the report directly because pagesOf() expects a result of 1, while this test asks only
    // that nothing is displayed.
    RecordingFrame frame;
    ScriptedKit kit;
    runReport(report, frame, kit);
    EXPECT_TRUE(kit.displayed.empty());
}

} // namespace
} // namespace vlm::test
