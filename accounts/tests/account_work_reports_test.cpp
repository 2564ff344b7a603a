/*
 * Checks the printed account lists all the way from stored records to the texts on the pages.
 * Except in the empty-list test, a case folder is loaded, a selection makes rows from it,
 * leaveRows puts them in the RepCxC01 work file, and print runs a report kind over that file.
 * print returns the page rows as trimmed texts and keeps the headings and preview title in the
 * fixture, where they describe the latest run. Tests find cells by a label or date through after
 * and count, so they depend on the order of texts within a row but not on positions on the page.
 */
#include "accounts/cheque_lists.h"
#include "accounts/payment_line_reports.h"
#include "accounts/received_cheques.h"
#include "accounts/reports/account_work_reports.h"
#include "accounts/tests/support/case_tables.h"
#include "dictionary/globals.h"
#include "dictionary/records/banco.h"
#include "dictionary/records/cheque.h"
#include "dictionary/tests/engine_fixture.h"
#include "shell/support/report/report_session.h"
#include "shell/support/tests/report_test_support.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <iterator>

namespace vlm::test {
namespace {

using namespace vlm::accounts;

using Row = std::vector<std::string>;

// The printed lists over a case folder's data: the rows a window would leave in the work file, then
// the list read from it into pages.
class PrintedLists : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        nameSharedFiles();
        // A global the lists print from; one test counts the rows that hold it.
        Gd_CFG_Empresa = "COMERCIAL VELMOR S.A.C.";
    }
    void TearDown() override
    {
        // The global outlives the fixture, so it is blanked for whatever test runs next.
        Gd_CFG_Empresa = "";
        EngineTest::TearDown();
    }
    static void load(const std::string& name) { loadAccountCase(cases / name); }
    static void addBank(Long code, const char* name)
    {
        File<Banco> banks;
        ASSERT_TRUE(banks.open());
        banks.rec.CODBAN = code;
        banks.rec.NOMBRE = name;
        ASSERT_TRUE(banks.add());
    }
    static void leaveRows(const std::vector<RepCxC01>& rows)
    {
        // Rows are added in the order given and nothing is emptied first, so a second call in one
        // test would print both sets together.
        File<RepCxC01> work;
        ASSERT_TRUE(work.open());
        for (const RepCxC01& row : rows) {
            work.rec = row;
            ASSERT_TRUE(work.add());
        }
    }
    // Every printed row of every page, top to bottom.
    std::vector<Row> print(const WorkReportKind& kind, WorkReportCall call)
    {
        // The frame and kit take the place of the window and the preview: warnings and displayed
        // pages are recorded there instead of reaching a screen.
        AccountWorkReport job(kind, std::move(call));
        RecordingFrame frame;
        ScriptedKit kit;
        runReport(job, frame, kit);
        EXPECT_TRUE(frame.warnings.empty());
        // Read once the report has run, so a test must call print before it looks at headings or
        // previewTitle.
        headings = { job.heading1(), job.heading2() };
        // A run that displays nothing has no front document, and its title is left empty.
        previewTitle = kit.displayed.empty() ? std::string() : kit.displayed.front().title;
        std::vector<Row> rows;
        for (const PageDocument& document : kit.displayed)
            for (const Page& page : document.pages)
                for (Row row : page.rows()) {
                    // Amounts are padded on the left: "    461.00" becomes "461.00". In an
                    // all-blank text the search returns npos and the text is emptied, which lets
                    // after leave it out. Trailing blanks stay.
                    for (std::string& text : row)
                        text.erase(0, text.find_first_not_of(' '));
                    rows.push_back(row);
                }
        return rows;
    }
    // The printed row that holds `text`, and the texts that follow it in the row (blank ones left out).
    static Row after(const std::vector<Row>& rows, const std::string& text, int occurrence = 1)
    {
        for (const Row& row : rows) {
            // The whole text must match, not a part of it. Occurrences count rows, not cells: with
            // occurrence 2 the first matching row lowers it to 1 and the second to 0, and rows
            // without the text leave it alone because && stops before the decrement.
            const auto found = std::find(row.begin(), row.end(), text);
            if (found != row.end() && --occurrence == 0) {
                Row rest;
                // Positions in the result count only filled texts, so a column that starts or
                // stops printing blank shifts the indexes of those after it.
                std::copy_if(
                    found + 1, row.end(), std::back_inserter(rest), [](const std::string& t) { return !t.empty(); });
                return rest;
            }
        }
        // The failure is recorded but the test goes on with an empty row, so callers that index
        // the result check its size first.
        ADD_FAILURE() << "no row holds " << text;
        return {};
    }
    static int count(const std::vector<Row>& rows, const std::string& text)
    {
        // A row holding the text twice counts once.
        return static_cast<int>(std::count_if(rows.begin(), rows.end(),
            [&](const Row& row) { return std::find(row.begin(), row.end(), text) != row.end(); }));
    }

