// Qt's headers come first: moc cannot read <compare> unless Qt has read it before.
// clang-format off
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>
// clang-format on

#include "dictionary/globals.h"
#include "dictionary/records/articulo.h"
#include "dictionary/records/catalogo.h"
#include "dictionary/records/contacto.h"
#include "dictionary/records/kardex.h"
#include "dictionary/records/transac.h"
#include "dictionary/work_file_run.h"
#include "shell/support/procedure_registry.h"
#include "shell/support/report/report_procedure.h"
#include "shell/support/tests/qt_test_program.h"
#include "shell/support/tests/question_recorder.h"
#include "shell/support/tests/report_test_support.h"
#include "shell/support/tests/window_test_bench.h"
#include "warehouse/documents/tests/support/stock_test_store.h"
#include "warehouse/procedures.h"
#include "warehouse/queries/movement_report_call.h"
#include "warehouse/queries/windows/query_almacen.h"

namespace vlm::test {

using warehouse::QUERY_ALMACEN;

// Drives the QUERY_ALMACEN window in its two kinds, at the documents' prices and at the last
// purchase. The printing tests store movements, pick answerReports or runReports, start a window,
// type into its controls and press Print. With answerReports the checks read listed_ and call_,
// what a report was handed; with runReports they read shown_, the pages a real report made. One
// object serves all the slots, so init and cleanup reset the bench, the store and the globals
// around each test.
class MovementReportWindowsTest : public QObject, public WindowTestBench {
    Q_OBJECT

private slots:
    void initTestCase() { warehouse::registerProcedures(ProcedureRegistry::instance()); }
    void init();
    void cleanup();

    void eachWindowOpensByNameOnlyWithItsRightOnItsDefaults_data();
    void eachWindowOpensByNameOnlyWithItsRightOnItsDefaults();
    void thePickListsAreHandedTheDirectionAndKindChosenHere();
    void theReportIsHandedItsRowsModeAndHeadings_data();
    void theReportIsHandedItsRowsModeAndHeadings();
    void theLastPurchasesPrintThroughTheMovementReport();
    void aSelectionOfNothingOpensNoPreviewAndTheWindowStays();
    void aWorkFileHeldElsewhereIsToldAndNothingIsPrinted();

private:
    // Hands the window over to startProcedure and keeps a plain pointer, taken before the move
    // because owned is empty afterwards. Null when the window did not start, which the callers
    // check with QVERIFY.
    QUERY_ALMACEN* start(const warehouse::MovementQueryKind& kind)
    {
        auto owned = std::make_unique<QUERY_ALMACEN>(kind);
        QUERY_ALMACEN* window = owned.get();
        return startProcedure(std::move(owned), frame_.get()) ? window : nullptr;
    }
    // Picks a choice as the user does.
    static void choose(Procedure* window, int control, const QString& text)
    {
        auto* combo = window->control<QComboBox>(control);
        combo->setCurrentText(text);
        // setCurrentText does not emit activated, which Qt keeps for a user's own choice, so it is
        // emitted by hand.
        emit combo->activated(combo->currentIndex());
    }
    static QString shown(Procedure* window, int control)
    {
        return window->control<QLineEdit>(control)->text().trimmed();
    }
    // Reports are answered here: the work file's rows when one was called, and its call.
    void answerReports()
    {
        recordCalls();
        answer_ = [this](std::string_view, const CallRequest& request) -> std::optional<CallAnswer> {
            // Read during the call itself, so these are the rows of the work file as the report
            // would find them.
            listed_ = all<Kardex>();
            if (const auto* call = request.recordAs<warehouse::MovementReportCall>())
                call_ = *call;
            return CallAnswer { Response::Completed, {} };
        };
    }
    // The movement reports run for real; what they show is kept in shown_.
    void runReports()
    {
        recordCalls();
        // No answer of its own: the call is recorded and then goes on to the real procedure.
        answer_ = [](std::string_view, const CallRequest&) -> std::optional<CallAnswer> { return std::nullopt; };
        // The factory captures this and stays set after the test, so cleanup has to take it out
        // again.
        ReportProcedure::useKit([this](QWidget*) { return std::make_unique<KeepingKit>(shown_); });
    }
    // QVERIFY returns from this helper alone, so a failure is recorded but the calling test runs
    // on.
    template <class R> static void add(const R& record)
    {
        File<R> file;
        QVERIFY(file.open());
        file.rec = record;
        QVERIFY(file.add());
    }
    // Purchases of 10 @ 5.00 (4 March) and 10 @ 7.00 (5 March) of article 100 by the box, and an issue
    // of 4 boxes (6 March) in warehouse 1; the box last bought from a supplier at 12.40.
    void movements()
    {
        Articulo a;
        a.ARTCOD = 100;
        a.ARTNOM = "AZÚCAR RUBIA DE CAÑA";
        add(a);
        // The printed report needs these names: it shows CONSUMO INTERNO beside the issue.
        for (const auto& [code, name] : { std::pair<Long, const char*> { codes::Compra, "COMPRA NACIONAL" },
                 std::pair<Long, const char*> { codes::Otra, "CONSUMO INTERNO" } }) {
            Transac t;
            t.TRACOD = code;
            t.TRANOM = name;
            add(t);
        }
        Catalogo c;
        c.PROCOD = 601;
        c.ARTCOD = 100;
        // Unit 1 is the box of the movements. The last purchase price goes by article and unit, so
        // another unit here would value the issue at 0.
        c.UNDCOD = 1;
        c.FECHA = March1;
        c.PRESOL = 12.40;
        add(c);
        postPurchasesAndAnIssue(warehouses::Costing, 100, 1, March1 + 3);
    }

