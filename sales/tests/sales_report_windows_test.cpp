// The sales report windows driven as a user drives them: their defaults, their pick lists, the line
// list and its emptying, and what each run leaves for its report.

// Qt's headers come first: moc cannot read <compare> unless Qt has read it before.
// clang-format off
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTableView>
#include <QTest>
// clang-format on

#include "dictionary/dbase/dbf_file.h"
#include "dictionary/engine/host_path.h"
#include "dictionary/globals.h"
#include "dictionary/kardex_table.h"
#include "dictionary/records/almacen.h"
#include "dictionary/records/cabmov.h"
#include "dictionary/records/detmov.h"
#include "dictionary/records/document.h"
#include "dictionary/records/kardex.h"
#include "dictionary/records/linea.h"
#include "dictionary/records/repalm01.h"
#include "dictionary/records/transac.h"
#include "dictionary/work_file_run.h"
#include "sales/admin/client_sales.h"
#include "sales/admin/last_sales.h"
#include "sales/admin/line_list.h"
#include "sales/admin/monthly_sales.h"
#include "sales/admin/monthly_sales_cost.h"
#include "sales/admin/reports/sales_kardex_report.h"
#include "sales/admin/windows/query_document_reports.h"
#include "sales/admin/windows/query_line_reports.h"
#include "sales/admin/windows/query_sales_tables.h"
#include "sales/admin/windows/update_repalm01.h"
#include "sales/procedures.h"
#include "shell/support/procedure_registry.h"
#include "shell/support/tests/progress_watch.h"
#include "shell/support/tests/qt_test_program.h"
#include "shell/support/tests/question_recorder.h"
#include "shell/support/tests/start_named.h"
#include "shell/support/tests/stopped_run.h"
#include "shell/support/tests/window_test_bench.h"
#include "warehouse/queries/movement_report_call.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace vlm::test {

using namespace sales;

// Each test opens a window on a fresh bench, types into it and presses its buttons, then checks
// the globals, the work file, the calls made and the messages told. init seeds the codes the
// windows look up, and the tests add their own sales and listed lines before starting a window, so
// the run finds them. Reports are not printed here: answerReports answers their calls and copies
// the Kardex rows and call record into members, which the test compares after the press. Table
// exports are read back from disk instead. init and cleanup run around every test, so nothing in
// these members carries over on purpose.
class SalesReportWindowsTest : public QObject, public WindowTestBench {
    Q_OBJECT

private slots:
    // Qt Test runs this once, before the first test function, while init and cleanup run around
    // each one. The registration therefore covers the whole class.
    void initTestCase() { sales::registerProcedures(ProcedureRegistry::instance()); }
    void init();
    void cleanup();