    std::pair<std::string, std::string> headings;
    std::string previewTitle;
};

// By client: a group per client code with its own total, and one general total that adds soles and
// dollars as they stand.
TEST_F(PrintedLists, collectionsByClientCloseEachClientAndTheListWithTheirSums)
{
    load("cobros");
    // The work file is filled for the same dates that print is given below; the call supplies the
    // heading's dates, while the rows come from this selection.
    leaveRows(paidLineRows(selectCollections({ caseDay(3, 1), caseDay(3, 6), "GENERAL", 0 }, false).lines));
    const std::vector<Row> rows = print(REPCOBRANZAS_CLIENTE, { caseDay(3, 1), caseDay(3, 6), 0, "" });
    EXPECT_EQ(after(rows, "CLIENTE :"), Row { "CAFÉ Y PANADERÍA LA ÑUSTA S.A.C." });
    // An empty Row here means a third client row exists with only blank texts after its label; if
    // the row were missing, after would fail the test itself.
    EXPECT_EQ(after(rows, "CLIENTE :", 3), Row {}) << "a client that is gone prints blank";
    EXPECT_EQ(count(rows, "Total por Cliente :"), 3);
    EXPECT_EQ(after(rows, "Total por Cliente :", 1), Row { "461.00" });
    EXPECT_EQ(after(rows, "Total por Cliente :", 2), Row { "100.50" });
    EXPECT_EQ(after(rows, "Total por Cliente :", 3), Row { "80.10" });
    // The three client totals add up to it: 461.00 + 100.50 + 80.10 = 641.60.
    EXPECT_EQ(after(rows, "Total General :"), Row { "641.60" });
    // rfind with position 0 only tests how the heading begins; whatever follows the dates is left
    // open.
    EXPECT_EQ(headings.second.rfind("DESDE : 01/03/2026     HASTA : 06/03/2026", 0), 0U) << headings.second;
}

TEST_F(PrintedLists, theCollectionsByDateShowTheSalesmanInTheHeadingAndEveryLineInDateOrder)
{
    load("cobros");
    leaveRows(paidLineRows(selectCollections({ caseDay(3, 2), caseDay(3, 5), "REAL", 0 }, false).lines));
    const std::vector<Row> rows = print(REPCOBRANZAS, { caseDay(3, 2), caseDay(3, 5), 0, "JUAN PEREZ" });
    EXPECT_EQ(headings.first.rfind("REPORTE DE COBRANZAS AL : ", 0), 0U);
    EXPECT_EQ(previewTitle, "REPORTE DE COBRANZAS") << "the preview is named as the paper is headed";
    // The call's last text appears after the dates with its own label, and here the heading is
    // compared whole.
    EXPECT_EQ(headings.second, "DESDE : 02/03/2026     HASTA : 05/03/2026 VENDEDOR : JUAN PEREZ");
    EXPECT_EQ(count(rows, "COMERCIAL VELMOR S.A.C."), 1);
    EXPECT_EQ(after(rows, "Total General :"), Row { "480.60" });
    // The row is found by its date, so index 0 is the first filled text after that date.
    const Row cheque = after(rows, "03/03/2026");
    ASSERT_GE(cheque.size(), 7U);
    EXPECT_EQ(cheque[0], "0000088");
    EXPECT_EQ(cheque[1], "CH");
    EXPECT_EQ(cheque[5], "3.745");
}

