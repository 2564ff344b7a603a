// Qt's headers come first: moc cannot read <compare> unless Qt has read it before.
// clang-format off
#include <QApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QSpinBox>
#include <QTest>
// clang-format on

#include "analysis/procedures.h"
#include "analysis/purchase_price_export.h"
#include "analysis/reports/repanalisis_ventas.h"
#include "analysis/tests/analysis_fixture.h"
#include "analysis/windows/analisis_ventas.h"
#include "analysis/windows/exportar_precios_compra.h"
#include "analysis/windows/query_ventascompras.h"
#include "dictionary/globals.h"
#include "dictionary/records/almacen.h"
#include "dictionary/records/kardex.h"
#include "dictionary/records/precios.h"
#include "shell/support/procedure_registry.h"
#include "shell/support/tests/progress_watch.h"
#include "shell/support/tests/qt_test_program.h"
#include "shell/support/tests/question_recorder.h"
#include "shell/support/tests/start_named.h"
#include "shell/support/tests/stopped_run.h"
#include "shell/support/tests/window_test_bench.h"
#include "warehouse/documents/tests/support/stock_test_store.h"

#include <fstream>

namespace vlm::test {

using analysis::ANALISIS_VENTAS;
using analysis::EXPORTAR_PRECIOS_COMPRA;
using analysis::QUERY_VENTASCOMPRAS;

// Runs the sales, weekly analysis and price export windows as a user would: a test adds records,
// starts a window, types into its controls and presses its button. What the press did is then read
// from the globals, the work file, the exported table and the messages kept in questions_. Once
// answerReport() is called, it stands in for the called report and copies the Kardex rows and the
// handed record into listed_, choice_ and heading_. Qt runs init() and cleanup() around each test
// or data row, so bench, store and messages start afresh.
class AnalysisWindowsTest : public QObject, public WindowTestBench {
    Q_OBJECT

private slots:
    // The registrations are made once for the whole program, unlike the bench and the store, which
    // init() builds anew.
    void initTestCase() { analysis::registerProcedures(ProcedureRegistry::instance()); }
    void init();
    void cleanup();

    void theWindowsOpenOnTheirDefaults();
    void anOpenWindowKeepsItsChoicesWhenAnotherOpensAndHandsThemOnAtItsRun();
    void printLeavesTheRunsRowsAndHandsTheChoiceToTheReport();
    void aKardexHeldByAnotherRunIsToldAndItsRowsStay();
    void theWeeklyAnalysisStepsYearAndMonthWithinTheirRangesAndNamesTheSalesman();
    void theExportSaysSoOnlyOnceTheTableIsWritten();
    // Qt calls the _data slot first to fill a table, then runs the test of the same name once per
    // row. The two names must stay alike except for the suffix.
    void eachRunStoppedMidwayPrintsAndWritesNothing_data();
    void eachRunStoppedMidwayPrintsAndWritesNothing();

private:
    // Trimmed, so padding does not matter to a comparison, while leading zeros such as "01" still
    // do. The control must exist as a QLineEdit, since the result is dereferenced directly.
    static QString shown(Procedure* window, int control)
    {
        return window->control<QLineEdit>(control)->text().trimmed();
    }
    // The report is answered here: what the work file held when it was called, and what it was handed.
    void answerReport()
    {
        recordCalls();
        // Every call gets Completed whatever the procedure's name. The handed records are copied
        // because the tests look at them after the call has ended.
        answer_ = [this](std::string_view, const CallRequest& request) -> std::optional<CallAnswer> {
            listed_ = all<Kardex>();
            // When the request holds no such record, the member keeps the value it had before.
            if (const auto* choice = request.recordAs<analysis::DocumentChoice>())
                choice_ = *choice;
            if (const auto* heading = request.recordAs<analysis::WeeklyHeading>())
                heading_ = *heading;
            return CallAnswer { Response::Completed, {} };
        };
    }