    void theSalesReportOpensOnItsDefaultsWhateverOtherWindowsLeft();
    void theCreditNoteReportKeepsTheMovementKindAndShowsNC();
    void thePickListsAreCalledByNameOfferingWhatTheWindowChose();
    void theSalesReportHandsTheMovementReportItsRowsModeAndHeadings();
    void theCreditNoteReportCallsItsDetailedOrSummaryReport();
    void aMonthlyRangeAcrossTwoYearsOrBackwardsIsRefusedAndWritesNothing();
    void theMonthlyAndProgressWindowsPrintTheListedLinesSales();
    void aKeyStepsThroughTheListedLinesThatStartWithIt();
    void eliminarTodoEmptiesTheListOnlyWhenAnsweredYes();
    void aWorkFileHeldByAnotherRunIsToldAndNothingIsPrinted();
    void theLineFormAddsABlankCodeAndLooksUpAnUnknownOne();
    void theSalesCostTableRefusesARangeAcrossYearsThenWritesKardexForTheUser();
    void theLastSalesTableIsToldOnlyOnceWrittenAndTheWindowCloses();
    void theLastSalesTakeATransactionOfTheWidestCodeWhole();
    void anEmptiedLineListExportsAnEmptyClientTable();
    void aClientTableThatCannotBeWrittenIsToldAndTheWindowStays();
    void eachRunStoppedMidwayPrintsAndWritesNothing_data();
    void eachRunStoppedMidwayPrintsAndWritesNothing();

private:
    // Keeps the year and month of today and puts the day at 1, so on 17/05/2024 it gives
    // 01/05/2024. The tests compare the opening dates of the monthly windows with it.
    static StdDate firstOfMonthToday()
    {
        const auto day = fromStdDate(today());
        return toStdDate(day.year() / day.month() / std::chrono::day { 1 });
    }
    // Builds the day/month/year text the date entries are typed with, zero padded: 5 March 2017
    // gives "05/03/2017". The casts are needed because the chrono day, month and year are class
    // types, which a printf-style call cannot take.
    static QString dateText(StdDate date)
    {
        const auto day = fromStdDate(date);
        return QString::asprintf("%02u/%02u/%04d", static_cast<unsigned>(day.day()), static_cast<unsigned>(day.month()),
            static_cast<int>(day.year()));
    }
    static QString firstOfMonthText() { return dateText(firstOfMonthToday()); }
    static QString todayText() { return dateText(today()); }
    // Trimmed, so a test compares the text itself and not the blanks an entry may be padded with.
    static QString shown(Procedure* window, int control)
    {
        return window->control<QLineEdit>(control)->text().trimmed();
    }
    // The reports are answered here: what the work file held when they were called, and their call.
    void answerReports()
    {
        recordCalls();
        answer_ = [this](std::string_view, const CallRequest& request) -> std::optional<CallAnswer> {
            // The work file is read while the call is being answered, which is the moment a report
            // would read it. Each call overwrites listed_, so after two runs it holds the rows of
            // the second.
            listed_ = all<Kardex>();
            // recordAs gives null when the call carries another kind of record. Then
            // movementCall_, and likewise range_ below, keeps what an earlier call left there.
            if (const auto* call = request.recordAs<warehouse::MovementReportCall>())
                movementCall_ = *call;
            if (const auto* range = request.recordAs<SalesReportRange>())
                range_ = *range;
            return CallAnswer { Response::Completed, {} };
        };
    }
    // Writes one movement as a header and a single detail line joined by NROMOV. The price is
    // fixed at 2, so a quantity of 3 gives a total of 6, the figure the report tests expect.
    static void sale(Long nromov, StdDate date, const char* document, Long article, const char* line, Real quantity)
    {
        File<CabMov> cab;
        // A QVERIFY that fails in a helper records the failure and returns from the helper alone;
        // the test that called it carries on.
        QVERIFY(cab.open());
        cab.rec.NROMOV = nromov;
        cab.rec.NUMERO = nromov;
        cab.rec.FECHA = date;
        // A credit note is stored with a blank movement kind, any other document as "SALIDA". This
        // is what keeps a note out of a sales report run for "SALIDA".
        cab.rec.TIPMOV = std::string(document) == "NC" ? "" : "SALIDA";
        cab.rec.TRACOD = 1;
        cab.rec.DOCCOD = document;
        cab.rec.ALMCOD = 1;
        cab.rec.MONCOD = "MN";
        cab.rec.FLGANU = "NO";
        QVERIFY(cab.add());
        File<DetMov> det;
        QVERIFY(det.open());
        det.rec.NROMOV = nromov;
        det.rec.LINCOD = line;
        det.rec.ARTCOD = article;
        det.rec.UNDCOD = 1;
        det.rec.CANTID = quantity;
        det.rec.EQUIVALENCIA = 1;
        det.rec.PRECIO = 2;
        det.rec.TOTAL = 2 * quantity;
        det.rec.TOTSOL = 2 * quantity;
        QVERIFY(det.add());
    }
    // Fills the list of lines that the line reports count. Repeated codes are added as separate
    // rows, which the emptying test relies on.
    static void listLines(std::initializer_list<const char*> codes)
    {
        File<RepAlm01> list;
        QVERIFY(list.open());
        for (const char* code : codes) {
            list.rec.LINCOD = code;
            QVERIFY(list.add());
        }
    }

    // Made anew by init for each test, so told and asked start empty and their sizes can be
    // compared with exact counts.
    std::unique_ptr<QuestionRecorder> questions_;
    std::vector<Kardex> listed_;
    warehouse::MovementReportCall movementCall_;
    SalesReportRange range_;
};

void SalesReportWindowsTest::init()
{
    openBench();
    questions_ = std::make_unique<QuestionRecorder>();
    // One entry for each of the seven query windows the tests start. A test for a further window
    // needs its right added here; the line form UPDATEREPALM01 is opened without one.
    for (const char* right : { "Query_Ventas", "Query_NC", "Query_Acumulado_Mensual", "Query_Avance_Lineas",
             "Query_Cuadro_Compras", "Query_Ultimas_Ventas", "Query_Ventas_Cliente" })
        rights_->masks[right] = 1;
    // These two codes match the transaction and the first warehouse added below, so a window that
    // opens on them shows "01" and can find a name for it.
    Gd_CFG_Almacen = 1;
    Gd_CFG_Venta = 1;
    File<Transac> transactions;
    QVERIFY(transactions.open());
    transactions.rec.TRACOD = 1;
    transactions.rec.TRANOM = "VENTAS";
    QVERIFY(transactions.add());
    File<Document> documents;
    QVERIFY(documents.open());
    documents.rec.DOCCOD = "NC";
    documents.rec.DOCNOM = "NOTA DE CREDITO";
    QVERIFY(documents.add());
    // Two warehouses, so a test can change the code from 1 to 2 and see the name follow.
    File<Almacen> warehouses;
    QVERIFY(warehouses.open());
    for (Long code : { 1, 2 }) {
        warehouses.rec.ALMCOD = code;
        warehouses.rec.ALMNOM = "ALMACEN " + std::to_string(code);
        QVERIFY(warehouses.add());
    }
}

