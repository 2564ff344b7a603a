// The sales register's report as its preview receives it, from the rows its window leaves in the
// work file: the rows by date with each client's tax number and the page totals of what was printed.

#include "dictionary/engine/file.h"
#include "dictionary/globals.h"
#include "dictionary/records/contacto.h"
#include "dictionary/records/repregcv.h"
#include "dictionary/records/vendedor.h"
#include "dictionary/rounding.h"
#include "sales/admin/reports/repcomisiones.h"
#include "sales/admin/reports/repreg_ventas.h"
#include "shell/support/report/report_session.h"
#include "shell/support/tests/report_test_support.h"
#include "warehouse/documents/tests/support/stock_test_store.h"

#include <cstdio>
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

namespace vlm::test {
namespace {

using Row = std::vector<std::string>;
using Rows = std::vector<Row>;

template <class R, class Fill> void add(Fill fill)
{
    File<R> file;
    ASSERT_TRUE(file.open());
    fill(file.rec);
    ASSERT_TRUE(file.add());
}

std::string money(double amount)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", roundCents(amount));
    return text;
}

// The sums print with thousands separators.
Row withoutSeparators(Row row)
{
    for (std::string& text : row)
        std::erase(text, ',');
    return row;
}

constexpr StdDate March(unsigned day)
{
    return toStdDate(2024, 3, day);
}

class RegisterReportsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Gd_CFG_Empresa = "COMERCIAL AÑAÑOS S.A.C.";
        Gd_CFG_RUC = "20100000001";
        add<Contacto>([](Contacto& c) { c.CONCOD = 45, c.CONRAZ = "LA ÑUSTA E.I.R.L.", c.CONRUC = "20123456789"; });
    }
    void TearDown() override
    {
        Gd_CFG_Empresa = "";
        Gd_CFG_RUC = "";
    }

    // Every page's rows, each text without the blanks its picture pads it with.
    std::vector<Rows> pages(ReportJob& report)
    {
        ScriptedKit kit;
        runReport(report, frame_, kit);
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

    StockTestStore store_;
    RecordingFrame frame_;
};

struct WorkRow {
    StdDate day;
    const char* code;
    Long number;
    Long client;
    double base;
    bool annulled = false;
};

void addRegisterRow(const WorkRow& w)
{
    add<RepRegCV>([&](RepRegCV& r) {
        r.FECHA = w.day, r.DOCCOD = w.code, r.SERIE = 1, r.NUMERO = w.number, r.CONCOD = w.client;
        r.CONTACTO = w.annulled ? "ANULADO" : "LA ÑUSTA E.I.R.L.";
        const double sign = std::string_view(w.code) == "NC" ? -1 : 1;
        r.BIOG = sign * w.base, r.IGV = sign * w.base * 0.18, r.TOTAL = sign * w.base * 1.18;
        r.RETENCION = w.base * 0.03;
        if (w.annulled)
            r.ANULADO = "ANULADO";
    });
}

TEST_F(RegisterReportsTest, TheRegisterPrintsEachDocumentWithItsClientsTaxNumber)
{
    addRegisterRow({ March(5), "NC", 12, 45, 100 });
    addRegisterRow({ March(4), "FA", 11, 45, 250.5 });
    addRegisterRow({ March(5), "BV", 13, 45, 0, true });
    addRegisterRow({ March(5), "FA", 14, 99, 10 }); // a client gone since: no tax number
    sales::REPREG_VENTAS report({ March(1), March(31) });
    const std::vector<Rows> printed = pages(report);
    ASSERT_EQ(printed.size(), 1u);
    EXPECT_EQ(printed[0],
        (Rows {
            { "REGISTRO DE VENTAS", "PAGINA :    1" },
            { "COMERCIAL AÑAÑOS S.A.C." },
            { "RUC Nº", "20100000001" },
            { "DESDE : 01/03/2024  HASTA : 31/03/2024" },
            { "FECHA", "DOCUMENTO", "RUC", "RAZON SOCIAL", "BIOG", "BIOE", "IGV", "TOTAL", "RETENCION" },
            { "04/03/2024", "FA", "001", "0000011", "20123456789", "LA ÑUSTA E.I.R.L.", "250.50", "0.00", "45.09",
                "295.59", "7.52" },
            { "05/03/2024", "NC", "001", "0000012", "20123456789", "LA ÑUSTA E.I.R.L.", "-100.00", "0.00", "-18.00",
                "-118.00", "3.00" },
            // An annulled document's client is read by its code: its tax number prints.
            { "05/03/2024", "BV", "001", "0000013", "20123456789", "ANULADO", "0.00", "0.00", "0.00", "0.00", "0.00" },
            { "05/03/2024", "FA", "001", "0000014", "", "LA ÑUSTA E.I.R.L.", "10.00", "0.00", "1.80", "11.80", "0.30" },
            { "TOTAL S/.", "160.50", "0.00", "28.89", "189.39", "10.82" },
        }));
}