TEST_F(PrintedLists, paymentsBySupplierGroupByCodeWithTheNameBesideIt)
{
    load("pagos");
    leaveRows(paidLineRows(selectPayments(caseDay(3, 2), caseDay(3, 5), 0).lines));
    const std::vector<Row> rows = print(REPPAGOS_PROVEEDOR, { caseDay(3, 2), caseDay(3, 5), 0, "" });
    EXPECT_EQ(headings.first.rfind("ANALISIS CUENTAS POR PAGAR - AL : ", 0), 0U);
    // The code prints with four digits, so a search for "601" would find nothing.
    EXPECT_EQ(after(rows, "PROVEEDOR :", 1), (Row { "0601", "FÉRREOS PEÑA S.R.L." }));
    EXPECT_EQ(after(rows, "PROVEEDOR :", 2), (Row { "0602", "IMPORTADORA ÉBANO Y ÑANDÚ E.I.R.L." }));
    EXPECT_EQ(after(rows, "Total por Proveedor :", 2), Row { "458.39" });
    // With 458.39 for the second supplier, 400.00 is left for the rest of the list.
    EXPECT_EQ(after(rows, "Total General :"), Row { "858.39" });
}

TEST_F(PrintedLists, chequesInPortfolioRunByDepositDateWithSolesAndDollarsApart)
{
    load("cartera");
    addBank(2, "BANCO DE CREDITO");
    // Mind the order of the dates: portfolioRows takes 10 March first, while the call to print
    // takes it third, after the range.
    leaveRows(portfolioRows(caseDay(3, 10), caseDay(3, 1), caseDay(3, 31)).rows);
    const std::vector<Row> rows = print(REPCARTERA, { caseDay(3, 1), caseDay(3, 31), caseDay(3, 10), "" });
    EXPECT_EQ(headings.second, "FECHA : 10/03/2026  DESDE : 01/03/2026    HASTA : 31/03/2026");
    std::vector<std::string> cheques;
    for (const Row& row : rows)
        for (const std::string& text : row)
            if (text.rfind("C-", 0) == 0)
                cheques.push_back(text);
    // C-6 before C-4 is the point: the list does not run by cheque number.
    EXPECT_EQ(cheques, (std::vector<std::string> { "C-2", "C-6", "C-4" }));
    EXPECT_EQ(count(rows, "BANCO DE CREDITO"), 1);
    // The two currencies are never added together here, unlike the general total of the
    // collections by client.
    EXPECT_EQ(after(rows, "Total en Soles :"), Row { "110.00" });
    EXPECT_EQ(after(rows, "Total en Dolares :"), Row { "290.00" });
}

TEST_F(PrintedLists, availabilityPrintsEachKindOfRowInItsOwnWay)
{
    load("disponibilidad");
    leaveRows(availabilityPass(caseDay(3, 2), caseDay(3, 6)).work.rows);
    const std::vector<Row> rows = print(REPDISPONIBILIDAD, { caseDay(3, 2), caseDay(3, 6), 0, "" });
    // Printed amounts carry a thousands comma, so the expected texts need it too.
    EXPECT_EQ(after(rows, "COBRADO EN EFECTIVO:"), Row { "1,067.50" });
    EXPECT_EQ(after(rows, "Disponible", 2), (Row { "08/03/2026", "350.00" })) << "the first is the column's head";
    // Collections without an availability date come first: the account's cash before its cheque.
    const Row cash = after(rows, "20/02/2026", 1);
    // Index 9 is the highest read below, hence at least ten texts.
    ASSERT_GE(cash.size(), 10U);
    EXPECT_EQ(cash[3], "CAFÉ Y PANADERÍA LA ÑUSTA S.A.C.");
    EXPECT_EQ(cash[4], "1,000.00");
    EXPECT_EQ(cash[5], "500.00");
    EXPECT_EQ(cash[8], "100.00");
    EXPECT_EQ(cash[9], "400.00");
    EXPECT_EQ(after(rows, "20/02/2026", 2)[9], "500.00");
}

