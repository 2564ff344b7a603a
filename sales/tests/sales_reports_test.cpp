// The sales administration's reports as their preview receives them, from the rows their windows leave
// in the work file, and the emptying of the line reports' list.

#include "dictionary/engine/file.h"
#include "dictionary/globals.h"
#include "dictionary/records/articulo.h"
#include "dictionary/records/contacto.h"
#include "dictionary/records/kardex.h"
#include "dictionary/records/repalm01.h"
#include "dictionary/records/transac.h"
#include "dictionary/records/unidades.h"
#include "sales/admin/credit_note_rows.h"
#include "sales/admin/line_list.h"
#include "sales/admin/line_progress.h"
#include "sales/admin/monthly_sales.h"
#include "sales/admin/reports/repacumulado_mensual.h"
#include "sales/admin/reports/repavance_lineas.h"
#include "sales/admin/reports/repnc.h"
#include "sales/admin/sales_report_rows.h"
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
using sales::SalesReportRange;

template <class R, class Fill> void add(Fill fill)
{
    File<R> file;
    ASSERT_TRUE(file.open());
    fill(file.rec);
    ASSERT_TRUE(file.add());
}

void addWorkRow(const Kardex& row)
{
    add<Kardex>([&](Kardex& k) { k = row; });
}

class SalesReportsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Gd_CFG_Empresa = "COMERCIAL AÑAÑOS S.A.C.";
        add<Unidades>([](Unidades& u) {
            u.UNDCOD = 1;
            u.UNDABR = "CAJA";
        });
        add<Transac>([](Transac& t) {
            t.TRACOD = 1;
            t.TRANOM = "VENTAS";
        });
        add<Contacto>([](Contacto& c) {
            c.CONCOD = 57;
            c.CONRAZ = "PEÑA Y MUÑOZ E.I.R.L.";
        });
        article(10, "ÑOQUIS DE PAPA", 1);
        article(20, "AZÚCAR RUBIA", 1);
    }
    void TearDown() override { Gd_CFG_Empresa = ""; }

    static void article(Long code, const char* name, Long unit)
    {
        add<Articulo>([&](Articulo& a) {
            a.ARTCOD = code;
            a.ARTNOM = name;
            a.UNDCOD = unit;
        });
    }

    // Every page's rows, each text without the blanks its picture pads it with.
    std::vector<Rows> pages(ReportJob& report)
    {
        ScriptedKit kit;
        EXPECT_EQ(runReport(report, frame_, kit), 1);
        EXPECT_TRUE(frame_.warnings.empty());
        std::vector<Rows> out;
        if (kit.displayed.empty())
            return out;
        for (const Page& page : kit.displayed.front().pages) {
            Rows rows;
            for (auto row : page.rows()) {
                for (std::string& text : row) {
                    text.erase(0, text.find_first_not_of(' '));
                    text.erase(text.find_last_not_of(' ') + 1);
                }
                rows.push_back(row);
            }
            out.push_back(rows);
        }
        return out;
    }

    // The rows between a page's heading (firm, title, range, column heads) and, where there is one,
    // its footer.
    static Rows body(const Rows& page, std::size_t footer = 0)
    {
        return Rows(page.begin() + 4, page.end() - static_cast<long>(footer));
    }

    StockTestStore store_;
    RecordingFrame frame_;
    const SalesReportRange march_ { toStdDate(2026, 3, 1), toStdDate(2026, 3, 31) };
};

std::string money(Real amount)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", amount);
    return text;
}

sales::CreditNoteTotal note(Long movement, Real total, const char* reference, Long client = 57)
{
    return { { toStdDate(2026, 3, static_cast<unsigned>(movement % 28 + 1)), movement, 1, "NC", 1, movement }, client,
        total, reference };
}