void SalesReportWindowsTest::cleanup()
{
    // Undoes init in reverse order: the recorder goes while the bench is still open. The two
    // settings are globals that outlive the test object's run, so they are put back to 0 before
    // the next test.
    questions_.reset();
    Gd_CFG_Almacen = 0;
    Gd_CFG_Venta = 0;
    closeBench();
}

void SalesReportWindowsTest::theSalesReportOpensOnItsDefaultsWhateverOtherWindowsLeft()
{
    // Each global is given a value that differs from the default expected below: 55 against 0,
    // INGRESO against SALIDA, RESUMIDO against DETALLADO. A window that took over any of them
    // would fail.
    Gd_Articulo = 55;
    Gd_Tipo_Transaccion = "INGRESO";
    Gd_Tipo_Reporte = "RESUMIDO";
    auto* window = start<QUERY_VENTAS>();
    QVERIFY(window);
    // The entry pads its code to two digits, so warehouse 1 reads "01".
    QCOMPARE(shown(window, QUERY_VENTAS::WarehouseEntry), QString("01"));
    QCOMPARE(window->control<QComboBox>(QUERY_VENTAS::MovementKind)->currentText(), QString("SALIDA"));
    QCOMPARE(shown(window, QUERY_VENTAS::TransactionEntry), QString("01"));
    QCOMPARE(shown(window, QUERY_VENTAS::DocumentEntry), QString());
    QCOMPARE(window->control<QComboBox>(QUERY_VENTAS::ContactKind)->currentText(), QString("CLIENTE"));
    QCOMPARE(window->article, 0);
    // Both ends of the range open on today, unlike the monthly windows, which start from the first
    // of the month.
    QCOMPARE(window->from, today());
    QCOMPARE(window->to, today());
    QCOMPARE(window->control<QComboBox>(QUERY_VENTAS::ReportType)->currentText(), QString("DETALLADO"));
    // The names show at once, and follow their code.
    QCOMPARE(shown(window, QUERY_VENTAS::WarehouseName), QString("ALMACEN 1"));
    type(window->control<QLineEdit>(QUERY_VENTAS::WarehouseEntry), "2");
    QCOMPARE(shown(window, QUERY_VENTAS::WarehouseName), QString("ALMACEN 2"));
    QCOMPARE(Gd_Articulo, 55); // nothing is handed on before a run
}

void SalesReportWindowsTest::theCreditNoteReportKeepsTheMovementKindAndShowsNC()
{
    // The sales report replaces this same value with SALIDA when it opens. The credit note window
    // has to leave it as it is and still set its own document, NC.
    Gd_Tipo_Transaccion = "INGRESO";
    auto* window = start<QUERY_NC>();
    QVERIFY(window);
    QCOMPARE(window->control<QComboBox>(QUERY_NC::MovementKind)->currentText(), QString("INGRESO"));
    QCOMPARE(shown(window, QUERY_NC::DocumentEntry), QString("NC"));
    QCOMPARE(shown(window, QUERY_NC::TransactionEntry), QString("01"));
    QCOMPARE(window->control<QComboBox>(QUERY_NC::ReportType)->currentText(), QString("DETALLADO"));
}

// Each "..." calls its pick list by name; the contact and transaction lists are told, just before,
// the kind the window chose, whatever another window left.
void SalesReportWindowsTest::thePickListsAreCalledByNameOfferingWhatTheWindowChose()
{
    auto* window = start<QUERY_VENTAS>();
    QVERIFY(window);
    recordCalls();
    std::vector<std::string> offered;
    // The kinds are noted inside the answer because the globals matter at the moment the list is
    // called; read after the presses, they would show just the last state.
    answer_ = [&](std::string_view name, const CallRequest&) -> std::optional<CallAnswer> {
        if (name == "SELECTCONTACTO")
            offered.push_back(Gd_Tipo_Contacto.str());
        if (name == "SELECTTRANSAC")
            offered.push_back(Gd_Tipo_Transaccion.str());
        if (name == "BROWSEALMACEN") {
            // The warehouse list is the one that answers with a chosen record, so the effect of a
            // choice can be checked on the window. The other lists get a default answer with no
            // record.
            Almacen chosen;
            chosen.ALMCOD = 2;
            return CallAnswer { Response::Completed, chosen };
        }
        return CallAnswer {};
    };
    // Set after the window has opened, as another window would do it, and to kinds other than the
    // ones this window shows. The window must write its own kinds again before it calls a list.
    Gd_Tipo_Contacto = "PROVEEDOR";
    Gd_Tipo_Transaccion = "INGRESO";
    for (int pick : { QUERY_VENTAS::PickWarehouse, QUERY_VENTAS::PickTransaction, QUERY_VENTAS::PickDocument,
             QUERY_VENTAS::PickContact, QUERY_VENTAS::PickLine, QUERY_VENTAS::PickArticle, QUERY_VENTAS::PickUnit })
        QVERIFY(window->press(pick));
    QCOMPARE(calls_,
        (std::vector<std::string> { "BROWSEALMACEN", "SELECTTRANSAC", "BROWSEDOCUMENT", "SELECTCONTACTO", "BROWSELINEA",
            "BROWSEARTICULO", "BROWSEUNIDADES" }));
    // In the order of the presses: the transaction list is the second button and the contact list
    // the fourth, so SALIDA comes before CLIENTE.
    QCOMPARE(offered, (std::vector<std::string> { "SALIDA", "CLIENTE" }));
    QCOMPARE(window->warehouse, 2);
    QCOMPARE(shown(window, QUERY_VENTAS::WarehouseName), QString("ALMACEN 2"));
    // A typed code that names nothing opens its pick list too; cancelled, the code stays, names nothing
    // and keeps the focus. Two such entries must not take the focus from each other for ever.
    calls_.clear();
    // init adds transaction 1 and no article at all, so neither 9 nor 77 can be found.
    type(window->control<QLineEdit>(QUERY_VENTAS::TransactionEntry), "9");
    type(window->control<QLineEdit>(QUERY_VENTAS::ArticleEntry), "77");
    // Exactly one call for each entry. If the two kept taking the focus from each other, the lists
    // would be called again and this comparison would fail.
    QCOMPARE(calls_, (std::vector<std::string> { "SELECTTRANSAC", "BROWSEARTICULO" }));
    QCOMPARE(window->transaction, 9);
    QCOMPARE(shown(window, QUERY_VENTAS::TransactionName), QString());
    QCOMPARE(shown(window, QUERY_VENTAS::ArticleName), QString());
}

