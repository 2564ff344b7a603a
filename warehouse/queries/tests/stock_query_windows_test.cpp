// Qt's headers come first: moc cannot read <compare> unless Qt has read it before.
// clang-format off
#include <QApplication>
#include <QLineEdit>
#include <QTest>
// clang-format on

#include "dictionary/globals.h"
#include "dictionary/records/kardex.h"
#include "shell/support/procedure_registry.h"
#include "shell/support/tests/progress_watch.h"
#include "shell/support/tests/qt_test_program.h"
#include "shell/support/tests/question_recorder.h"
#include "shell/support/tests/stopped_run.h"
#include "shell/support/tests/window_test_bench.h"
#include "warehouse/documents/tests/support/stock_test_store.h"
#include "warehouse/procedures.h"
#include "warehouse/queries/cost_of_sales.h"
#include "warehouse/queries/reports/repkardex_valorizado.h"
#include "warehouse/queries/windows/costo_ventas.h"
#include "warehouse/queries/windows/winkardex_valorizado.h"

namespace vlm::test {

using warehouse::COSTO_VENTAS;
using warehouse::KardexHeading;
using warehouse::WINKARDEX_VALORIZADO;

// Qt Test runs the private slots as tests, with init() and cleanup() around each one and around
// each row of a _data slot. All of them share this one object, so a member that init() does not
// set keeps its value from the test before.
class StockQueryWindowsTest : public QObject, public WindowTestBench {
    Q_OBJECT

private slots:
    // Run once before the first test, since the registry is a single shared instance that outlives
    // the tests.
    void initTestCase() { warehouse::registerProcedures(ProcedureRegistry::instance()); }
    void init();
    void cleanup();

    void theKardexOpensOnItsDefaults();
    void printLeavesTheCardForItsReportAndHandsTheSelectionOn();
    void aKardexHeldByAnotherRunIsToldAndNothingIsWritten();
    void costOfSalesShowsFourMessagesAMonth_data();
    void costOfSalesShowsFourMessagesAMonth();
    void theKardexShowsItsWalkAndStoppedPrintsNothing_data();
    void theKardexShowsItsWalkAndStoppedPrintsNothing();
    void aStoppedCostOfSalesShowsNoMonth();

private:
    // Trimmed, so that padding in an entry does not matter to the comparison.
    static QString shown(Procedure* window, int control)
    {
        return window->control<QLineEdit>(control)->text().trimmed();
    }
    // The report is answered here: what the work file held when it was called, and its call.
    void answerReport()
    {
        recordCalls();
        answer_ = [this](std::string_view, const CallRequest& request) -> std::optional<CallAnswer> {
            // Read at the moment of the call, in the report's key order, so the tests see the rows
            // the report would have printed whatever happens to the work file afterwards.
            listed_ = all<Kardex>("KeyArticulo_Tipo_Fecha");
            // Copied, so the tests can still compare it after the call has ended.
            if (const auto* heading = request.recordAs<KardexHeading>())
                heading_ = *heading;
            return CallAnswer { Response::Completed, {} };
        };
    }
    // The kardex window over the movements, its report answered here, asked for March 2024.
    WINKARDEX_VALORIZADO* kardexOfMarch2024()
    {
        movements();
        answerReport();
        auto* window = start<WINKARDEX_VALORIZADO>();
        if (window) {
            type(window, WINKARDEX_VALORIZADO::From, "01/03/2024");
            type(window, WINKARDEX_VALORIZADO::To, "31/03/2024");
        }
        return window;
    }
    // Two purchases of article 100 at 2.00: 10 units on 4 March in the costing warehouse and 5
    // units on 9 March in the other. One warehouse's card therefore holds one movement and the
    // merged card holds two, with a stock of 15.
    void movements()
    {
        warehouse::StockFiles files;
        QVERIFY(files.open());
        addHeader(files, header(1, toStdDate(2024, 3, 4), "INGRESO", codes::Compra, warehouses::Costing));
        addHeader(files, header(2, toStdDate(2024, 3, 9), "INGRESO", codes::Compra, warehouses::NotCosting));
        for (const auto& [nromov, quantity] : { std::pair { 1, 10.0 }, std::pair { 2, 5.0 } }) {
            files.det.rec = line(storedHeader(nromov), 100, quantity, 2);
            // Set after the whole record is assigned, since the assignment would overwrite it.
            files.det.rec.NROMOV = nromov;
            QVERIFY(files.det.add());
        }
    }