// Forty-five notes, more than a page: each page's "TOTAL GENERAL :" runs from the first note to its own
// last, and the last page's is the report's sum and count. A note in dollars adds its stored 100.00.
TEST_F(SalesReportsTest, TheNoteSummaryClosesEachPageWithTheTotalsOfEverythingPrintedSoFar)
{
    Real sum = 0;
    for (Long movement = 1; movement <= 45; ++movement) {
        const Real total = movement == 7 ? 100.0 : movement * 0.25;
        sum += total;
        addWorkRow(sales::workRow(note(movement, total, movement == 3 ? "   000-0000000" : "FA 002-0000345")));
    }
    sales::CreditNoteReport report(false, march_);
    const std::vector<Rows> printed = pages(report);
    ASSERT_GE(printed.size(), 2u);

    EXPECT_EQ(printed[0][0], (Row { "COMERCIAL AÑAÑOS S.A.C.", "Página    1" }));
    EXPECT_EQ(printed[0][1], Row { "REPORTE DE NOTAS DE CREDITO" });
    EXPECT_EQ(printed[0][2], Row { "RESUMIDO - DESDE : 01/03/2026   HASTA : 31/03/2026" });
    const std::size_t printedOnFirst = body(printed[0], 1).size();
    Real firstPageSum = 0;
    for (const Row& row : body(printed[0], 1))
        firstPageSum += std::stod(row[7]);
    EXPECT_EQ(printed[0].back(), (Row { "TOTAL GENERAL :", std::to_string(printedOnFirst), money(firstPageSum) }));
    EXPECT_EQ(printed.back().back(), (Row { "TOTAL GENERAL :", "45", money(sum) }));

    // By date: the note of the 4th of March is movement 3, with its blank reference and its client.
    Row third;
    for (const Rows& page : printed)
        for (const Row& row : page)
            if (row.size() > 2 && row[1] == "0000003")
                third = row;
    EXPECT_EQ(third,
        (Row { "04/03/2026", "0000003", "PEÑA Y MUÑOZ E.I.R.L.", "NC", "001", "0000003", "000-0000000", "0.75",
            "VENTAS" }));
}

// A note line in dollars prints at the note's rate as the rows worked it out, beside its transaction,
// article and unit; a line whose article is gone prints with a blank name.
TEST_F(SalesReportsTest, TheNoteLinesPrintWithTheirTransactionArticleAndUnit)
{
    CabMov header;
    header.FECHA = toStdDate(2026, 3, 9);
    header.NROMOV = 12;
    header.TRACOD = 1;
    header.DOCCOD = "NC";
    header.SERIE = 1;
    header.NUMERO = 88;
    header.MONCOD = "US";
    header.DOLVEN = 3.5;
    DetMov line;
    line.LINCOD = "ABA";
    line.ARTCOD = 10;
    line.UNDCOD = 1;
    line.CANTID = 3;
    line.PRECIO = 2.155;
    addWorkRow(sales::workRow(sales::soldLine(header, line)));
    line.ARTCOD = 99;
    line.CANTID = 0;
    addWorkRow(sales::workRow(sales::soldLine(header, line)));

    sales::CreditNoteReport report(true, march_);
    const std::vector<Rows> printed = pages(report);
    ASSERT_EQ(printed.size(), 1u);
    EXPECT_EQ(printed[0][2], Row { "DETALLADO - DESDE : 01/03/2026   HASTA : 31/03/2026" });
    EXPECT_EQ(body(printed[0], 1),
        (Rows { { "09/03/2026", "0000012", "VENTAS", "NC", "001", "0000088", "0010", "ÑOQUIS DE PAPA", "3.000", "CAJA",
                    "7.540", "22.62" },
            { "09/03/2026", "0000012", "VENTAS", "NC", "001", "0000088", "0099", "", "0.000", "CAJA", "7.540",
                "0.00" } }));
    EXPECT_EQ(printed[0].back(), (Row { "TOTAL GENERAL :", "2", "22.62" }));
}