void SalesReportWindowsTest::theSalesReportHandsTheMovementReportItsRowsModeAndHeadings()
{
    // Both sales have the same date, article and line; they differ in document and so in movement
    // kind. The run for SALIDA must take the first and leave out the note.
    sale(1, today(), "BV", 10, "ABA", 3);
    sale(2, today(), "NC", 10, "ABA", 1);
    answerReports();
    auto* window = start<QUERY_VENTAS>();
    QVERIFY(window);

    QVERIFY(window->press(QUERY_VENTAS::Print));
    QCOMPARE(calls_, std::vector<std::string> { "REPALMACEN_DETALLADO" });
    QCOMPARE(movementCall_.mode, 2);
    QCOMPARE(movementCall_.movementKind, std::string("SALIDA"));
    QCOMPARE(movementCall_.warehouse, 1);
    QCOMPARE(movementCall_.from, today());
    // One row, with 3 pieces and 3 x 2 = 6 as its total. Had the note been taken as well, there
    // would be a second row.
    QCOMPARE(listed_.size(), std::size_t(1));
    QCOMPARE(listed_[0].NROMOV, 1);
    QCOMPARE(listed_[0].PIEZAS, 3.0);
    QCOMPARE(listed_[0].TOTAL, 6.0);
    QVERIFY(!window->hasReturned());
    // The report type reaches the global when Print runs, whereas typing in the window leaves the
    // globals untouched.
    QCOMPARE(Gd_Tipo_Reporte.str(), std::string("DETALLADO"));

    window->control<QComboBox>(QUERY_VENTAS::ReportType)->setCurrentText("RESUMIDO");
    QVERIFY(window->press(QUERY_VENTAS::Print));
    QCOMPARE(calls_.back(), std::string("REPALMACEN_RESUMIDO"));
    QCOMPARE(listed_.size(), std::size_t(1));
    // A summary row stands for no single article, so ARTCOD is 0 while the total stays 6. The
    // count of one also shows that the detailed run's row was replaced and not added to.
    QCOMPARE(listed_[0].ARTCOD, 0);
    QCOMPARE(listed_[0].TOTAL, 6.0);
    QCOMPARE(Gd_Tipo_Reporte.str(), std::string("RESUMIDO"));
}

void SalesReportWindowsTest::theCreditNoteReportCallsItsDetailedOrSummaryReport()
{
    sale(1, today(), "BV", 10, "ABA", 3);
    sale(2, today(), "NC", 10, "ABA", 1);
    answerReports();
    auto* window = start<QUERY_NC>();
    QVERIFY(window);
    QVERIFY(window->press(QUERY_NC::Print));
    window->control<QComboBox>(QUERY_NC::ReportType)->setCurrentText("RESUMIDO");
    QVERIFY(window->press(QUERY_NC::Print));
    QCOMPARE(calls_, (std::vector<std::string> { "REPNC_DET", "REPNC_RES" }));
    // listed_ comes from the second press, the summary. It holds movement 2, the note, and not the
    // BV sale of the same day.
    QCOMPARE(listed_.size(), std::size_t(1));
    QCOMPARE(listed_[0].NROMOV, 2);
    // The note reports receive a SalesReportRange, not the movement report's call record, so the
    // dates are checked in range_.
    QCOMPARE(range_.from, today());
    QCOMPARE(range_.to, today());
}