// Over three pages, each page's footer holds the sums of the rows printed from the first page to the
// end of its own, never the next page's first row (D35); annulled rows print and count in no sum, even
// where an older run left amounts on them.
TEST_F(RegisterReportsTest, EachPageFooterSumsTheRowsPrintedUpToIt)
{
    std::vector<WorkRow> rows;
    for (Long n = 1; n <= 110; ++n)
        rows.push_back(
            { March(static_cast<unsigned>(n % 28 + 1)), n % 9 == 0 ? "NC" : "FA", n, 45, n * 1.37, n % 7 == 0 });
    for (const WorkRow& w : rows)
        addRegisterRow(w);
    sales::REPREG_VENTAS report({ March(1), March(31) });
    const std::vector<Rows> printed = pages(report);
    ASSERT_GE(printed.size(), 3u);

    // Independently of the report: the sums in the order the rows print (by date, then as added).
    std::stable_sort(rows.begin(), rows.end(), [](const WorkRow& a, const WorkRow& b) { return a.day < b.day; });
    std::size_t next = 0;
    double biog = 0, igv = 0, total = 0, retention = 0;
    for (const Rows& page : printed) {
        const std::size_t details = page.size() - 6; // five heading rows and the footer
        for (std::size_t i = 0; i < details; ++i, ++next) {
            const WorkRow& w = rows.at(next);
            ASSERT_EQ(
                page[5 + i][3], (std::string(7 - std::to_string(w.number).size(), '0') + std::to_string(w.number)));
            if (w.annulled)
                continue;
            const double sign = std::string_view(w.code) == "NC" ? -1 : 1;
            biog += sign * w.base, igv += sign * w.base * 0.18, total += sign * w.base * 1.18;
            retention += w.base * 0.03;
        }
        EXPECT_EQ(withoutSeparators(page.back()),
            (Row { "TOTAL S/.", money(biog), "0.00", money(igv), money(total), money(retention) }))
            << "page " << page[0][1];
    }
    EXPECT_EQ(next, rows.size());
}

TEST_F(RegisterReportsTest, AnEmptyRegisterPrintsNothing)
{
    File<RepRegCV> work;
    ASSERT_TRUE(work.open());
    sales::REPREG_VENTAS report({ March(1), March(31) });
    EXPECT_TRUE(pages(report).empty());
}

class CommissionReportTest : public RegisterReportsTest {
protected:
    void SetUp() override
    {
        RegisterReportsTest::SetUp();
        add<Vendedor>([](Vendedor& v) { v.VENCOD = 7, v.VENNOM = "JOSÉ PEÑA ÑAUPARI", v.PORCOM = 3; });
    }
    static void commissionRow(Long number, double amount, bool annulled = false)
    {
        add<RepRegCV>([&](RepRegCV& r) {
            r.FECHA = March(static_cast<unsigned>(number % 28 + 1)), r.DOCCOD = "FA", r.SERIE = 1;
            r.NUMERO = number, r.CONCOD = 45, r.TOTAL = amount;
            if (annulled)
                r.ANULADO = "ANULADO";
        });
    }
    static sales::CommissionReportRequest request() { return { 7, "CANCELADAS", March(1), March(31) }; }
};