// Rows by line, then article: an article whose line is gone prints first. Each month in its column, the
// whole range last, in base units to the thousandth.
TEST_F(SalesReportsTest, TheMonthlyReportPrintsEachArticlesMonthsByLineThenArticle)
{
    sales::ArticleMonths sugar { 20, "ABA", 1, {}, 24 };
    sugar.months[2] = 24;
    sales::ArticleMonths gnocchi { 10, "PAS", 1, {}, 7.5 };
    gnocchi.months[0] = 2.5;
    gnocchi.months[11] = 5;
    sales::ArticleMonths gone { 30, "", 0, {}, 0.125 };
    gone.months[5] = 0.125;
    for (const auto& row : { gnocchi, sugar, gone })
        addWorkRow(sales::workRow(row));

    sales::REPACUMULADO_MENSUAL report(march_);
    const std::vector<Rows> printed = pages(report);
    ASSERT_EQ(printed.size(), 1u);
    EXPECT_EQ(printed[0][1], Row { "REPORTE DE VENTAS MENSUALES" });
    EXPECT_EQ(printed[0][2][0].substr(0, 8), "FECHA : ");
    EXPECT_NE(printed[0][2][0].find(" DESDE : 01/03/2026 HASTA : 31/03/2026"), std::string::npos);
    EXPECT_EQ(body(printed[0]),
        (Rows { { "0030", "", "", "0.000", "0.000", "0.000", "0.000", "0.000", "0.125", "0.000", "0.000", "0.000",
                    "0.000", "0.000", "0.000", "0.125" },
            { "0020", "AZÚCAR RUBIA", "CAJA", "0.000", "0.000", "24.000", "0.000", "0.000", "0.000", "0.000", "0.000",
                "0.000", "0.000", "0.000", "0.000", "24.000" },
            { "0010", "ÑOQUIS DE PAPA", "CAJA", "2.500", "0.000", "0.000", "0.000", "0.000", "0.000", "0.000", "0.000",
                "0.000", "0.000", "0.000", "5.000", "7.500" } }));
}

// By the article's name; the row of an article gone since its sale has none and prints first. The
// percentage as the rows worked it out: 20 above, -100 with nothing sold, 0.00 (not -0.00) on target,
// 0 against no objective.
TEST_F(SalesReportsTest, TheProgressReportPrintsByNameWithTheGoneArticleFirst)
{
    const auto progress = [](Long article, const char* name, Real sold, Real objective) {
        const Long unit = *name ? 1 : 0; // a gone article leaves no unit
        return sales::ArticleProgress { article, name, unit, sold, objective,
            sales::progressPercentage(sold, objective) };
    };
    for (const auto& row : { progress(10, "ÑOQUIS DE PAPA", 120, 100), progress(20, "AZÚCAR RUBIA", 0, 100),
             progress(40, "ACEITE", 100, 100), progress(30, "", 3, 0) })
        addWorkRow(sales::workRow(row));
    article(40, "ACEITE", 1);

    sales::REPAVANCE_LINEAS report(march_);
    const std::vector<Rows> printed = pages(report);
    ASSERT_EQ(printed.size(), 1u);
    EXPECT_EQ(printed[0][0], (Row { "COMERCIAL AÑAÑOS S.A.C.", "PAGINA :     1" }));
    EXPECT_EQ(printed[0][1], Row { "REPORTE DE AVANCE DE LINEAS" });
    EXPECT_EQ(printed[0][3], (Row { "ARTICULOS", "UNIDAD", "ACUMULADO", "OBJETIVO", "% AVANCE" }));
    EXPECT_EQ(body(printed[0]),
        (Rows { { "", "", "3.000", "0.000", "0.00" }, { "ACEITE", "CAJA", "100.000", "100.000", "0.00" },
            { "AZÚCAR RUBIA", "CAJA", "0.000", "100.000", "-100.00" },
            { "ÑOQUIS DE PAPA", "CAJA", "120.000", "100.000", "20.00" } }));
}

// With no rows the report closes without printing a page.
TEST_F(SalesReportsTest, AnEmptyWorkFilePrintsNothing)
{
    sales::REPAVANCE_LINEAS report(march_);
    ScriptedKit kit;
    runReport(report, frame_, kit);
    EXPECT_TRUE(kit.displayed.empty());
}

// "Eliminar Todo": every listed line goes, duplicates too, in one transaction.
TEST_F(SalesReportsTest, EmptyingTheLineListRemovesEveryLineListed)
{
    for (const char* code : { "ABA", "ABA", "ñoq", "" })
        add<RepAlm01>([&](RepAlm01& r) { r.LINCOD = code; });
    ASSERT_TRUE(sales::emptyLineList());
    File<RepAlm01> list;
    ASSERT_TRUE(list.open());
    EXPECT_EQ(list.records(), 0);
    ASSERT_TRUE(sales::emptyLineList());
}

} // namespace
} // namespace vlm::test