    std::unique_ptr<StockTestStore> store_;
    std::unique_ptr<QuestionRecorder> questions_;
    // Filled when the report is called and not cleared by init(), so these two mean something only
    // after a call in the same test.
    std::vector<Kardex> listed_;
    KardexHeading heading_;
};

// The bench is opened first, then the store and its warehouses. The rights and the global
// selection are set again for each test because a window's run changes the globals: Print leaves
// its warehouse and dates in them.
void StockQueryWindowsTest::init()
{
    openBench();
    store_ = std::make_unique<StockTestStore>();
    store_->addWarehouses();
    questions_ = std::make_unique<QuestionRecorder>();
    rights_->masks["WinKardex_Valorizado"] = 1;
    rights_->masks["Costo_Ventas"] = 1;
    for (const char* right : { "BrowseKrdexRes", "Consulta_Existencias_Almacen", "Consulta_Existencias_Almacen_Valor",
             "WinExportar_Saldos", "Saldos_Negativos" })
        rights_->masks[right] = 1;
    Gd_CFG_Almacen = warehouses::Costing;
    Gd_Almacen = 0;
    Gd_Linea = "";
    Gd_Articulo = 0;
}

// Undoes init() in the opposite order, closing the bench last, and puts the configured warehouse
// back to 0.
void StockQueryWindowsTest::cleanup()
{
    questions_.reset();
    store_.reset();
    Gd_CFG_Almacen = 0;
    closeBench();
}

void StockQueryWindowsTest::theKardexOpensOnItsDefaults()
{
    Gd_Articulo = 55; // a value another window left: the card starts from its own defaults
    auto* window = start<WINKARDEX_VALORIZADO>();
    QVERIFY(window);
    // The selection in Gd_Almacen is 0 here, yet the entry opens on warehouse 1, shown with two
    // digits.
    QCOMPARE(shown(window, WINKARDEX_VALORIZADO::WarehouseEntry), QString("01"));
    QCOMPARE(shown(window, WINKARDEX_VALORIZADO::LineEntry), QString());
    // 0 and not the 55 left in Gd_Articulo.
    QCOMPARE(window->article, 0);
    QCOMPARE(window->from, today());
    QCOMPARE(window->to, today());
    // Typing a code looks up the warehouse's name at once. 0 stands for all warehouses together
    // and must blank the name shown before.
    type(window, WINKARDEX_VALORIZADO::WarehouseEntry, "2");
    QCOMPARE(shown(window, WINKARDEX_VALORIZADO::WarehouseName), QString("ALMACEN 2"));
    type(window, WINKARDEX_VALORIZADO::WarehouseEntry, "0");
    QCOMPARE(shown(window, WINKARDEX_VALORIZADO::WarehouseName), QString());
    QCOMPARE(Gd_Articulo, 55); // nothing is handed on before a run
}

void StockQueryWindowsTest::printLeavesTheCardForItsReportAndHandsTheSelectionOn()
{
    auto* window = kardexOfMarch2024();
    QVERIFY(window);

    QVERIFY(window->press(WINKARDEX_VALORIZADO::Print));

    // One call, to the report. The window has not returned by then: it waits behind the report and
    // can be used again.
    QCOMPARE(calls_, std::vector<std::string> { "REPKARDEX_VALORIZADO" });
    QCOMPARE(heading_.warehouse, warehouses::Costing);
    QCOMPARE(heading_.from, toStdDate(2024, 3, 1));
    QCOMPARE(heading_.to, toStdDate(2024, 3, 31));
    // The costing warehouse's card only: opening, the purchase of 10 at 2.00, closing.
    QCOMPARE(listed_.size(), std::size_t(3));
    // Row 0 is the opening balance, row 1 the purchase and row 2 the closing balance, worth 10 x
    // 2.00 = 20.00. The 5 units of the other warehouse must not appear.
    QCOMPARE(listed_[1].NROMOV, 1);
    QCOMPARE(listed_[2].TOTVAL, 20.0);
    QVERIFY(questions_->told.empty());
    QVERIFY(!window->hasReturned());
    // The selection reaches the globals with the run; before Print they still held what init()
    // gave them.
    QCOMPARE(Gd_Almacen, warehouses::Costing);
    QCOMPARE(Gd_Fecha_Desde, toStdDate(2024, 3, 1));
    QCOMPARE(Gd_Fecha_Hasta, toStdDate(2024, 3, 31));

    // The window stays for another run, over every warehouse merged.
    type(window, WINKARDEX_VALORIZADO::WarehouseEntry, "0");
    QVERIFY(window->press(WINKARDEX_VALORIZADO::Print));
    // calls_ keeps the first run's entry, so the second run makes it 2, while listed_ is replaced
    // and shows the second run alone.
    QCOMPARE(calls_.size(), std::size_t(2));
    // Opening, two movements and closing. The merged card closes on 10 + 5 = 15 units, and its
    // closing value is expected to be 0 rather than 30.00.
    QCOMPARE(listed_.size(), std::size_t(4));
    QCOMPARE(listed_.back().SALDO, 15.0);
    QCOMPARE(listed_.back().TOTVAL, 0.0);
    QCOMPARE(heading_.warehouse, 0);
}

void StockQueryWindowsTest::aKardexHeldByAnotherRunIsToldAndNothingIsWritten()
{
    movements();
    answerReport();
    File<Kardex> held;
    // Stands for another station in the middle of its own run: it takes the Kardex work file and
    // keeps it while the window tries to start.
    WorkFileRun other({ &held });
    QVERIFY(other.start());
    held.rec.NROMOV = 77;
    QVERIFY(held.add());
    // The row has to be written out before the window runs, because the last check looks for it in
    // the file.
    QVERIFY(other.flush());
    auto* window = start<WINKARDEX_VALORIZADO>();
    QVERIFY(window);
    // The end date stays at today, so the March movements are inside the range and the refusal
    // cannot be put down to an empty card.
    type(window, WINKARDEX_VALORIZADO::From, "01/01/2024");

    QVERIFY(window->press(WINKARDEX_VALORIZADO::Print));

    QVERIFY(calls_.empty());
    // One message, under the window's own caption and naming the file that is held. The window
    // stays open so the user can try again.
    QCOMPARE(questions_->told.size(), std::size_t(1));
    QCOMPARE(questions_->told[0].caption, std::string(WINKARDEX_VALORIZADO::Caption));
    QVERIFY(questions_->told[0].text.find("Kardex") != std::string::npos);
    QVERIFY(!window->hasReturned());
    const auto rows = all<Kardex>();
    // Just the other run's row is left: the refused run neither emptied the file nor added to it.
    QCOMPARE(rows.size(), std::size_t(1));
    QCOMPARE(rows[0].NROMOV, 77);
}

// The costing warehouse's purchase of 10 at 2.00 with prices including 18 % IGV: the cost of sales takes
// the IGV out of every such line (20.00 / 1.18 = 16.95, 1.70 a unit), where the stock balance nets only a
// supplier's invoice.
void StockQueryWindowsTest::costOfSalesShowsFourMessagesAMonth_data()
{
    QTest::addColumn<QList<int>>("range");
    QTest::addColumn<QStringList>("told");
    const QString refused = QString::fromUtf8("EL PROCESO NO PUDO HACER LO SIGUIENTE:||");
    // Taken from today's date, so the cases about the current year hold in whatever year the test
    // runs.
    const int thisYear = static_cast<int>(fromStdDate(today()).year());
    // The closing figure follows from the rounded unit cost: 20.00 / 1.18 is 16.95, divided by 10
    // gives 1.70, and 10 x 1.70 is 17.00, not 16.95.
    QTest::newRow("one month, in one message") << QList<int> { 2024, 3, 2024, 3 }
                                               << QStringList { "AÑO: 2024 MES:  3 SALDO INICIAL:       0.00|"
                                                                "AÑO: 2024 MES:  3 COMPRAS NORMALES:      10.00|"
                                                                "AÑO: 2024 MES:  3 COMPRAS SIN COMPROBANTE:       0.00|"
                                                                "AÑO: 2024 MES:  3 SALDO FINAL:      17.00" };
    // January 2023 to December 2024 is 24 months. Past a single month the figures are not listed,
    // and one message names the span and points to the detail.
    QTest::newRow("many months, still one message") << QList<int> { 2023, 1, 2024, 12 }
                                                    << QStringList { "COSTO DE VENTAS DE 24 MESES, DE 01/2023 A "
                                                                     "12/2024|LAS CIFRAS DE CADA MES ESTAN EN EL "
                                                                     "DETALLE" };
    // The years run forward, but the starting month 11 is greater than the closing month 2. That
    // is enough for the window to finish without a message.
    QTest::newRow("months backwards: nothing, silently") << QList<int> { 2023, 11, 2024, 2 } << QStringList {};
    QTest::newRow("month 13 refused") << QList<int> { 2024, 13, 2024, 13 }
                                      << QStringList { refused + warehouse::MonthRefused };
    // 0 is the value the start year has when the window opens, so this is what a user gets by
    // filling in the other entries alone.
    QTest::newRow("the start year left at 0 refused") << QList<int> { 0, 1, 2024,
        12 } << QStringList { refused + QString::fromStdString(warehouse::yearRefused(thisYear)) };
    QTest::newRow("a year after this one refused") << QList<int> { thisYear, 1, thisYear + 1,
        1 } << QStringList { refused + QString::fromStdString(warehouse::yearRefused(thisYear)) };
}

void StockQueryWindowsTest::costOfSalesShowsFourMessagesAMonth()
{
    QFETCH(QList<int>, range);
    QFETCH(QStringList, told);
    movements();
    {
        // The inner block closes this file before the window starts, so the changed header is
        // stored and no longer held by the test.
        File<CabMov> cab;
        QVERIFY(cab.open());
        cab.rec.NROMOV = 1;
        QVERIFY(cab.get("CabMov01"));
        cab.rec.SUBTOT = 10;
        QVERIFY(cab.put());
    }
    auto* window = start<COSTO_VENTAS>();
    QVERIFY(window);
    QCOMPARE(window->LD_DESDEAA, 0);
    // In the order of the numbers in range: from year, from month, to year, to month.
    const int entries[]
        = { COSTO_VENTAS::FromYear, COSTO_VENTAS::FromMonth, COSTO_VENTAS::ToYear, COSTO_VENTAS::ToMonth };
    for (int i = 0; i < 4; ++i)
        type(window, entries[i], QString::number(range[i]));

    QVERIFY(window->press(COSTO_VENTAS::Ok));

    QStringList texts;
    for (const auto& notice : questions_->told) {
        // Both kinds of notice pass through here: those with the process title and those without a
        // caption.
        QVERIFY(notice.caption.empty() || notice.caption == "MOSTRAR COSTO DE VENTAS, EJECUTARLO EN PC");
        texts << QString::fromStdString(notice.text);
    }
    // Compares the whole list, so an extra, missing or reordered message fails, and the silent
    // case must give an empty one.
    QCOMPARE(texts, told);
    // Expected in all the cases, the refused ones included: this window closes after Ok, where the
    // kardex window stays open.
    QVERIFY(window->hasReturned());
}

void StockQueryWindowsTest::theKardexShowsItsWalkAndStoppedPrintsNothing_data()
{
    QTest::addColumn<bool>("stop");
    QTest::newRow("stopped at the second movement") << true;
    QTest::newRow("let run") << false;
}

void StockQueryWindowsTest::theKardexShowsItsWalkAndStoppedPrintsNothing()
{
    QFETCH(bool, stop);
    auto* window = kardexOfMarch2024();
    QVERIFY(window);
    type(window, WINKARDEX_VALORIZADO::WarehouseEntry, "0"); // every warehouse: both movements are walked
    QVERIFY(all<Kardex>().empty());
    // Taken while the work file is still empty, as the state a stopped run must be compared with.
    const StoppedRun before = StoppedRun().rows<Kardex>();
    // Set up before the press, because the walk runs inside press() and the progress is gone when
    // that returns. The space after the 2 keeps the text from matching movement 20 and the like.
    ProgressWatch watch(stop, QStringLiteral("MOVIMIENTO 2 "));

    QVERIFY(window->press(WINKARDEX_VALORIZADO::Print));

    // The stop button must be offered in both cases, also when nobody uses it.
    QVERIFY(watch.stopButton);
    QCOMPARE(watch.stopped, stop);
    QCOMPARE(watch.title, QString::fromUtf8(WINKARDEX_VALORIZADO::Caption));
    QVERIFY(!window->hasReturned());
    if (stop) {
        // Returns a description of the first thing amiss, or an empty text when the stop was
        // clean, so QVERIFY2 can print the reason.
        const QString wrong = before.whatWentWrong(
            watch, *window, questions_->told, QStringLiteral("PROCESO DETENIDO: NO SE IMPRIMIO NADA"), calls_);
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
    } else {
        QCOMPARE(calls_, std::vector<std::string> { "REPKARDEX_VALORIZADO" });
        // Left to run, the walk gives the same four rows as the merged card: opening, two
        // movements and closing.
        QCOMPARE(listed_.size(), std::size_t(4));
        QVERIFY(questions_->told.empty());
    }
}

void StockQueryWindowsTest::aStoppedCostOfSalesShowsNoMonth()
{
    movements();
    auto* window = start<COSTO_VENTAS>();
    QVERIFY(window);
    const int entries[]
        = { COSTO_VENTAS::FromYear, COSTO_VENTAS::FromMonth, COSTO_VENTAS::ToYear, COSTO_VENTAS::ToMonth };
    // The whole of 2024, so both March movements are in the range and there is a second one to
    // stop at.
    const int range[] = { 2024, 1, 2024, 12 };
    for (int i = 0; i < 4; ++i)
        type(window, entries[i], QString::number(range[i]));
    ProgressWatch watch(true, QStringLiteral("MOVIMIENTO 2 "));

    QVERIFY(window->press(COSTO_VENTAS::Ok));

    QVERIFY(watch.stopped);
    // The stop notice stands alone: no month's figures are shown for the part already walked.
    QCOMPARE(questions_->told.size(), std::size_t(1));
    QCOMPARE(questions_->told[0].text, std::string(warehouse::CostOfSalesStopped)); // a stop, not a failure
    QVERIFY(window->hasReturned());
}

} // namespace vlm::test

// Supplies the program's main() for this class. The .moc file is included below because a class
// with Q_OBJECT declared in a .cpp file needs its generated code in the same source.
VELMOR_QT_TEST_MAIN(tst_stock_query_windows, vlm::test::StockQueryWindowsTest)
#include "stock_query_windows_test.moc"