void SalesReportWindowsTest::aMonthlyRangeAcrossTwoYearsOrBackwardsIsRefusedAndWritesNothing()
{
    File<Kardex> earlier;
    QVERIFY(earlier.open());
    // A marker row: 77 belongs to no sale here, so finding it afterwards proves the refused runs
    // neither emptied nor rewrote the work file.
    earlier.rec.NROMOV = 77;
    QVERIFY(earlier.add());
    earlier.close();
    answerReports();
    auto* window = start<QUERY_ACUMULADO_MENSUAL>();
    QVERIFY(window);
    // The first range runs forward for 26 days but crosses the new year; the second stays within
    // one month but ends a day before it starts. Each breaks one rule on its own.
    for (const auto& [from, to] :
        { std::pair { "15/12/2016", "10/01/2017" }, std::pair { "10/03/2017", "09/03/2017" } }) {
        type(window->control<QLineEdit>(QUERY_ACUMULADO_MENSUAL::From), from);
        type(window->control<QLineEdit>(QUERY_ACUMULADO_MENSUAL::To), to);
        QVERIFY(window->press(QUERY_ACUMULADO_MENSUAL::Run));
    }
    QVERIFY(calls_.empty());
    // One message for each refused press. The presses themselves succeed, so the refusal shows in
    // the messages and in the absence of calls.
    QCOMPARE(questions_->told.size(), std::size_t(2));
    QCOMPARE(questions_->told[0].caption, std::string("ERROR"));
    QCOMPARE(questions_->told[0].text, std::string(" ERROR EN RANGO DE FECHAS ||"));
    const auto rows = all<Kardex>();
    QCOMPARE(rows.size(), std::size_t(1));
    QCOMPARE(rows[0].NROMOV, 77);
}

void SalesReportWindowsTest::theMonthlyAndProgressWindowsPrintTheListedLinesSales()
{
    // The two sales sit on the first and last day of the default range. The second is of line BEB,
    // which is not listed, so it is left out for its line and not for its date.
    sale(1, firstOfMonthToday(), "BV", 10, "ABA", 3);
    sale(2, today(), "FA", 20, "BEB", 4);
    listLines({ "ABA" });
    answerReports();
    auto* monthly = start<QUERY_ACUMULADO_MENSUAL>();
    QVERIFY(monthly);
    QCOMPARE(monthly->from, firstOfMonthToday());
    QCOMPARE(monthly->to, today());
    QVERIFY(monthly->press(QUERY_ACUMULADO_MENSUAL::Run));
    QCOMPARE(calls_, std::vector<std::string> { "REPACUMULADO_MENSUAL" });
    QCOMPARE(listed_.size(), std::size_t(1));
    QCOMPARE(listed_[0].ARTCOD, 10);
    QCOMPARE(listed_[0].SALIDA, 3.0);
    QCOMPARE(range_.from, firstOfMonthToday());
    QVERIFY(!monthly->hasReturned());

    // The monthly window is still open, and calls_ and the work file still hold its run. Hence
    // calls_.back() below, and a count of one to show that the earlier row was replaced.
    auto* progress = start<QUERY_AVANCE_LINEAS>();
    QVERIFY(progress);
    QVERIFY(progress->press(QUERY_AVANCE_LINEAS::Run));
    QCOMPARE(calls_.back(), std::string("REPAVANCE_LINEAS"));
    QCOMPARE(listed_.size(), std::size_t(1));
    QCOMPARE(listed_[0].SALIDA, 3.0);
    QCOMPARE(listed_[0].PORCENTAJE, 0.0); // no objective (D5)
}

void SalesReportWindowsTest::aKeyStepsThroughTheListedLinesThatStartWithIt()
{
    listLines({ "ABA", "BEB", "bel", "CAR", "ACE" });
    auto* window = start<QUERY_AVANCE_LINEAS>();
    QVERIFY(window);
    // Held by reference, as the lambda below must read the same live list after each key.
    BrowseList& list = window->browseList(0);
    // Reads the first column of the current row whichever cell is current, so the result is the
    // line's code.
    const auto highlighted
        = [&list] { return list.table()->currentIndex().siblingAtColumn(0).data().toString().trimmed(); };
    QCOMPARE(list.table()->model()->rowCount(), 5);
    QCOMPARE(highlighted(), QString("ABA"));
    // The current row already starts with A, so the key has to move on to the next match, ACE, and
    // not stay on ABA.
    QTest::keyClicks(list.table(), "a");
    QCOMPARE(highlighted(), QString("ACE"));
    QTest::keyClicks(list.table(), "b");
    QCOMPARE(highlighted(), QString("BEB"));
    // From BEB a capital B reaches "bel", and the small b before it reached "BEB": case counts
    // neither in the key nor in the code.
    QTest::keyClicks(list.table(), "B");
    QCOMPARE(highlighted(), QString("bel"));
    QTest::keyClicks(list.table(), "c");
    QCOMPARE(highlighted(), QString("CAR"));
}

