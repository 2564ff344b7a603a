/*
 * Checks the current-account reports cell by cell, from stored accounts to the rows on the page. A
 * run's fill() selects accounts into the work file, and a report job then reads that file, so
 * filling has to come before printing. The call handed to a job supplies the heading's mode,
 * salesman, dates and time, but does not select accounts. Pages end up in a scripted kit instead
 * of a preview, and the tests compare their text. Dates are fixed in March 2024, so the expected
 * strings do not depend on the day the tests run.
 */
#include "accounts/account_selection.h"
#include "accounts/reports/account_report_job.h"
#include "accounts/reports/collection_control_job.h"
#include "dictionary/records/cctacte.h"
#include "dictionary/records/contacto.h"
#include "shell/support/report/report_session.h"
#include "shell/support/tests/report_test_support.h"
#include "warehouse/documents/tests/support/stock_test_store.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <tuple>

namespace vlm::test {
namespace {

using accounts::AccountReportCall;
using accounts::AccountReportJob;
using accounts::AccountReportPrint;
using Rows = std::vector<std::vector<std::string>>;

constexpr StdDate March(unsigned day)
{
    return toStdDate(2024, 3, day);
}

// Two clients, the higher code falling due first: BODEGA NORTE (40), a retention agent visited on
// Mondays, owes in soles, in "ME" and in a blank currency; COMERCIAL SUR (30) in soles and "ME".
class AccountReports : public ::testing::Test {
protected:
    // The store is a member and so already exists when this runs; the files opened here are
    // created in it. A failed assertion here keeps the test body from running.
    void SetUp() override
    {
        File<Contacto> con;
        File<CCtaCte> ccc;
        ASSERT_TRUE(con.open() && ccc.open());
        con.rec.CONCOD = 40;
        con.rec.CONRAZ = "BODEGA NORTE";
        // This mark prints as the "AGENTE RETENEDOR" note beside the client's name, and the Monday
        // fields below become the visit line under it.
        con.rec.AGERET = "SI";
        con.rec.LUNES = 1;
        con.rec.LUNDESDE = toStdTime(9, 0, 0);
        con.rec.LUNHASTA = toStdTime(10, 0, 0);
        con.rec.LUNLUGAR = "TIENDA";
        ASSERT_TRUE(con.add());
        // Empties the record before the next client; otherwise COMERCIAL SUR would inherit the
        // retention mark and the Monday visit.
        con.clear();
        con.rec.CONCOD = 30;
        con.rec.CONRAZ = "COMERCIAL SUR";
        ASSERT_TRUE(con.add());
        // The amounts make each sum traceable. In soles, client 40 owes 100 less 30 and client 30
        // owes 200; in dollars, client 40 owes 50 and, in the blank currency, 20 less 5, and
        // client 30 owes 10.
        for (const auto& [nromov, client, currency, debt, paid, due] : {
                 std::tuple { 1, 40, "MN", 100.0, 30.0, March(2) },
                 std::tuple { 2, 30, "MN", 200.0, 0.0, March(5) },
                 std::tuple { 3, 40, "ME", 50.0, 0.0, March(10) },
                 std::tuple { 4, 30, "ME", 10.0, 0.0, March(5) },
                 std::tuple { 5, 40, "", 20.0, 5.0, March(10) },
             }) {
            // Clears the fields that the loop does not set, so nothing carries over from the
            // previous account.
            ccc.clear();
            CCtaCte& a = ccc.rec;
            a.TIPO = "VENTAS";
            a.NROMOV = nromov;
            a.CONCOD = client;
            a.FECHA = March(1);
            a.DOCCOD = "FA";
            a.SERIE = 1;
            a.NUMERO = 100 + nromov;
            a.MONCOD = currency;
            a.DEUDA = debt;
            a.PAGOS = paid;
            // The balance is stored, not derived on reading, so it has to agree with debt and
            // payments here.
            a.SALDO = debt - paid;
            a.FCHVEN = due;
            ASSERT_TRUE(ccc.add());
        }
    }