TEST_F(CommissionReportTest, HeadsWithTheSalesmanAndTheRunAndSumsWhatIsNotAnnulled)
{
    commissionRow(1, 100);
    commissionRow(2, 112.0 / 1.18); // kept unrounded: the sum rounds once
    commissionRow(3, 330, true);
    sales::REPCOMISIONES report(request());
    const std::vector<Rows> printed = pages(report);
    ASSERT_EQ(printed.size(), 1u);
    const Rows& page = printed[0];
    EXPECT_EQ(page[0], (Row { "COMERCIAL AÑAÑOS S.A.C.", "PAGINA :     1" }));
    EXPECT_EQ(page[1], Row { "COMISIONES DE : JOSÉ PEÑA ÑAUPARI" });
    ASSERT_EQ(page[2].size(), 1u);
    EXPECT_EQ(page[2][0].rfind("FECHA : ", 0), 0u);
    EXPECT_NE(page[2][0].find(" DESDE : 01/03/2024 HASTA : 31/03/2024 - CANCELADAS"), std::string::npos);
    EXPECT_EQ(page[3], (Row { "FECHA", "DOCUMENTO", "CLIENTE", "SUBTOTAL", "ESTADO" }));
    EXPECT_EQ(page[4], (Row { "02/03/2024", "FA", "001", "0000001", "LA ÑUSTA E.I.R.L.", "100.00", "" }));
    EXPECT_EQ(page[5], (Row { "03/03/2024", "FA", "001", "0000002", "LA ÑUSTA E.I.R.L.", "94.92", "" }));
    EXPECT_EQ(page[6], (Row { "04/03/2024", "FA", "001", "0000003", "LA ÑUSTA E.I.R.L.", "330.00", "ANULADO" }));
    // 194.915... at 3 %: 5.847... to the cent.
    EXPECT_EQ(page.back(), (Row { "TOTAL :", "194.92", "COMISION :", "3.00", "5.85" }));
}

// A salesman of code 0 (documents without one) heads with no name, whatever salesman a lookup read.
TEST_F(CommissionReportTest, NoSalesmanHeadsWithoutAName)
{
    commissionRow(1, 100);
    sales::REPCOMISIONES report({ 0, "TODAS", March(1), March(31) });
    const std::vector<Rows> printed = pages(report);
    ASSERT_EQ(printed.size(), 1u);
    EXPECT_EQ(printed[0][1], Row { "COMISIONES DE :" });
    EXPECT_EQ(printed[0].back(), (Row { "TOTAL :", "100.00", "COMISION :", "0.00", "0.00" }));
}

// Over three pages each footer holds the sum of the amounts printed up to it and the commission on
// that sum (D35), never on the next page's first row.
TEST_F(CommissionReportTest, EachPageFooterHoldsTheSumSoFarAndItsCommission)
{
    std::vector<std::pair<double, bool>> rows;
    for (Long n = 1; n <= 120; ++n) {
        rows.push_back({ n * 10.0 / 1.18, n % 11 == 0 });
        commissionRow(n, rows.back().first, rows.back().second);
    }
    sales::REPCOMISIONES report(request());
    const std::vector<Rows> printed = pages(report);
    ASSERT_GE(printed.size(), 3u);
    std::map<Long, std::pair<double, bool>> byNumber;
    for (std::size_t i = 0; i < rows.size(); ++i)
        byNumber[static_cast<Long>(i + 1)] = rows[i];
    double sum = 0;
    std::size_t seen = 0;
    for (const Rows& page : printed) {
        for (std::size_t r = 4; r + 1 < page.size(); ++r, ++seen) {
            const auto& [amount, annulled] = byNumber.at(std::stol(page[r][3]));
            if (!annulled)
                sum += amount;
        }
        EXPECT_EQ(withoutSeparators(page.back()),
            (Row { "TOTAL :", money(sum), "COMISION :", "3.00", money(roundCents(sum * 3 / 100)) }))
            << "page " << page[0][1];
    }
    EXPECT_EQ(seen, rows.size());
}

} // namespace
} // namespace vlm::test