    // Held by pointer so that init() and cleanup() decide when it is built and destroyed; Qt uses
    // one test object for all the slots.
    std::unique_ptr<StockTestStore> store_;
    std::unique_ptr<QuestionRecorder> questions_;
    // Replaced whole at each answered call and cleared nowhere else, so a test reads it after a
    // run of its own.
    std::vector<Kardex> listed_;
    analysis::DocumentChoice choice_;
    analysis::WeeklyHeading heading_;
};

void AnalysisWindowsTest::init()
{
    // The bench is opened first and closed last, so the store and the question recorder live
    // wholly within it.
    openBench();
    store_ = std::make_unique<StockTestStore>();
    store_->addWarehouses();
    questions_ = std::make_unique<QuestionRecorder>();
    // There are four rights for three window classes: QUERY_VENTASCOMPRAS also serves the profit
    // query, which the last test starts as QUERY_UTILIDAD.
    for (const char* right : { "Query_VentasCompras", "Query_Utilidad", "Analisis_Ventas", "Exportar_Precios_Compra" })
        rights_->masks[right] = 1;
    // A window starts from the configured warehouse, so 1 here makes a fresh one show "01".
    Gd_CFG_Almacen = 1;
    Gd_CFG_Venta = 1;
    // Blank before each test, so a value found here later, such as warehouse 2 or "SALIDA", was
    // handed on since.
    Gd_Almacen = 0;
    Gd_Transaccion = 0;
    Gd_Tipo_Transaccion = "";
}

// Takes things down in the reverse order of init(). The configured values are globals that outlive
// the test, so they are put back to 0 by hand.
void AnalysisWindowsTest::cleanup()
{
    questions_.reset();
    store_.reset();
    Gd_CFG_Almacen = 0;
    Gd_CFG_Venta = 0;
    closeBench();
}

void AnalysisWindowsTest::theWindowsOpenOnTheirDefaults()
{
    Gd_Contacto = 57; // what another window left: these start from their own defaults
    Gd_Documento = "NC";
    // Had the window taken over the 57 and "NC" just set, the client would not read "0000" and the
    // document would not be blank.
    auto* sales = start<QUERY_VENTASCOMPRAS>();
    QVERIFY(sales);
    QCOMPARE(shown(sales, QUERY_VENTASCOMPRAS::WarehouseEntry), QString("01"));
    QCOMPARE(shown(sales, QUERY_VENTASCOMPRAS::WarehouseName), QString("ALMACEN 1")); // its name at once
    QCOMPARE(shown(sales, QUERY_VENTASCOMPRAS::DocumentEntry), QString());
    QCOMPARE(shown(sales, QUERY_VENTASCOMPRAS::ClientEntry), QString("0000"));
    QCOMPARE(sales->choice().from, today());
    QCOMPARE(sales->choice().to, today());
    QCOMPARE(sales->choice().transaction, 1);
    QCOMPARE(sales->choice().movementKind, std::string("SALIDA"));
    QCOMPARE(Gd_Tipo_Contacto.str(), std::string("CLIENTE")); // the contact pick list offers clients
    type(sales, QUERY_VENTASCOMPRAS::WarehouseEntry, "2");
    QCOMPARE(shown(sales, QUERY_VENTASCOMPRAS::WarehouseName), QString("ALMACEN 2"));
    QCOMPARE(Gd_Contacto, 57); // nothing is handed on before a run

    auto* weekly = start<ANALISIS_VENTAS>();
    QVERIFY(weekly);
    const auto now = fromStdDate(today());
    QCOMPARE(weekly->choice().year, static_cast<Long>(static_cast<int>(now.year())));
    QCOMPARE(weekly->choice().month, static_cast<Long>(static_cast<unsigned>(now.month())));
    QCOMPARE(weekly->choice().salesman, 0);
    QCOMPARE(weekly->choice().transaction, 1);
    QCOMPARE(shown(weekly, ANALISIS_VENTAS::SalesmanEntry), QString("000"));
}

void AnalysisWindowsTest::anOpenWindowKeepsItsChoicesWhenAnotherOpensAndHandsThemOnAtItsRun()
{
    answerReport();
    auto* sales = start<QUERY_VENTASCOMPRAS>();
    QVERIFY(sales);
    type(sales, QUERY_VENTASCOMPRAS::WarehouseEntry, "2");
    Gd_CFG_Almacen = 3; // the configured warehouse changes: a window opened later starts there

    // This window opens on the changed 3 while the sales window holds the typed 2, so the two runs
    // must leave different warehouses in Gd_Almacen: first 3, then 2.
    auto* weekly = start<ANALISIS_VENTAS>();
    QVERIFY(weekly);
    QVERIFY(weekly->press(ANALISIS_VENTAS::Print));
    QCOMPARE(Gd_Almacen, 3);

    // The weekly run has just put 3 in Gd_Almacen; a window that followed the global instead of
    // its own choice would now show "03".
    QCOMPARE(sales->choice().warehouse, 2);
    QCOMPARE(shown(sales, QUERY_VENTASCOMPRAS::WarehouseEntry), QString("02"));
    QVERIFY(sales->press(QUERY_VENTASCOMPRAS::Print));
    QCOMPARE(choice_.warehouse, 2);
    QCOMPARE(Gd_Almacen, 2);
    QCOMPARE(Gd_Tipo_Transaccion.str(), std::string("SALIDA"));
    QCOMPARE(Gd_Transaccion, 1);
}

void AnalysisWindowsTest::printLeavesTheRunsRowsAndHandsTheChoiceToTheReport()
{
    addSale({ 1, toStdDate(2026, 3, 2), "BV", 100 });
    // This NC lies within the dates typed below and is still left out: of sales 1, 2 and 3, only 1
    // and 3 reach the report.
    addSale({ 2, toStdDate(2026, 3, 3), "NC", 50 });
    addSale({ 3, toStdDate(2026, 3, 3), "FA", 70, 1, 2 });
    answerReport();
    auto* window = start<QUERY_VENTASCOMPRAS>();
    QVERIFY(window);
    // The 0 replaces the configured warehouse 1 and must reach the report as 0.
    type(window, QUERY_VENTASCOMPRAS::WarehouseEntry, "0");
    type(window, QUERY_VENTASCOMPRAS::From, "01/03/2026");
    type(window, QUERY_VENTASCOMPRAS::To, "31/03/2026");

    QVERIFY(window->press(QUERY_VENTASCOMPRAS::Print));

    QCOMPARE(calls_, std::vector<std::string> { "REPVENTASCOMPRAS" });
    // A failed QCOMPARE leaves the test function, so this check also guards the two index reads
    // below.
    QCOMPARE(listed_.size(), std::size_t(2));
    QCOMPARE(listed_[0].NUMERO, 1);
    QCOMPARE(listed_[1].NUMERO, 3);
    QCOMPARE(choice_.warehouse, 0);
    QCOMPARE(choice_.from, toStdDate(2026, 3, 1));
    QCOMPARE(Gd_Fecha_Hasta, toStdDate(2026, 3, 31));
    QVERIFY(questions_->told.empty());
    QVERIFY(!window->hasReturned());

    // The window stays for another run: a backwards range leaves nothing to print.
    type(window, QUERY_VENTASCOMPRAS::From, "01/04/2026");
    QVERIFY(window->press(QUERY_VENTASCOMPRAS::Print));
    // listed_ held two rows from the first run. It can be empty only if the report was called
    // again and found the work file cleared of them.
    QVERIFY(listed_.empty());
}

void AnalysisWindowsTest::aKardexHeldByAnotherRunIsToldAndItsRowsStay()
{
    addSale({ 1, today(), "BV", 100 });
    answerReport();
    File<Kardex> held;
    // Declared after held, so it is destroyed first, while the file it points to still exists. It
    // stays alive to the end of the test, through both presses below.
    WorkFileRun other({ &held });
    QVERIFY(other.start());
    held.rec.NROMOV = 77;
    QVERIFY(held.add());
    // Row 77 is flushed so that it is in the file before the windows try their runs.
    QVERIFY(other.flush());

    // Button numbers belong to each window's class, so each window travels with its own.
    struct Press {
        Procedure* window;
        int button;
    };
    // Built by hand because the constructor takes the kind of query. The unique_ptr hands the
    // window over to startProcedure(), and the raw pointer is kept only to press its button later.
    auto* sales = new QUERY_VENTASCOMPRAS(analysis::MarginProfit);
    QVERIFY(startProcedure(std::unique_ptr<Procedure>(sales), frame_.get()));
    auto* weekly = start<ANALISIS_VENTAS>();
    QVERIFY(weekly);
    for (const Press& press :
        { Press { sales, QUERY_VENTASCOMPRAS::Print }, Press { weekly, ANALISIS_VENTAS::Print } }) {
        // Cleared for each window, so the count of 1 below is that window's own message. calls_ is
        // left alone and must stay empty through both rounds.
        questions_->told.clear();
        QVERIFY(press.window->press(press.button));
        QVERIFY(calls_.empty());
        QCOMPARE(questions_->told.size(), std::size_t(1));
        QVERIFY(questions_->told[0].text.find("Kardex") != std::string::npos);
        QVERIFY(!press.window->hasReturned());
    }
    // The weekly window was pressed last, so the message still held here is the one under its
    // caption.
    QCOMPARE(questions_->told[0].caption, std::string(ANALISIS_VENTAS::Caption));
    // Today's sale gave both runs something to write; finding row 77 alone shows that neither
    // emptied the file nor added to it.
    const auto rows = all<Kardex>();
    QCOMPARE(rows.size(), std::size_t(1));
    QCOMPARE(rows[0].NROMOV, 77);
}

// Year and month are spin boxes that hold no year outside 2001 to 2099 and no month outside 1 to 12:
// the arrow keys step them, and a value typed beyond the range is never taken.
void AnalysisWindowsTest::theWeeklyAnalysisStepsYearAndMonthWithinTheirRangesAndNamesTheSalesman()
{
    addRecord<Vendedor>([](Vendedor& v) {
        v.VENCOD = 5;
        v.VENNOM = "JOSÉ PEÑA";
    });
    answerReport();
    auto* window = start<ANALISIS_VENTAS>();
    QVERIFY(window);
    auto* year = window->control<QSpinBox>(ANALISIS_VENTAS::Year);
    auto* month = window->control<QSpinBox>(ANALISIS_VENTAS::Month);
    QVERIFY(year && month);
    QCOMPARE(QList<int>({ year->minimum(), year->maximum(), month->minimum(), month->maximum() }),
        QList<int>({ 2001, 2099, 1, 12 }));
    const auto now = fromStdDate(today());
    QCOMPARE(year->value(), static_cast<int>(now.year()));
    QCOMPARE(month->value(), static_cast<int>(static_cast<unsigned>(now.month())));

    year->setFocus();
    // Starting at 2001, Down changes nothing and Up gives 2002. Had Down reached 2000, Up would
    // have ended on 2001 and the check below would fail.
    year->setValue(2001);
    QTest::keyClick(year, Qt::Key_Down); // the range's floor holds
    QTest::keyClick(year, Qt::Key_Up);
    // Qt emits this on Return or when the focus leaves, not on setValue() or an arrow key, so the
    // test emits it itself before reading the window's field.
    emit year->editingFinished();
    QCOMPARE(window->LD_FECHA, 2002);
    month->setValue(12);
    QTest::keyClick(month, Qt::Key_Up); // and so does the ceiling
    // Up at 12 does not wrap round to 1 either.
    QCOMPARE(month->value(), 12);
    month->setValue(8);
    emit month->editingFinished();
    QCOMPARE(window->LD_MES, 8);
    QCOMPARE(month->value(), 8);

    type(window, ANALISIS_VENTAS::SalesmanEntry, "5");
    QCOMPARE(shown(window, ANALISIS_VENTAS::SalesmanName), QString::fromUtf8("JOSÉ PEÑA"));
    QVERIFY(window->press(ANALISIS_VENTAS::Print));
    QCOMPARE(calls_, std::vector<std::string> { "REPANALISIS_VENTAS" });
    // The report is handed the salesman's name, not the code 5 that was typed.
    QCOMPARE(heading_.salesman, std::string("JOSÉ PEÑA"));
    QCOMPARE(heading_.printedOn, today());
    QVERIFY(!window->hasReturned());
}

void AnalysisWindowsTest::theExportSaysSoOnlyOnceTheTableIsWritten()
{
    addRecord<Precios>([](Precios& p) {
        // This test adds no line, article or unit record: the price alone is enough to be
        // exported.
        p.LINCOD = "ABA";
        p.ARTCOD = 10;
        p.UNDCOD = 1;
        p.PRECIO = 3.5;
        p.IMPRIME = "SI";
    });
    auto* window = start<EXPORTAR_PRECIOS_COMPRA>();
    QVERIFY(window);
    const auto table = EXPORTAR_PRECIOS_COMPRA::tablePath();

    // A folder that cannot be made: the failure is told, never the notice that the table was created.
    std::filesystem::remove_all(table.parent_path());
    // A plain file under the folder's name makes creating the folder fail. The temporary stream is
    // closed at the end of the statement, before the export is pressed.
    std::ofstream(table.parent_path()) << "a file where the folder should be";
    QVERIFY(window->press(EXPORTAR_PRECIOS_COMPRA::Export));
    QCOMPARE(questions_->told.size(), std::size_t(1));
    QVERIFY(questions_->told[0].caption != " A V I S O ");
    QVERIFY(questions_->told[0].text.find("NO SE PUDO CREAR") != std::string::npos);
    QVERIFY(!window->hasReturned());
    // The plain file has to go, or the next press would fail in the same way.
    std::filesystem::remove(table.parent_path());

    questions_->told.clear();
    QVERIFY(window->press(EXPORTAR_PRECIOS_COMPRA::Export));
    QCOMPARE(questions_->told.size(), std::size_t(1));
    QCOMPARE(questions_->told[0].caption, std::string(" A V I S O "));
    QCOMPARE(questions_->told[0].text, std::string(analysis::PurchasePriceExported));
    QVERIFY(std::filesystem::exists(table));
    QVERIFY(!window->hasReturned());

    // A price no column can hold: the failure is told, the table written before stays.
    std::ifstream before(table, std::ios::binary);
    // Read in binary and kept whole, so that the last check compares the table byte for byte.
    const std::string previous((std::istreambuf_iterator<char>(before)), {});
    // The price of article 10 is still good, so a table written row by row up to the failure would
    // differ from the previous one.
    addRecord<Precios>([](Precios& p) {
        p.LINCOD = "ABA";
        p.ARTCOD = 20;
        p.UNDCOD = 1;
        p.PRECIO = 1e12;
        p.IMPRIME = "SI";
    });
    questions_->told.clear();
    QVERIFY(window->press(EXPORTAR_PRECIOS_COMPRA::Export));
    QCOMPARE(questions_->told.size(), std::size_t(1));
    QVERIFY(questions_->told[0].caption != " A V I S O ");
    QVERIFY(questions_->told[0].text.find("NO SE PUDO CREAR") != std::string::npos);
    std::ifstream after(table, std::ios::binary);
    QCOMPARE(std::string((std::istreambuf_iterator<char>(after)), {}), previous);
    QVERIFY(!window->hasReturned());
}

// Each window walks today's sales or the price list under the progress window; "Detener" pressed at
// the second calls no report, leaves the work file and the table as the previous run left them, and
// the window stays for another run.
void AnalysisWindowsTest::eachRunStoppedMidwayPrintsAndWritesNothing_data()
{
    QTest::addColumn<QString>("procedure");
    QTest::addColumn<int>("run");
    // The progress text at which the run is stopped. It names the second item in each case:
    // movement 2 of two sales, or article 20 of the prices 10 and 20.
    QTest::addColumn<QString>("stopAt");
    QTest::addColumn<QString>("told");
    const QString unprinted = QStringLiteral("PROCESO DETENIDO: NO SE IMPRIMIO NADA");
    QTest::newRow("sales against purchase")
        << "QUERY_VENTASCOMPRAS" << int(QUERY_VENTASCOMPRAS::Print) << "MOVIMIENTO 2 " << unprinted;
    // The same class as the row above under another procedure name, hence the same button.
    QTest::newRow("profit by margin") << "QUERY_UTILIDAD" << int(QUERY_VENTASCOMPRAS::Print) << "MOVIMIENTO 2 "
                                      << unprinted;
    QTest::newRow("weekly analysis") << "ANALISIS_VENTAS" << int(ANALISIS_VENTAS::Print) << "MOVIMIENTO 2 "
                                     << unprinted;
    QTest::newRow("price export") << "EXPORTAR_PRECIOS_COMPRA" << int(EXPORTAR_PRECIOS_COMPRA::Export) << "ARTICULO 20"
                                  << "PROCESO DETENIDO: NO SE CREO EL ARCHIVO";
}

void AnalysisWindowsTest::eachRunStoppedMidwayPrintsAndWritesNothing()
{
    QFETCH(QString, procedure);
    QFETCH(int, run);
    QFETCH(QString, stopAt);
    QFETCH(QString, told);
    // Two sales and two prices, so that one item has already been handled when the stop comes at
    // the second.
    addSale({ 1, today(), "BV", 100 });
    addSale({ 2, today(), "FA", 70 });
    for (const Long article : { 10, 20 })
        addRecord<Precios>(
            [&](Precios& p) { p.LINCOD = "ABA", p.ARTCOD = article, p.UNDCOD = 1, p.PRECIO = 3.5, p.IMPRIME = "SI"; });
    addRecord<Kardex>([](Kardex& k) { k.NROMOV = 77; }); // the previous run's
    const auto table = EXPORTAR_PRECIOS_COMPRA::tablePath();
    std::filesystem::create_directories(table.parent_path());
    // Any text will do here, as the file only has to be found unchanged.
    std::ofstream(table) << "la tabla anterior";
    answerReport();
    Procedure* window = startNamed(procedure.toStdString(), *frame_);
    QVERIFY(window);
    // Noted once the old row and the old table are in place and before the press, so it describes
    // what the previous run left.
    const StoppedRun before = StoppedRun().rows<Kardex>().file(table);
    // Must exist before the press, because the stop happens while the run is under way.
    ProgressWatch watch(true, stopAt);

    QVERIFY(window->press(run));

    // An empty answer means that nothing went wrong; otherwise the text becomes the failure
    // message of this data row.
    const QString wrong = before.whatWentWrong(watch, *window, questions_->told, told, calls_);
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
}

} // namespace vlm::test

// The class with Q_OBJECT is declared in a .cpp, so the code moc generates for it has to be
// included after it, as the last line does.
VELMOR_QT_TEST_MAIN(tst_analysis_windows, vlm::test::AnalysisWindowsTest)
#include "analysis_windows_test.moc"