    // Selects the clients' accounts due in March as seen on 1 March. Contact 0 means no filter by
    // contact; passing 30 narrows the run to COMERCIAL SUR.
    accounts::AccountSelection receivables(Long contact = 0) const
    {
        accounts::AccountSelection s;
        s.kind = accounts::ReceivableKind;
        s.collection = true;
        s.contact = contact;
        s.from = March(1);
        s.to = March(31);
        s.today = March(1);
        return s;
    }

    static AccountReportCall call(std::string mode = "COBRAR", std::string salesman = "JUAN PEREZ")
    {
        // The salesman comes before the mode in the structure, the reverse of this function's
        // parameters. Both are strings, so swapping them would still compile.
        return { std::move(salesman), std::move(mode), March(1), March(31), March(1), toStdTime(8, 30, 0) };
    }

    // The pages the preview would be given; none for a report that printed nothing.
    PageDocument pagesOf(ReportJob& job)
    {
        ScriptedKit kit;
        runReport(job, frame, kit);
        // A warning fails the test even when pages were produced.
        EXPECT_TRUE(frame.warnings.empty());
        // Takes the first document out of the kit. A report that displayed nothing yields a
        // document without pages, so callers expecting pages fail at pages.at(0).
        return kit.displayed.empty() ? PageDocument {} : std::move(kit.displayed.front());
    }

    // The rows past the heading's column captions.
    static Rows body(const PageDocument& document)
    {
        // The fixture's reports fit on one page; a second page would repeat the heading, and its
        // rows would be missed here.
        EXPECT_EQ(document.pageCount(), 1);
        Rows rows = document.pages.at(0).rows();
        // The heading ends at the first row starting with "FECHA" (account reports) or "ORDEN"
        // (control sheet). The empty check has to come first, because front() on an empty row is
        // undefined. Without such a row the body counts as empty.
        const auto captions = std::ranges::find_if(
            rows, [](const auto& r) { return !r.empty() && (r.front() == "FECHA" || r.front() == "ORDEN"); });
        return captions == rows.end() ? Rows {} : Rows(captions + 1, rows.end());
    }