    static constexpr StdDate March1 = toStdDate(2024, 3, 1);
    std::unique_ptr<StockTestStore> store_;
    std::unique_ptr<QuestionRecorder> questions_;
    std::vector<Kardex> listed_;
    warehouse::MovementReportCall call_;
    std::vector<PageDocument> shown_;
};

// Qt calls this before each test function and again for each row of its data. The bench comes
// first because rights_, filled below, is part of it.
void MovementReportWindowsTest::init()
{
    openBench();
    store_ = std::make_unique<StockTestStore>();
    store_->addWarehouses();
    questions_ = std::make_unique<QuestionRecorder>();
    for (const char* right : { "Query_Almacen", "Query_UltimaCompra" })
        rights_->masks[right] = 1;
    Gd_CFG_Almacen = warehouses::Costing;
    // What another window left: these windows open on their own values.
    Gd_Tipo_Transaccion = "SALIDA";
    Gd_Tipo_Contacto = "CLIENTE";
    Gd_Transaccion = 9;
    Gd_Articulo = 55;
    Gd_Tipo_Reporte = "RESUMIDO";
    // The object lives through the whole run, so results of the previous test would still be here.
    listed_.clear();
    call_ = {};
    shown_.clear();
}

// Qt runs this after a failed test too, so the settings kept outside the object, the report kit
// and the configured warehouse, do not reach the next one. The store goes before the bench closes,
// the reverse of init.
void MovementReportWindowsTest::cleanup()
{
    ReportProcedure::useKit({});
    questions_.reset();
    store_.reset();
    Gd_CFG_Almacen = 0;
    closeBench();
}

// One row for each kind of window. init leaves SALIDA, CLIENTE and RESUMIDO in the globals, so
// INGRESO and PROVEEDOR in the first row, and DETALLADO in both, have to come from the window
// itself.
void MovementReportWindowsTest::eachWindowOpensByNameOnlyWithItsRightOnItsDefaults_data()
{
    QTest::addColumn<QString>("procedure");
    QTest::addColumn<QString>("right");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("direction");
    QTest::addColumn<QString>("contactKind");
    QTest::newRow("at the documents' prices") << "QUERY_ALMACEN"
                                              << "Query_Almacen"
                                              << "REPORTES DE ALMACEN"
                                              << "INGRESO"
                                              << "PROVEEDOR";
    QTest::newRow("at the last purchase") << "QUERY_ULTIMACOMPRA"
                                          << "Query_UltimaCompra"
                                          << "REPORTE DE SALIDAS CON ULTIMO PRECIO DE COMPRA"
                                          << "SALIDA"
                                          << "CLIENTE";
}

// As the menu starts them.
void MovementReportWindowsTest::eachWindowOpensByNameOnlyWithItsRightOnItsDefaults()
{
    QFETCH(QString, procedure);
    QFETCH(QString, right);
    QFETCH(QString, title);
    QFETCH(QString, direction);
    QFETCH(QString, contactKind);
    // A registry of its own, holding just what registerProcedures puts in.
    ProcedureRegistry registry;
    warehouse::registerProcedures(registry);
    QVERIFY(registry.start(procedure.toStdString(), frame_.get()));
    // The start above tells only whether it worked; the window itself is found through the frame's
    // MDI area, where exactly one must be open.
    auto* area = qobject_cast<QMdiArea*>(frame_->centralWidget());
    QCOMPARE(area->subWindowList().size(), 1);
    QCOMPARE(area->subWindowList().front()->windowTitle(), title);
    auto* window = qobject_cast<QUERY_ALMACEN*>(area->subWindowList().front()->widget());
    QVERIFY(window);
    QCOMPARE(window->control<QComboBox>(QUERY_ALMACEN::Direction)->currentText(), direction);
    QCOMPARE(window->control<QComboBox>(QUERY_ALMACEN::ContactKind)->currentText(), contactKind);
    QCOMPARE(window->control<QComboBox>(QUERY_ALMACEN::ReportType)->currentText(), QString("DETALLADO"));
    QCOMPARE(shown(window, QUERY_ALMACEN::WarehouseEntry), QString("01"));
    QCOMPARE(shown(window, QUERY_ALMACEN::WarehouseName), QString("ALMACEN 1")); // its name at once
    // Both stay at 0, although the globals hold transaction 9 and article 55.
    QCOMPARE(window->transaction, 0);
    QCOMPARE(window->article, 0);
    QCOMPARE(window->from, today());
    QCOMPARE(window->to, today());
    QCOMPARE(Gd_Transaccion, 9); // nothing is handed on before a run
    area->closeAllSubWindows();

    // Only this window's own right is taken away while the other stays granted, so the refusal
    // shows which right each name depends on.
    rights_->masks[right.toStdString()] = 0;
    QVERIFY(!registry.start(procedure.toStdString(), frame_.get()));
}

// Another window left the other direction and kind: the lists offer what is chosen here when called.
void MovementReportWindowsTest::thePickListsAreHandedTheDirectionAndKindChosenHere()
{
    Contacto chosen;
    chosen.CONCOD = 57;
    chosen.CONRAZ = "IÑAKI MUÑOZ E.I.R.L.";
    add(chosen);
    auto* window = start(warehouse::WarehouseMovements);
    QVERIFY(window);
    recordCalls();
    std::vector<std::string> offered;
    answer_ = [&](std::string_view name, const CallRequest&) -> std::optional<CallAnswer> {
        // Noted at the moment of the call, since what counts is the global's value when the list
        // opens.
        if (name == "SELECTTRANSAC")
            offered.push_back(Gd_Tipo_Transaccion.str());
        if (name == "SELECTCONTACTO") {
            offered.push_back(Gd_Tipo_Contacto.str());
            return CallAnswer { Response::Completed, chosen };
        }
        return CallAnswer {};
    };
    for (int pick : { QUERY_ALMACEN::PickWarehouse, QUERY_ALMACEN::PickTransaction, QUERY_ALMACEN::PickDocument,
             QUERY_ALMACEN::PickContact, QUERY_ALMACEN::PickLine, QUERY_ALMACEN::PickArticle, QUERY_ALMACEN::PickUnit })
        QVERIFY(window->press(pick));
    choose(window, QUERY_ALMACEN::Direction, "SALIDA");
    choose(window, QUERY_ALMACEN::ContactKind, "CLIENTE");
    // Overwritten after the choice: the next pick must still offer SALIDA, so the window has to
    // write the global when it calls the list and not just when the choice is made.
    Gd_Tipo_Transaccion = "INGRESO";
    QVERIFY(window->press(QUERY_ALMACEN::PickTransaction));
    QVERIFY(window->press(QUERY_ALMACEN::PickContact));

    QCOMPARE(calls_,
        (std::vector<std::string> { "BROWSEALMACEN", "SELECTTRANSAC", "BROWSEDOCUMENT", "SELECTCONTACTO", "BROWSELINEA",
            "BROWSEARTICULO", "BROWSEUNIDADES", "SELECTTRANSAC", "SELECTCONTACTO" }));
    // The first pair are the window's defaults, not the SALIDA and CLIENTE that init left behind;
    // the second pair are the choices made above.
    QCOMPARE(offered, (std::vector<std::string> { "INGRESO", "PROVEEDOR", "SALIDA", "CLIENTE" }));
    QCOMPARE(window->contact, 57);
    QCOMPARE(shown(window, QUERY_ALMACEN::ContactName), QString::fromUtf8("IÑAKI MUÑOZ E.I.R.L."));
}

// costs and totals hold one entry for each expected row, in order, so their length is the expected
// row count. The mode is 1 when the purchase transaction is chosen, 0 for every transaction, and 3
// at the last purchase whatever the transaction.
void MovementReportWindowsTest::theReportIsHandedItsRowsModeAndHeadings_data()
{
    QTest::addColumn<bool>("lastPurchase");
    QTest::addColumn<QString>("transaction");
    QTest::addColumn<QString>("reportType");
    QTest::addColumn<QString>("report");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QList<double>>("costs");
    QTest::addColumn<QList<double>>("totals");
    // The two purchases: 10 x 5.00 = 50 and 10 x 7.00 = 70. The next row expects the same figures
    // under another mode.
    QTest::newRow("the purchase transaction prints purchase prices")
        << false << "2"
        << "DETALLADO"
        << "REPALMACEN_DETALLADO" << 1 << QList<double> { 5, 7 } << QList<double> { 50, 70 };
    QTest::newRow("every transaction prints costs")
        << false << "0"
        << "DETALLADO"
        << "REPALMACEN_DETALLADO" << 0 << QList<double> { 5, 7 } << QList<double> { 50, 70 };
    // A summary row has a total but no unit cost, hence the zeros; each purchase is a movement of
    // its own, so there are still two rows.
    QTest::newRow("one row a movement") << false << "0"
                                        << "RESUMIDO"
                                        << "REPALMACEN_RESUMIDO" << 0 << QList<double> { 0, 0 }
                                        << QList<double> { 50, 70 };
    // 4 boxes x 12.40 = 49.60, whatever the issue cost.
    QTest::newRow("the issue at the last purchase")
        << true << "0"
        << "DETALLADO"
        << "REPALMACEN_DETALLADO" << 3 << QList<double> { 12.40 } << QList<double> { 49.60 };
    QTest::newRow("one row a movement at the last purchase")
        << true << "4"
        << "RESUMIDO"
        << "REPALMACEN_RESUMIDO" << 3 << QList<double> { 0 } << QList<double> { 49.60 };
    // This window starts on SALIDA and the movements of transaction 2 came in, so no row is left;
    // the report is still called, with mode 3.
    QTest::newRow("the purchase transaction still at the last purchase")
        << true << "2"
        << "DETALLADO"
        << "REPALMACEN_DETALLADO" << 3 << QList<double> {} << QList<double> {};
}

void MovementReportWindowsTest::theReportIsHandedItsRowsModeAndHeadings()
{
    QFETCH(bool, lastPurchase);
    QFETCH(QString, transaction);
    QFETCH(QString, reportType);
    QFETCH(QString, report);
    QFETCH(int, mode);
    QFETCH(QList<double>, costs);
    QFETCH(QList<double>, totals);
    movements();
    answerReports();
    auto* window = start(lastPurchase ? warehouse::LastPurchaseMovements : warehouse::WarehouseMovements);
    QVERIFY(window);
    type(window, QUERY_ALMACEN::TransactionEntry, transaction);
    // Both dates start at today, so without this range the window would not reach back to March
    // 2024.
    type(window, QUERY_ALMACEN::From, "01/03/2024");
    type(window, QUERY_ALMACEN::To, "31/03/2024");
    window->control<QComboBox>(QUERY_ALMACEN::ReportType)->setCurrentText(reportType);

    QVERIFY(window->press(QUERY_ALMACEN::Print));

    QCOMPARE(calls_, std::vector<std::string> { report.toStdString() });
    QCOMPARE(call_.mode, mode);
    QCOMPARE(call_.movementKind, std::string(lastPurchase ? "SALIDA" : "INGRESO"));
    QCOMPARE(call_.warehouse, warehouses::Costing);
    QCOMPARE(call_.from, March1);
    QCOMPARE(call_.to, toStdDate(2024, 3, 31));
    // Checked before the loop: QCOMPARE leaves the test on a mismatch, so the indexing below
    // cannot run past the rows.
    QCOMPARE(static_cast<qsizetype>(listed_.size()), costs.size());
    for (qsizetype i = 0; i < costs.size(); ++i) {
        QCOMPARE(listed_[i].COSTO, costs[i]);
        QCOMPARE(listed_[i].TOTAL, totals[i]);
    }
    QVERIFY(questions_->told.empty());
    QVERIFY(!window->hasReturned());
    // init left RESUMIDO and 9 here, so these values show that the run handed on the window's own
    // choices.
    QCOMPARE(Gd_Tipo_Reporte.str(), reportType.toStdString());
    QCOMPARE(Gd_Transaccion, transaction.toInt());
}

// Through the registry, as a user prints: the heading names the last purchase and its price column.
void MovementReportWindowsTest::theLastPurchasesPrintThroughTheMovementReport()
{
    movements();
    runReports();
    auto* window = start(warehouse::LastPurchaseMovements);
    QVERIFY(window);
    type(window, QUERY_ALMACEN::From, "01/03/2024");
    type(window, QUERY_ALMACEN::To, "31/03/2024");

    QVERIFY(window->press(QUERY_ALMACEN::Print));

    QCOMPARE(calls_, std::vector<std::string> { "REPALMACEN_DETALLADO" });
    QCOMPARE(shown_.size(), std::size_t(1));
    // Row 1 is the heading, row 3 the column titles, row 4 the single issue and row 5 the total;
    // the purchases stay out because this window lists SALIDA.
    const auto rows = shown_[0].pages.at(0).rows();
    QCOMPARE(rows.size(), std::size_t(6));
    QCOMPARE(rows[1], std::vector<std::string> { "REPORTE DE SALIDA  DEL ALMACEN : 01   - ULTIMA COMPRA" });
    QCOMPARE(rows[3].at(7), std::string("Ult.Comp"));
    // Movement 3, of 6 March: 4.000 boxes at 12.400 make 49.60, from the catalogue price and not
    // from the 5.00 and 7.00 of the purchases.
    QCOMPARE(rows[4],
        (std::vector<std::string> { "06/03/2024", "0000003", "CONSUMO INTERNO", "NI", "000", "0000003", "0100",
            "AZÚCAR RUBIA DE CAÑA", "         4.000", "", "          12.400", "          49.60" }));
    QCOMPARE(rows[5], (std::vector<std::string> { "TOTAL GENERAL :", "      1", "          49.60" }));
    QVERIFY(warnings_->shown.empty());
    QVERIFY(!window->hasReturned());
}

void MovementReportWindowsTest::aSelectionOfNothingOpensNoPreviewAndTheWindowStays()
{
    movements();
    runReports();
    auto* window = start(warehouse::WarehouseMovements);
    QVERIFY(window);
    // April holds none of the movements, which run from 4 to 6 March.
    type(window, QUERY_ALMACEN::From, "01/04/2024");
    type(window, QUERY_ALMACEN::To, "30/04/2024");

    QVERIFY(window->press(QUERY_ALMACEN::Print));

    // The report is called even so; it is the preview that does not appear, and no message is
    // told.
    QCOMPARE(calls_, std::vector<std::string> { "REPALMACEN_DETALLADO" });
    QVERIFY(shown_.empty());
    QVERIFY(warnings_->shown.empty());
    QVERIFY(questions_->told.empty());
    QVERIFY(!window->hasReturned());
}

// The other run's rows stay as they were, and once it is over the same window prints.
void MovementReportWindowsTest::aWorkFileHeldElsewhereIsToldAndNothingIsPrinted()
{
    movements();
    answerReports();
    File<Kardex> held;
    auto other = std::make_optional<WorkFileRun>(std::vector<FileHandle*> { &held });
    QVERIFY(other->start());
    held.rec.NROMOV = 77;
    QVERIFY(held.add());
    QVERIFY(other->flush());
    auto* window = start(warehouse::WarehouseMovements);
    QVERIFY(window);
    // Only From is typed; To keeps today, which is past the March movements.
    type(window, QUERY_ALMACEN::From, "01/03/2024");

    QVERIFY(window->press(QUERY_ALMACEN::Print));

    // The window gives up before it calls the report, unlike a selection that is merely empty.
    QVERIFY(calls_.empty());
    QCOMPARE(questions_->told.size(), std::size_t(1));
    QCOMPARE(questions_->told[0].caption, std::string("REPORTES DE ALMACEN"));
    QVERIFY(questions_->told[0].text.find("Kardex") != std::string::npos);
    QVERIFY(!window->hasReturned());
    // The one row is still the other run's: a refused print must neither clear the file nor add to
    // it.
    QCOMPARE(all<Kardex>().size(), std::size_t(1));

    // Ending the other run frees the file. The two rows listed afterwards are the two purchases;
    // row 77 would have made three, so the new run has to start from an emptied file.
    other.reset();
    QVERIFY(window->press(QUERY_ALMACEN::Print));
    QCOMPARE(calls_, std::vector<std::string> { "REPALMACEN_DETALLADO" });
    QCOMPARE(listed_.size(), std::size_t(2));
}

} // namespace vlm::test

// The Q_OBJECT class is declared in this .cpp file, so its moc output is included at the end,
// after the full declaration.
VELMOR_QT_TEST_MAIN(tst_movement_report_windows, vlm::test::MovementReportWindowsTest)
#include "movement_report_windows_test.moc"