void SalesReportWindowsTest::eliminarTodoEmptiesTheListOnlyWhenAnsweredYes()
{
    // The repeated ABA counts as a row of its own, so three rows must remain after the refusal and
    // none after the yes.
    listLines({ "ABA", "ABA", "BEB" });
    auto* window = start<QUERY_ACUMULADO_MENSUAL>();
    QVERIFY(window);
    // No answer has been queued, and the recorder then does not say yes. The question is asked and
    // the rows stay.
    QVERIFY(window->press(QUERY_ACUMULADO_MENSUAL::DeleteAll));
    QCOMPARE(questions_->asked.size(), std::size_t(1));
    QCOMPARE(questions_->asked[0].caption, std::string(EmptyLineListCaption));
    QCOMPARE(questions_->asked[0].text, std::string(EmptyLineListQuestion));
    QCOMPARE(all<RepAlm01>().size(), std::size_t(3));

    // Queued before the press because the question is asked and answered inside it.
    questions_->answers.push_back(true);
    QVERIFY(window->press(QUERY_ACUMULADO_MENSUAL::DeleteAll));
    QVERIFY(all<RepAlm01>().empty());
    // The file and the list on screen are checked separately: the window must also refresh what it
    // shows.
    QCOMPARE(window->browseList(0).table()->model()->rowCount(), 0);

    // With no line listed a run counts nothing.
    sale(1, today(), "BV", 10, "ABA", 3);
    answerReports();
    QVERIFY(window->press(QUERY_ACUMULADO_MENSUAL::Run));
    QVERIFY(listed_.empty());
}

void SalesReportWindowsTest::aWorkFileHeldByAnotherRunIsToldAndNothingIsPrinted()
{
    sale(1, today(), "BV", 10, "ABA", 3);
    listLines({ "ABA" });
    answerReports();
    // Declared before the run that points to it, so it is destroyed after it. Both live to the end
    // of the test, which keeps the work file held during the press.
    File<Kardex> held;
    WorkFileRun other({ &held });
    QVERIFY(other.start());
    held.rec.NROMOV = 77;
    QVERIFY(held.add());
    QVERIFY(other.flush());
    auto* window = start<QUERY_AVANCE_LINEAS>();
    QVERIFY(window);

    QVERIFY(window->press(QUERY_AVANCE_LINEAS::Run));

    QVERIFY(calls_.empty());
    QCOMPARE(questions_->told.size(), std::size_t(1));
    QCOMPARE(questions_->told[0].caption, std::string(QUERY_AVANCE_LINEAS::Caption));
    // The message has to name the file that is held; the rest of its wording is left free.
    QVERIFY(questions_->told[0].text.find("Kardex") != std::string::npos);
    const auto rows = all<Kardex>();
    QCOMPARE(rows.size(), std::size_t(1));
    // The row of the run holding the file is still there, so the refused run did not clear it
    // first.
    QCOMPARE(rows[0].NROMOV, 77);
}

void SalesReportWindowsTest::theLineFormAddsABlankCodeAndLooksUpAnUnknownOne()
{
    recordCalls();
    auto* form = open<UPDATEREPALM01>(Request::Insert, RepAlm01 {});
    QVERIFY(form->hostWindow());
    QCOMPARE(form->hostWindow()->windowTitle(), QString("Agregando una Linea"));
    // A blank code is accepted as it stands: OK writes the row without opening the pick list.
    QVERIFY(form->press(form->okButton()));
    QCOMPARE(all<RepAlm01>().size(), std::size_t(1));
    QVERIFY(calls_.empty());

    auto* second = open<UPDATEREPALM01>(Request::Insert, RepAlm01 {});
    // No line record is added in this test, so ZZZ is unknown and leaving the entry opens the list
    // of lines.
    type(second->control<QLineEdit>(UPDATEREPALM01::Code), "ZZZ");
    QCOMPARE(calls_, std::vector<std::string> { "BROWSELINEA" });
}

void SalesReportWindowsTest::theSalesCostTableRefusesARangeAcrossYearsThenWritesKardexForTheUser()
{
    sale(1, today(), "BV", 10, "ABA", 3);
    auto* window = start<QUERY_CUADRO_COMPRAS>();
    QVERIFY(window);
    QCOMPARE(window->from, firstOfMonthToday());
    type(window->control<QLineEdit>(QUERY_CUADRO_COMPRAS::From), "15/12/2016");
    type(window->control<QLineEdit>(QUERY_CUADRO_COMPRAS::To), "10/01/2017");
    QVERIFY(window->press(QUERY_CUADRO_COMPRAS::Save));
    QCOMPARE(questions_->told.size(), std::size_t(1));
    QCOMPARE(questions_->told[0].caption, std::string(SalesCostRangeCaption));
    QCOMPARE(questions_->told[0].text, std::string(SalesCostRangeRefused));
    // The refusal must come before any file is created. hostPath turns the path shown to the user,
    // with its backslashes, into one the file system here can use.
    QVERIFY(!std::filesystem::exists(hostPath(KardexTableShown)));
    QVERIFY(!window->hasReturned());

    // From the first of the month to today cannot cross a year, so this range is accepted on
    // whatever day the test runs. The same window is used, which shows a refusal can be corrected
    // in place.
    type(window->control<QLineEdit>(QUERY_CUADRO_COMPRAS::From), firstOfMonthText());
    type(window->control<QLineEdit>(QUERY_CUADRO_COMPRAS::To), todayText());
    QVERIFY(window->press(QUERY_CUADRO_COMPRAS::Save));
    // The refusal is still the first message in told, so the new one is taken from the end.
    QCOMPARE(questions_->told.back().text, std::string(KardexTableWritten));
    QVERIFY(window->hasReturned());
    // The result is tested before it is used: a table that cannot be read fails here, not at the
    // dereference.
    const auto table = DbfFile<Kardex>::readAll(hostPath(KardexTableShown), KardexTable_file);
    QVERIFY(table);
    QCOMPARE(table->size(), std::size_t(1));
    // The same single row is in the exported table and in the user's own work file.
    QCOMPARE(all<Kardex>().size(), std::size_t(1));
}