    StockTestStore store;
    RecordingFrame frame;
};

TEST_F(AccountReports, ByContactPrintsDaysBeforeAccountsAndEachContactsOwnSumsPerCurrency)
{
    // The run stays in scope while the job prints, so the list reads the work file that the run
    // has just filled.
    accounts::AccountReportRun run;
    ASSERT_TRUE(run.fill(receivables()));
    AccountReportJob job(AccountReportPrint::ByContact, call());
    const PageDocument document = pagesOf(job);
    const Rows rows = document.pages.at(0).rows();
    EXPECT_EQ(rows.at(0),
        (std::vector<std::string> { "REPORTE DE CUENTAS POR COBRAR AL : 01/03/2024 08:30:00", "PAGINA :    1" }));
    EXPECT_EQ(rows.at(1), (std::vector<std::string> { "DESDE : 01/03/2024   HASTA : 31/03/2024" }));
    EXPECT_EQ(rows.at(2), (std::vector<std::string> { "CLIENTE", " VENDEDOR : JUAN PEREZ" }));
    // Contacts come in order of code: 30 before 40, although BODEGA NORTE is first both by name
    // and by due date. The last column is today minus the due date, so 1 March against 5 March
    // gives -4, negative while not yet due. An account with a blank currency counts as dollars: 50
    // + 20 = 70 owed, 5 paid, 65 left. The general sums add both clients: 100 + 200 = 300 in soles
    // and 10 + 70 = 80 in dollars.
    EXPECT_EQ(body(document),
        (Rows {
            { "COMERCIAL SUR", "" },
            { "01/03/2024", "", "0000002", "FA", "001", "0000102", "MN", "         200.00", "           0.00",
                "         200.00", "05/03/2024", "  -4" },
            { "01/03/2024", "", "0000004", "FA", "001", "0000104", "ME", "          10.00", "           0.00",
                "          10.00", "05/03/2024", "  -4" },
            { "TOTAL EN SOLES", "         200.00", "           0.00", "         200.00" },
            { "TOTAL EN DOLARES", "          10.00", "           0.00", "          10.00" },
            { "BODEGA NORTE", "*** AGENTE RETENEDOR ***" },
            { "", "LUNES DE: 09:00AM A: 10:00AM EN: TIENDA", "", "", "", "", "", "", "", "", "", "" },
            { "01/03/2024", "", "0000001", "FA", "001", "0000101", "MN", "         100.00", "          30.00",
                "          70.00", "02/03/2024", "  -1" },
            { "01/03/2024", "", "0000003", "FA", "001", "0000103", "ME", "          50.00", "           0.00",
                "          50.00", "10/03/2024", "  -9" },
            { "01/03/2024", "", "0000005", "FA", "001", "0000105", "", "          20.00", "           5.00",
                "          15.00", "10/03/2024", "  -9" },
            { "TOTAL EN SOLES", "         100.00", "          30.00", "          70.00" },
            { "TOTAL EN DOLARES", "          70.00", "           5.00", "          65.00" },
            { "GENERAL EN SOLES", "         300.00", "          30.00", "         270.00" },
            { "GENERAL EN DOLARES", "          80.00", "           5.00", "          75.00" },
        }));
    // The columns line up by counting characters, which works only in a font of fixed pitch.
    EXPECT_TRUE(document.fonts.at(0).fixedPitch);
    EXPECT_EQ(document.fonts.at(0).family, "DRAFT 15CPI");
}

TEST_F(AccountReports, ByDueDateGroupsEachDayWithItsSumsAndLeavesOutCollectionDays)
{
    accounts::AccountReportRun run;
    ASSERT_TRUE(run.fill(receivables()));
    AccountReportJob job(AccountReportPrint::ByDueDate, call("COBRAR", ""));
    const PageDocument document = pagesOf(job);
    const Rows rows = document.pages.at(0).rows();
    // The gap between the two dates is five spaces here and three in the report by contact, so the
    // headings cannot share one expected text.
    EXPECT_EQ(rows.at(1), (std::vector<std::string> { "DESDE : 01/03/2024     HASTA : 31/03/2024" }));
    // Without a salesman the whole cell is blank, label included; the control sheet keeps its
    // label in that case.
    EXPECT_EQ(rows.at(2), (std::vector<std::string> { "CLIENTE", "" }));
    // Three due dates give three groups, and COMERCIAL SUR's two accounts share 5 March. Both
    // currency totals print for each day even when one is zero, as the dollars on 2 March and the
    // soles on 10 March show. The general sums equal those of the report by contact, since the
    // same accounts are only grouped differently.
    EXPECT_EQ(body(document),
        (Rows {
            { "VENCIMIENTO :", "02/03/2024" },
            { "01/03/2024", "FA", "001", "0000101", "BODEGA NORTE", "MN", "         100.00", "          30.00",
                "          70.00" },
            { "TOTAL EN SOLES", "         100.00", "          30.00", "          70.00" },
            { "TOTAL EN DOLARES", "           0.00", "           0.00", "           0.00" },
            { "VENCIMIENTO :", "05/03/2024" },
            { "01/03/2024", "FA", "001", "0000102", "COMERCIAL SUR", "MN", "         200.00", "           0.00",
                "         200.00" },
            { "01/03/2024", "FA", "001", "0000104", "COMERCIAL SUR", "ME", "          10.00", "           0.00",
                "          10.00" },
            { "TOTAL EN SOLES", "         200.00", "           0.00", "         200.00" },
            { "TOTAL EN DOLARES", "          10.00", "           0.00", "          10.00" },
            { "VENCIMIENTO :", "10/03/2024" },
            { "01/03/2024", "FA", "001", "0000103", "BODEGA NORTE", "ME", "          50.00", "           0.00",
                "          50.00" },
            { "01/03/2024", "FA", "001", "0000105", "BODEGA NORTE", "", "          20.00", "           5.00",
                "          15.00" },
            { "TOTAL EN SOLES", "           0.00", "           0.00", "           0.00" },
            { "TOTAL EN DOLARES", "          70.00", "           5.00", "          65.00" },
            { "GENERAL EN SOLES", "         300.00", "          30.00", "         270.00" },
            { "GENERAL EN DOLARES", "          80.00", "           5.00", "          75.00" },
        }));
}

TEST_F(AccountReports, CollectorsReportHasEachClientsTotalsAndNoGrandTotal)
{
    accounts::AccountReportRun run;
    ASSERT_TRUE(run.fill(receivables()));
    AccountReportJob job(AccountReportPrint::Collector, call());
    const Rows rows = body(pagesOf(job));
    ASSERT_FALSE(rows.empty());
    // The last row is BODEGA NORTE's own dollar total, 70 less 5, where the report by contact
    // would go on with the general sums.
    EXPECT_EQ(rows.back(),
        (std::vector<std::string> { "TOTAL EN DOLARES", "          70.00", "           5.00", "          65.00" }));
    EXPECT_EQ(std::ranges::count_if(rows, [](const auto& r) { return r.front().starts_with("GENERAL"); }), 0);
    // COMERCIAL SUR fills rows 0 to 4 with its name, two accounts and two totals, which puts the
    // next client at index 5.
    EXPECT_EQ(rows.at(5), (std::vector<std::string> { "BODEGA NORTE", "*** AGENTE RETENEDOR ***" }));
}

// Payables: the supplier's headings, no salesman even when one is handed, and an account without due
// date printed and summed as an account in the report by contact and in its own group by due date.
TEST_F(AccountReports, PayablesHeadingsAndAnAccountWithoutDueDateInBothReports)
{
    File<CCtaCte> ccc;
    ASSERT_TRUE(ccc.open());
    // Due date and document number are left unset on purpose; the checks below depend on both
    // being zero.
    ccc.rec.TIPO = "COMPRAS";
    ccc.rec.NROMOV = 9;
    ccc.rec.CONCOD = 30;
    ccc.rec.FECHA = March(1);
    ccc.rec.DOCCOD = "FA";
    ccc.rec.MONCOD = "MN";
    ccc.rec.DEUDA = ccc.rec.SALDO = 45;
    ASSERT_TRUE(ccc.add());
    ccc.close();
    // The kind is left at its default, which selects the suppliers' accounts.
    accounts::AccountSelection payables;
    // An account without due date holds 0 there, so the range has to start at 0 to include it;
    // starting on 1 March would leave it out.
    payables.from = 0;
    payables.to = March(31);
    payables.today = March(1);
    accounts::AccountReportRun run;
    ASSERT_TRUE(run.fill(payables));

    // The call still carries the default salesman, JUAN PEREZ, which makes the blank cell in the
    // heading meaningful.
    AccountReportJob byContact(AccountReportPrint::ByContact, call("PAGAR"));
    const PageDocument contactPages = pagesOf(byContact);
    const Rows heading = contactPages.pages.at(0).rows();
    EXPECT_EQ(heading.at(0).at(0), "REPORTE DE CUENTAS POR PAGAR AL : 01/03/2024 08:30:00");
    EXPECT_EQ(heading.at(2), (std::vector<std::string> { "PROVEEDOR", "" }));
    const Rows contactRows = body(contactPages);
    // Six rows: the supplier, its one account, two totals and two general sums. An account without
    // due date taken for something else, such as a visit line, would upset the totals.
    ASSERT_EQ(contactRows.size(), 6u);
    EXPECT_EQ(contactRows.at(1).at(2), "0000009");
    EXPECT_EQ(contactRows.at(2),
        (std::vector<std::string> { "TOTAL EN SOLES", "          45.00", "           0.00", "          45.00" }));

    AccountReportJob byDueDate(AccountReportPrint::ByDueDate, call("PAGAR"));
    const Rows dueRows = body(pagesOf(byDueDate));
    ASSERT_FALSE(dueRows.empty());
    // The missing date prints as blank and still opens a group of its own.
    EXPECT_EQ(dueRows.at(0), (std::vector<std::string> { "VENCIMIENTO :", "" }));
    EXPECT_EQ(dueRows.at(1).at(3), "0000000"); // the hand-typed account has no number
    EXPECT_EQ(dueRows.back(),
        (std::vector<std::string> { "GENERAL EN DOLARES", "           0.00", "           0.00", "           0.00" }));
}

TEST_F(AccountReports, AnEmptySelectionShowsNoPreview)
{
    accounts::AccountReportRun run;
    accounts::AccountSelection nothing = receivables();
    // The range ends before it starts, so no account can match. Filling still succeeds: an empty
    // selection is a valid result, not an error.
    nothing.from = March(20);
    nothing.to = March(1);
    ASSERT_TRUE(run.fill(nothing));
    for (AccountReportPrint print :
        { AccountReportPrint::ByContact, AccountReportPrint::ByDueDate, AccountReportPrint::Collector }) {
        AccountReportJob job(print, call());
        ScriptedKit kit;
        // The result 2 goes with a run that had nothing to print, and the kit then receives no
        // document, not even a page with headings.
        EXPECT_EQ(runReport(job, frame, kit), 2);
        EXPECT_TRUE(kit.displayed.empty());
    }
    // The same holds for the control sheet, although it normally closes with a fixed
    // "OBSERVACIONES" row.
    accounts::CollectionControlJob sheet(call());
    ScriptedKit kit;
    EXPECT_EQ(runReport(sheet, frame, kit), 2);
    EXPECT_TRUE(kit.displayed.empty());
}

// Each IMPRIMIR numbers the collector's sheet from 1, in the order the clients first fall due.
TEST_F(AccountReports, TheControlSheetNumbersEveryRunFromOne)
{
    // Declared outside the block so that the pages outlive the first run, which ends with the
    // block and lets go of the work file before the second run fills it.
    PageDocument first;
    {
        accounts::AccountReportRun run;
        ASSERT_TRUE(run.fill(receivables()));
        accounts::CollectionControlJob sheet(call());
        first = pagesOf(sheet);
    }
    EXPECT_EQ(first.title, "HOJA DE CONTROL DE COBRANZAS") << "the preview is named as the paper is headed";
    const Rows rows = first.pages.at(0).rows();
    EXPECT_EQ(rows.at(0),
        (std::vector<std::string> { "HOJA DE CONTROL DE COBRANZAS AL : 01/03/2024 08:30:00", "PAGINA :    1" }));
    EXPECT_EQ(rows.at(1), (std::vector<std::string> { " VENDEDOR : JUAN PEREZ" }));
    // Five accounts make two lines, one for each client. BODEGA NORTE leads because its earliest
    // account falls due on 2 March, against 5 March for COMERCIAL SUR; by code the order would be
    // the reverse.
    EXPECT_EQ(body(first), (Rows { { "   1", "BODEGA NORTE" }, { "   2", "COMERCIAL SUR" }, { "OBSERVACIONES" } }));

    accounts::AccountReportRun second;
    // Narrowed to the client that was number 2 before. Getting 1 now shows that neither the
    // numbering nor the rows of the first run carry over.
    ASSERT_TRUE(second.fill(receivables(30)));
    accounts::CollectionControlJob again(call("COBRAR", ""));
    const PageDocument next = pagesOf(again);
    EXPECT_EQ(next.pages.at(0).rows().at(1), (std::vector<std::string> { " VENDEDOR :" }));
    EXPECT_EQ(body(next), (Rows { { "   1", "COMERCIAL SUR" }, { "OBSERVACIONES" } }));
}

// While another report of the station reads the work file, a new run is refused naming it, and the
// report of the run before still prints whole.
TEST_F(AccountReports, ARunRefusedWhileAnotherReportReadsKeepsThePreviousRows)
{
    {
        accounts::AccountReportRun run;
        ASSERT_TRUE(run.fill(receivables()));
    }
    File<RepCxC01> reading;
    ASSERT_TRUE(reading.open());
    accounts::AccountReportRun refused;
    // Asks for client 30 alone, so that a run which did touch the file would show in the sums
    // checked at the end.
    const Status status = refused.fill(receivables(30));
    EXPECT_EQ(status.code, ErrorCode::AccessDenied);
    EXPECT_NE(status.message.find("RepCxC01"), std::string::npos) << status.message;
    // The name is also available by itself, apart from the message, for a caller that words its
    // own warning.
    EXPECT_EQ(refused.fileInUse(), "RepCxC01");
    reading.close();

    AccountReportJob job(AccountReportPrint::ByContact, call());
    const Rows rows = body(pagesOf(job));
    ASSERT_FALSE(rows.empty());
    // The dollar total of 80 takes in both clients. With client 30 alone it would be 10, so the
    // rows of the first run are whole.
    EXPECT_EQ(rows.back(),
        (std::vector<std::string> { "GENERAL EN DOLARES", "          80.00", "           5.00", "          75.00" }));
}

} // namespace
} // namespace vlm::test