// By deferred date: a group per date named by its weekday, soles and dollars of one date together.
TEST_F(PrintedLists, chequesToPayGroupByDeferredDateWithBothCurrencies)
{
    load("cheques");
    addBank(1, "BANCO CONTINENTAL");
    leaveRows(chequesToPay(caseDay(3, 1), caseDay(3, 31), "TODOS").rows);
    const std::vector<Row> rows = print(REPCHEQUES, { caseDay(3, 1), caseDay(3, 31), 0, " TIPO : TODOS" });
    EXPECT_EQ(headings.second, " TIPO : TODOS - DESDE : 01/03/2026   HASTA : 31/03/2026");
    // 10 March 2026 is a Tuesday; the weekday is printed as a text of its own after the date.
    EXPECT_EQ(after(rows, "DIFERIDO :", 1), (Row { "10/03/2026", "MARTES" }));
    EXPECT_EQ(after(rows, "TOTAL EN SOLES", 1), Row { "500.00" });
    EXPECT_EQ(after(rows, "TOTAL EN DOLARES", 1), Row { "120.00" });
    EXPECT_EQ(after(rows, "TOTAL EN SOLES", 2), Row { "45.00" });
    // A date with no dollar amount still prints its dollar line, as 0.00.
    EXPECT_EQ(after(rows, "TOTAL EN DOLARES", 2), Row { "0.00" });
    // The sums of the two dates: 500.00 + 45.00 = 545.00 in soles, 120.00 + 0.00 = 120.00 in
    // dollars.
    EXPECT_EQ(after(rows, "GENERAL EN SOLES"), Row { "545.00" });
    EXPECT_EQ(after(rows, "GENERAL EN DOLARES"), Row { "120.00" });
}

// By bank: every state listed, only issued cheques added; a cheque without a bank still prints,
// first, under a blank bank.
TEST_F(PrintedLists, chequesByBankListEveryStateAndKeepTheChequeWithoutABank)
{
    load("cheques");
    addBank(1, "BANCO CONTINENTAL");
    addBank(2, "BANCO DE CREDITO");
    leaveRows(chequesByBank({ 0, "", "TODOS", 0, caseDay(3, 1), caseDay(3, 6) }).rows);
    // In this list the call's last text goes beside each bank's name and not into the heading,
    // which is why the heading below has no type.
    const std::vector<Row> rows = print(REPCHEQUES_BANCO, { caseDay(3, 1), caseDay(3, 6), 0, " - TIPO : TODOS" });
    EXPECT_EQ(headings.second, "DESDE : 01/03/2026     HASTA : 06/03/2026");
    EXPECT_EQ(count(rows, "BANCO :"), 3);
    EXPECT_EQ(after(rows, "BANCO :", 1), Row { "- TIPO : TODOS" }) << "no bank name";
    EXPECT_EQ(count(rows, "0003001"), 1);
    // Only the first text is compared, since the type can follow the name in the same row.
    EXPECT_EQ(after(rows, "BANCO :", 3).front(), "BANCO DE CREDITO");
    EXPECT_EQ(count(rows, "ANULADO"), 1);
    EXPECT_EQ(after(rows, "TOTAL EN SOLES", 3), Row { "0.00" }) << "a cashed and an annulled cheque add nothing";
    EXPECT_EQ(after(rows, "TOTAL EN DOLARES", 3), Row { "70.00" });
    EXPECT_EQ(after(rows, "TOTAL EN SOLES", 2), Row { "500.00" });
    EXPECT_EQ(after(rows, "TOTAL EN DOLARES", 2), Row { "120.00" });
    // The second and third banks account for 500.00 + 0.00, which leaves 45.00 for the group
    // without a bank; the dollars are 120.00 + 70.00 = 190.00, with nothing from that group.
    EXPECT_EQ(after(rows, "GENERAL EN SOLES"), Row { "545.00" });
    EXPECT_EQ(after(rows, "GENERAL EN DOLARES"), Row { "190.00" });
}

TEST_F(PrintedLists, anEmptyWorkFilePrintsNothing)
{
    // Neither load nor leaveRows is called, so the list runs over a work file to which the test
    // has added nothing. print still checks that no warning was shown, so the empty list must also
    // end quietly.
    EXPECT_TRUE(print(REPPAGOS, { caseDay(3, 1), caseDay(3, 6), 0, "" }).empty());
}

} // namespace
} // namespace vlm::test