void SalesReportWindowsTest::theLastSalesTableIsToldOnlyOnceWrittenAndTheWindowCloses()
{
    sale(1, today(), "BV", 10, "ABA", 3);
    auto* window = start<QUERY_ULTIMAS_VENTAS>();
    QVERIFY(window);
    // No transaction is chosen on opening, unlike in the sales report, which opens on 1. The sale,
    // stored with transaction 1, is exported all the same.
    QCOMPARE(window->LD_TRACOD, 0);
    QCOMPARE(shown(window, QUERY_ULTIMAS_VENTAS::WarehouseEntry), QString("01"));
    QVERIFY(window->press(QUERY_ULTIMAS_VENTAS::Export));
    QCOMPARE(questions_->told.size(), std::size_t(1));
    QCOMPARE(questions_->told[0].caption, std::string("ARCHIVO CREADO"));
    QVERIFY(questions_->told[0].text.find("SE HA CREADO EL ARCHIVO EN .\\EXCEL\\ULTVENTA.DBF") != std::string::npos);
    QVERIFY(window->hasReturned());
    const auto table = DbfFile<UltVenta>::readAll(hostPath(LastSalesShown), UltVenta_file);
    QVERIFY(table);
    QCOMPARE(table->size(), std::size_t(1));
    QCOMPARE((*table)[0].CANTIDAD, 3.0);
}

// The transactions are numbered up to 9999: the widest is typed, shown and named whole.
void SalesReportWindowsTest::theLastSalesTakeATransactionOfTheWidestCodeWhole()
{
    File<Transac> transactions;
    QVERIFY(transactions.open());
    transactions.rec.TRACOD = 9999;
    // The accented letters and Ñ check that the name survives storing and showing, as well as the
    // width of the code.
    transactions.rec.TRANOM = "DEVOLUCIÓN DE ÑANDÚ";
    QVERIFY(transactions.add());
    auto* window = start<QUERY_ULTIMAS_VENTAS>();
    QVERIFY(window);
    calls_.clear();
    type(window->control<QLineEdit>(QUERY_ULTIMAS_VENTAS::TransactionEntry), "9999");
    QVERIFY(calls_.empty());
    QCOMPARE(window->LD_TRACOD, 9999);
    QCOMPARE(shown(window, QUERY_ULTIMAS_VENTAS::TransactionEntry), QString("9999"));
    QCOMPARE(shown(window, QUERY_ULTIMAS_VENTAS::TransactionName), QString("DEVOLUCIÓN DE ÑANDÚ"));
}

void SalesReportWindowsTest::anEmptiedLineListExportsAnEmptyClientTable()
{
    // A sale of the listed line exists, so the empty table below can come from the emptied list
    // and not from a lack of sales.
    sale(1, today(), "BV", 10, "ABA", 3);
    listLines({ "ABA" });
    auto* window = start<QUERY_VENTAS_CLIENTE>();
    QVERIFY(window);
    questions_->answers.push_back(true);
    QVERIFY(window->press(QUERY_VENTAS_CLIENTE::DeleteAll));
    QVERIFY(window->press(QUERY_VENTAS_CLIENTE::Run));
    // Emptying the list asks a question but tells nothing, so the one message is the export's.
    QCOMPARE(questions_->told.size(), std::size_t(1));
    QVERIFY(questions_->told[0].text.find("SE HA CREADO EL ARCHIVO EN .\\EXCEL\\VTASCLIE.DBF") != std::string::npos);
    QVERIFY(window->hasReturned());
    const auto table = DbfFile<VTASCLIE>::readAll(hostPath(ClientSalesShown), VTASCLIE_file);
    // Two different results are told apart: the file must exist and be readable, and it must hold
    // no rows.
    QVERIFY(table);
    QVERIFY(table->empty());
}

