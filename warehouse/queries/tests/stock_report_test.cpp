// The valued stock report as its preview receives it, from what a window left in the work file.

#include "dictionary/engine/file.h"
#include "dictionary/records/kardex.h"
#include "dictionary/records/unidades.h"
#include "dictionary/tests/support/source_folder.h"
#include "shell/support/report/report_session.h"
#include "shell/support/tests/page_golden.h"
#include "shell/support/tests/report_test_support.h"
#include "warehouse/documents/tests/support/stock_test_store.h"
#include "warehouse/queries/reports/repsaldos.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace vlm::test {
namespace {

using Rows = std::vector<std::vector<std::string>>;

class StockReport : public ::testing::Test {
protected:
    void SetUp() override
    {
        File<Unidades> units;
        ASSERT_TRUE(units.open());
        units.rec.UNDCOD = 1;
        units.rec.UNDABR = "KILO";
        ASSERT_TRUE(units.add());
        ASSERT_TRUE(work.open());
    }

    void addRow(const char* line, const char* article, Long unit, Real stock, Real cost, Real value)
    {
        work.clear();
        work.rec.LINEA = line;
        work.rec.ARTICULO = article;
        work.rec.UNDCOD = unit;
        work.rec.SALDO = stock;
        work.rec.COSPRO = cost;
        work.rec.TOTVAL = value;
        ASSERT_TRUE(work.add());
    }

    // The report's pages, none when it printed nothing.
    PageDocument document(int expectedAnswer = 1)
    {
        work.close();
        warehouse::REPSALDOS report({ toStdDate(2026, 3, 9), toStdTime(17, 5, 0) });
        ScriptedKit kit;
        EXPECT_EQ(runReport(report, frame, kit), expectedAnswer);
        EXPECT_TRUE(frame.warnings.empty());
        return kit.displayed.empty() ? PageDocument {} : kit.displayed.front();
    }

    // Every printed row, each text without the blanks its picture pads it with.
    Rows printed(int expectedAnswer = 1)
    {
        Rows rows;
        for (const Page& page : document(expectedAnswer).pages)
            for (auto row : page.rows()) {
                for (std::string& text : row) {
                    text.erase(0, text.find_first_not_of(' '));
                    text.erase(text.find_last_not_of(' ') + 1);
                }
                rows.push_back(row);
            }
        return rows;
    }

    StockTestStore store;
    File<Kardex> work;
    RecordingFrame frame;
};

// Lines break by name, not code: two lines named alike (ABA and AB2 both "ABARROTES") make one group. A row whose line
// and article are both gone prints first and counts in the grand total.
TEST_F(StockReport, PrintsByLineNameWithTheTotalsOfEachLineAndOfAll)
{
    addRow("BEBIDAS", "GASEOSA 3L", 1, 4, 9.5, 38);
    addRow("ABARROTES", "ÑOQUIS", 7, 2.5, 4, 10);
    addRow("", "", 1, 3, 1, 3);
    addRow("ABARROTES", "AZÚCAR RUBIA", 1, 1234.567, 2.1, 2592.59);
    addRow("ABARROTES", "ARROZ", 1, 1000, 1000, 1000000);

    EXPECT_EQ(printed(),
        (Rows { { "09/03/2026", "05:05PM", "PAGINA :     1" }, { "REPORTE DE EXISTENCIAS VALORIZADAS" },
            { "LINEA", "ARTICULO", "UNIDAD", "SALDO", "COSTO", "TOTAL" }, { "LINEA :", "" },
            { "", "KILO", "3.000", "1.00", "3.00" }, { "TOTAL X LINEA :", "3.00" }, { "LINEA :", "ABARROTES" },
            { "ARROZ", "KILO", "1,000.000", "1,000.00", "1,000,000.00" },
            { "AZÚCAR RUBIA", "KILO", "1,234.567", "2.10", "2,592.59" }, { "ÑOQUIS", "", "2.500", "4.00", "10.00" },
            { "TOTAL X LINEA :", "1,002,602.59" }, { "LINEA :", "BEBIDAS" },
            { "GASEOSA 3L", "KILO", "4.000", "9.50", "38.00" }, { "TOTAL X LINEA :", "38.00" },
            { "TOTAL GENERAL :", "1,002,643.59" } }));
}

// A line of 54 articles fills the first page to its foot, so the line's total starts the second page: it
// prints under the line's name again, and every value of a ten-year firm, the grand total too, prints whole.
TEST_F(StockReport, ALinesTotalAtAPageTopPrintsUnderTheLinesName)
{
    for (int i = 1; i <= 54; ++i)
        addRow("ABARROTES Y PASTAS FRESCAS DE PEÑA ÁVILA", ("ARTÍCULO " + std::to_string(i)).c_str(), 1, -9999999.999,
            99999999.99, 18518518.51);
    addRow("BEBIDAS", "GASEOSA 3L", 1, -4, 9.5, -38);

    const PageDocument pages = document();

    ASSERT_EQ(pages.pageCount(), 2);
    const auto top = pages.pages[1].rows();
    ASSERT_GE(top.size(), std::size_t(5));
    EXPECT_EQ(top[3], (std::vector<std::string> { "LINEA :", "ABARROTES Y PASTAS FRESCAS DE PEÑA ÁVILA" }));
    EXPECT_EQ(top[4], (std::vector<std::string> { "TOTAL X LINEA :", " 999,999,999.54" }));
    expectGoldenPages(pages, vlm::testing::sourceFolder(VELMOR_GOLDEN) / "repsaldos_line_total_at_page_top.txt");
}

TEST_F(StockReport, AnEmptyWorkFilePrintsNothing)
{
    EXPECT_EQ(printed(2), Rows {});
}

} // namespace
} // namespace vlm::test