void SalesReportWindowsTest::aClientTableThatCannotBeWrittenIsToldAndTheWindowStays()
{
    sale(1, today(), "BV", 10, "ABA", 3);
    listLines({ "ABA" });
    // A plain file takes the name of the export folder, so no table can be created beneath it. The
    // stream is a temporary and closes at the end of this statement, before the window runs.
    std::ofstream(hostPath(".\\EXCEL")) << "not a folder";
    auto* window = start<QUERY_VENTAS_CLIENTE>();
    QVERIFY(window);
    QVERIFY(window->press(QUERY_VENTAS_CLIENTE::Run));
    QCOMPARE(questions_->told.size(), std::size_t(1));
    QVERIFY(questions_->told[0].text.find("NO SE PUDO CREAR EL ARCHIVO") != std::string::npos);
    // After a successful export this window returns; after a failed one it stays open, so the user
    // can try again.
    QVERIFY(!window->hasReturned());
}

// Each window walks the month's sales under the progress window; "Detener" pressed at the second
// document of those it takes calls no report, leaves the work file as the previous run left it, writes
// no table, and the window stays for another run.
void SalesReportWindowsTest::eachRunStoppedMidwayPrintsAndWritesNothing_data()
{
    // The names and types of these columns must match the QFETCH lines of the test. The button
    // numbers are enumerators, hence the int casts in the rows.
    QTest::addColumn<QString>("procedure");
    QTest::addColumn<int>("run");
    QTest::addColumn<QString>("stopAt");
    QTest::addColumn<QString>("told");
    const QString unprinted = QStringLiteral("PROCESO DETENIDO: NO SE IMPRIMIO NADA");
    const QString unwritten = QStringLiteral("PROCESO DETENIDO: NO SE CREO EL ARCHIVO");
    // The blank after the number ends it, so the text matches movement 2 and no longer number that
    // starts with 2. The credit note row waits for 4 because that window takes movements 3 and 4.
    QTest::newRow("sales") << "QUERY_VENTAS" << int(QUERY_VENTAS::Print) << "MOVIMIENTO 2 " << unprinted;
    QTest::newRow("credit notes") << "QUERY_NC" << int(QUERY_NC::Print) << "MOVIMIENTO 4 " << unprinted;
    QTest::newRow("monthly") << "QUERY_ACUMULADO_MENSUAL" << int(QUERY_ACUMULADO_MENSUAL::Run) << "MOVIMIENTO 2 "
                             << unprinted;
    QTest::newRow("lines' progress") << "QUERY_AVANCE_LINEAS" << int(QUERY_AVANCE_LINEAS::Run) << "MOVIMIENTO 2 "
                                     << unprinted;
    QTest::newRow("sales cost table") << "QUERY_CUADRO_COMPRAS" << int(QUERY_CUADRO_COMPRAS::Save) << "MOVIMIENTO 2 "
                                      << unwritten;
    QTest::newRow("last sales table") << "QUERY_ULTIMAS_VENTAS" << int(QUERY_ULTIMAS_VENTAS::Export) << "MOVIMIENTO 2 "
                                      << unwritten;
    QTest::newRow("client table") << "QUERY_VENTAS_CLIENTE" << int(QUERY_VENTAS_CLIENTE::Run) << "MOVIMIENTO 2 "
                                  << unwritten;
}

void SalesReportWindowsTest::eachRunStoppedMidwayPrintsAndWritesNothing()
{
    QFETCH(QString, procedure);
    QFETCH(int, run);
    QFETCH(QString, stopAt);
    QFETCH(QString, told);
    // Two sales and two notes, all dated today, give every window a second document to be stopped
    // at.
    sale(1, today(), "BV", 10, "ABA", 3);
    sale(2, today(), "FA", 10, "ABA", 4);
    sale(3, today(), "NC", 10, "ABA", 1);
    sale(4, today(), "NC", 10, "ABA", 1);
    listLines({ "ABA" });
    addRecord<Kardex>([](Kardex& k) { k.NROMOV = 77; }); // the previous run's
    answerReports();
    // Started by its name, as the window's type changes from row to row; the test then needs no
    // more than the common Procedure interface.
    Procedure* window = startNamed(procedure.toStdString(), *frame_);
    QVERIFY(window);
    // The state to compare with is taken after the marker row is added and before the press, so
    // any change the stopped run makes shows against it.
    StoppedRun before = StoppedRun().rows<Kardex>();
    for (const char* table : { KardexTableShown, LastSalesShown, ClientSalesShown }) {
        // A table already on disk would make the later check meaningless, so its absence is
        // required first.
        QVERIFY(!std::filesystem::exists(hostPath(table)));
        before.file(hostPath(table));
    }
    // Set up before the press because the whole run, with its progress window, takes place inside
    // it.
    ProgressWatch watch(true, stopAt);

    QVERIFY(window->press(run));

    // All the checks are gathered in one text that is empty when they hold, so a failing row
    // reports what went wrong through QVERIFY2.
    const QString wrong = before.whatWentWrong(watch, *window, questions_->told, told, calls_);
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
}

} // namespace vlm::test

// The Q_OBJECT class is declared in this source and not in a header, so the generated .moc file
// has to be included after it.
VELMOR_QT_TEST_MAIN(tst_sales_report_windows, vlm::test::SalesReportWindowsTest)
#include "sales_report_windows_test.moc"
