// The stock balance windows as a clerk uses them: the general browse with its four tabs and total, the
// warehouse stock windows with their report and unit split, the units window, the stock export and the
// negative balances.

// Qt's headers come first: moc cannot read <compare> unless Qt has read it before.
// clang-format off
#include <QAbstractItemModelTester>
#include <QApplication>
#include <QColor>
#include <QLineEdit>
#include <QMdiArea>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
// clang-format on

#include "dictionary/dbase/dbf_file.h"
#include "dictionary/engine/host_path.h"
#include "dictionary/globals.h"
#include "dictionary/records/almacen.h"
#include "dictionary/records/equivale.h"
#include "dictionary/records/kardex.h"
#include "dictionary/work_file_run.h"
#include "shell/support/procedure_registry.h"
#include "shell/support/tests/qt_test_program.h"
#include "shell/support/tests/question_recorder.h"
#include "shell/support/tests/window_test_bench.h"
#include "warehouse/procedures.h"
#include "warehouse/queries/stock_balances.h"
#include "warehouse/queries/windows/browse_krdexres.h"
#include "warehouse/queries/windows/consulta_existencias_almacen.h"
#include "warehouse/queries/windows/equivalencias.h"
#include "warehouse/queries/windows/saldos_negativos.h"
#include "warehouse/queries/windows/winexportar_saldos.h"

namespace vlm::test {

using warehouse::ArticleSplit;
using warehouse::BROWSEKRDEXRES;
using warehouse::CONSULTA_EXISTENCIAS_ALMACEN;
using warehouse::EQUIVALENCIAS;
using warehouse::SALDOS_NEGATIVOS;
using warehouse::WINEXPORTAR_SALDOS;
using Stock = CONSULTA_EXISTENCIAS_ALMACEN;

// Drives the stock windows through their own controls and compares what they show, call and store
// with a small fixed set of balances. Qt runs init and cleanup around each test and each data row,
// so the files and the shared globals start afresh every time. Calls that a window makes land in
// calls_ and are answered by answer_, which a test sets before it presses the button. Reports and
// unit splits caught that way are kept in printed_ and splits_, and notices in questions_.
// Expected totals and row orders follow from the balances stored in init, so a change there moves
// numbers throughout.
class StockBalanceWindowsTest : public QObject, public WindowTestBench {
    Q_OBJECT

private slots:
    // Runs once, before the first init. The registry is a single shared instance, so the
    // registration holds for all tests in the program.
    void initTestCase() { warehouse::registerProcedures(ProcedureRegistry::instance()); }
    void init();
    void cleanup();

    void eachRightGuardsItsButton_data();
    void eachRightGuardsItsButton();
    void theGeneralTabListsEveryBalanceAndTheirValue();
    void theWarehouseAndLineTabsListWhatWasPickedEvenWhenThePickWasClosed();
    void theArticleTabListsTheHighlightedRowsArticleInEveryWarehouse();
    void theButtonsOnlyReadTheListAgain();
    void theWarehouseWindowListsOneWarehouseAndItsLine();
    void eachWarehouseWindowPrintsItsOwnBalancesOfEveryLine_data();
    void eachWarehouseWindowPrintsItsOwnBalancesOfEveryLine();
    void aWorkFileHeldElsewhereIsToldAndNothingPrints();
    void eachWindowShowsTheSplitItMadeWhateverAnotherWroteSince();
    void theExportTellsWhereTheTableIsAndCloses();
    void eachNegativeBalanceIsShownInTurn();

private:
    // The valued and the plain stock windows are one class; only the function passed to the
    // constructor tells them apart.
    Stock* startStock(bool valued)
    {
        return start(
            std::make_unique<Stock>(valued ? warehouse::ValuedWarehouseStock : warehouse::PlainWarehouseStock));
    }
    // The value is stored as given and not worked out from stock and cost, so a test can give a
    // balance of 0 a value of 0.5 and see whether the total still counts it. The average cost is 2
    // in every record.
    static void addBalance(Long warehouse, const char* line, Long article, Real stock, Real value)
    {
        addRecord<KrdexRes>([&](KrdexRes& k) {
            k.ALMCOD = warehouse;
            k.LINCOD = line;
            k.ARTCOD = article;
            k.SALACT = stock;
            k.COSPRO = 2;
            k.TOTVAL = value;
        });
    }
    // Trims the padding, so comparisons concern the text and not how the entry aligns it. An entry
    // holding only blanks compares equal to an empty string.
    static QString shown(Procedure* window, int control)
    {
        return window->control<QLineEdit>(control)->text().trimmed();
    }
    static void chooseTab(BROWSEKRDEXRES* browse, BROWSEKRDEXRES::Tab tab)
    {
        // The Tab values count from 1 and QTabWidget counts its pages from 0.
        browse->control<QTabWidget>(BROWSEKRDEXRES::Sheet)->setCurrentIndex(tab - 1);
    }
    // Pick lists answer cancelled, handing back the record they highlighted last.
    void pickListsHighlight(std::any record)
    {
        recordCalls();
        // The lambda keeps its own copy of the record, because it is called after this method has
        // returned. It ignores the procedure name, so every call made while it is set gets the
        // same cancelled answer and the same record.
        answer_ = [record](std::string_view, const CallRequest&) -> std::optional<CallAnswer> {
            return CallAnswer { Response::Cancelled, record };
        };
    }
    // The report is answered here with what the work file held when it was called.
    void answerReport()
    {
        // Only printed_ is emptied here; splits_ keeps growing until cleanup, so a test that calls
        // this twice would still see the earlier splits.
        recordCalls();
        printed_.clear();
        answer_ = [this](std::string_view name, const CallRequest& request) -> std::optional<CallAnswer> {
            if (name == "REPSALDOS")
                printed_ = all<Kardex>();
            // A call that carries no ArticleSplit gives null here and leaves splits_ alone. Splits
            // are kept in the order of the calls, which is how a test tells which window made
            // which.
            if (const auto* split = request.recordAs<ArticleSplit>())
                splits_.push_back(*split);
            return CallAnswer { Response::Completed, {} };
        };
    }
    // Keeps the order of the rows in the work file, so comparing the result checks the order of
    // the printed articles as well as which ones were printed.
    std::vector<Long> printedArticles() const
    {
        std::vector<Long> out;
        for (const Kardex& row : printed_)
            out.push_back(row.ARTCOD);
        return out;
    }

    std::unique_ptr<QuestionRecorder> questions_;
    // Kept as a member so that it goes on checking the model's signals while the test changes
    // tabs, types and presses buttons, and not just at the moment it is made.
    std::unique_ptr<QAbstractItemModelTester> tester_;
    std::vector<Kardex> printed_;
    std::vector<ArticleSplit> splits_;
};

// Three warehouses, two lines (one stored in small letters), articles with their units; balances below,
// at and above zero, one of a hundredth's half, one of an article that is gone.
void StockBalanceWindowsTest::init()
{
    openBench();
    questions_ = std::make_unique<QuestionRecorder>();
    // All nine bits are granted to each window, so a right only matters in a test that takes a bit
    // away itself.
    for (const char* right : { "BrowseKrdexRes", "Consulta_Existencias_Almacen", "Consulta_Existencias_Almacen_Valor",
             "WinExportar_Saldos", "Saldos_Negativos" })
        rights_->masks[right] = 0x1FF;
    Gd_CFG_Almacen = 1;
    for (const auto& [code, name] : { std::pair { 1, "PRINCIPAL" }, std::pair { 2, "COCINA ÑAÑA" } })
        addRecord<Almacen>([&](Almacen& a) {
            a.ALMCOD = code;
            a.ALMNOM = name;
        });
    // The line file holds "beb", while the balances below use both "beb" and "BEB". Any filter by
    // line therefore has to ignore case to find all three drinks balances.
    for (const auto& [code, name] : { std::pair { "ABA", "ABARROTES" }, std::pair { "beb", "BEBIDAS" } })
        addRecord<Linea>([&](Linea& l) {
            l.LINCOD = code;
            l.LINNOM = name;
        });
    addRecord<Unidades>([](Unidades& u) {
        u.UNDCOD = 1;
        u.UNDABR = "UNIDAD";
        u.UNDNOM = "UNIDAD";
    });
    addRecord<Unidades>([](Unidades& u) {
        u.UNDCOD = 2;
        u.UNDABR = "DOC";
        u.UNDNOM = "DOCENA";
    });
    for (const auto& [code, name] : { std::pair { 7, "AZÚCAR RUBIA" }, std::pair { 12, "ÑOQUIS" },
             std::pair { 30, "GASEOSA" }, std::pair { 31, "AGUA" } })
        addRecord<Articulo>([&](Articulo& a) {
            a.ARTCOD = code;
            a.ARTNOM = name;
            a.UNDCOD = 1;
        });
    // Only article 30 has unit rows: 1 for the unit and 12 for the dozen. It is the article the
    // split test uses.
    for (const auto& [unit, factor] : { std::pair { 1, 1.0 }, std::pair { 2, 12.0 } })
        addRecord<Equivale>([&](Equivale& e) {
            e.ARTCOD = 30;
            e.UNDCOD = unit;
            e.EQUIVALENCIA = factor;
        });
    // These are not stored in order of warehouse, line and article, so a list sorted by key
    // differs from one in stored order. The first one stored, article 30 in warehouse 2, comes
    // last in the general tab but first in the line and article tabs. The values add up to 60 - 4
    // + 20 + 0.5 + 0.01 + 8 = 84.51.
    addBalance(2, "beb", 30, 30, 60);
    addBalance(1, "ABA", 12, -2, -4);
    addBalance(1, "ABA", 7, 10, 20);
    addBalance(1, "BEB", 30, 0, 0.5);
    addBalance(1, "BEB", 31, 0.005, 0.01);
    addBalance(2, "ABA", 99, 4, 8); // the article is gone
}

void StockBalanceWindowsTest::cleanup()
{
    // The tester listens to a window's model, so it is dropped before the bench is closed. The
    // globals outlive the windows; without the blanking below, a line or warehouse typed in one
    // test would still be set in the next.
    tester_.reset();
    questions_.reset();
    printed_.clear();
    splits_.clear();
    Gd_CFG_Almacen = 0;
    Gd_Almacen = 0;
    Gd_Linea = "";
    closeBench();
}

void StockBalanceWindowsTest::eachRightGuardsItsButton_data()
{
    // The column types must match the QFETCH types in the test, or Qt stops the run.
    QTest::addColumn<int>("window"); // 0 the general browse, 1 the warehouse window
    QTest::addColumn<int>("bit");
    QTest::addColumn<int>("button");
    // Each pair is the bit of the right's mask and the button it enables. Bit 1 is in neither
    // table, so it stays set in every row of this test.
    const std::pair<int, int> general[] = { { 2, BROWSEKRDEXRES::Insert }, { 4, BROWSEKRDEXRES::Change },
        { 8, BROWSEKRDEXRES::Delete }, { 16, BROWSEKRDEXRES::PickWarehouse }, { 32, BROWSEKRDEXRES::PickLine },
        { 64, BROWSEKRDEXRES::PickArticle }, { 128, BROWSEKRDEXRES::Close }, { 256, BROWSEKRDEXRES::Help } };
    for (const auto& [bit, button] : general)
        QTest::newRow(qPrintable(QString("general %1").arg(bit))) << 0 << bit << button;
    const std::pair<int, int> perWarehouse[] = { { 2, Stock::Split }, { 4, Stock::Print }, { 8, Stock::Leave } };
    for (const auto& [bit, button] : perWarehouse)
        QTest::newRow(qPrintable(QString("warehouse %1").arg(bit))) << 1 << bit << button;
}

void StockBalanceWindowsTest::eachRightGuardsItsButton()
{
    QFETCH(int, window);
    QFETCH(int, bit);
    QFETCH(int, button);
    recordCalls();
    const char* right = window == 0 ? "BrowseKrdexRes" : "Consulta_Existencias_Almacen";
    for (const bool granted : { true, false }) {
        // Takes away just the bit under test: for bit 16 the mask becomes 0x1EF. The mask is set
        // before the window is started, and the button is looked at once it is open.
        rights_->masks[right] = granted ? 0x1FF : 0x1FF & ~bit;
        Procedure* opened = window == 0 ? static_cast<Procedure*>(start<BROWSEKRDEXRES>()) : startStock(false);
        QVERIFY(opened);
        QCOMPARE(opened->control(button)->isEnabled(), granted);
        if (!granted) {
            // A refused press must have no effect at all: press answers false, nothing is called
            // and the window stays open.
            QVERIFY(!opened->press(button));
            QVERIFY(calls_.empty());
            QVERIFY(!opened->hasReturned());
        }
        rights_->masks[right] = 0x1FF;
        // Closes the window of this turn, so that the second turn, with the bit taken away, starts
        // with an empty frame.
        qobject_cast<QMdiArea*>(frame_->centralWidget())->closeAllSubWindows();
    }
}

void StockBalanceWindowsTest::theGeneralTabListsEveryBalanceAndTheirValue()
{
    BROWSEKRDEXRES* browse = start<BROWSEKRDEXRES>();
    QVERIFY(browse);
    QAbstractItemModel* model = browse->browseList(0).table()->model();
    tester_ = std::make_unique<QAbstractItemModelTester>(model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QCOMPARE(row(*browse, 0), (QStringList { "01", "ABA", "AZÚCAR RUBIA", "10.000", "UNIDAD", "2.00", "20.00" }));
    // Sorted by warehouse, line and article code, not by name: 7, 12, 30 and 31 in warehouse 1,
    // then 99 and 30 in warehouse 2. Article 99 has no record, so its row stays with an empty
    // name.
    QCOMPARE(column(*browse, 2), (QStringList { "AZÚCAR RUBIA", "ÑOQUIS", "GASEOSA", "AGUA", "", "GASEOSA" }));
    QCOMPARE(column(*browse, 0), (QStringList { "01", "01", "01", "01", "02", "02" }));
    QCOMPARE(row(*browse, 4).mid(0, 4), (QStringList { "02", "ABA", "", "4.000" })); // a balance whose article is gone
    QCOMPARE(shown(browse, BROWSEKRDEXRES::Total), QString("84.51")); // red and grey rows count
    // A balance below zero is drawn in red and one of exactly zero in grey. An invalid variant
    // means the model sets no colour, which is what 0.005 must get although it lies very close to
    // zero.
    QCOMPARE(model->index(1, 2).data(Qt::ForegroundRole).value<QColor>(), QColor(255, 0, 0));
    QCOMPARE(model->index(2, 2).data(Qt::ForegroundRole).value<QColor>(), QColor(0xC0, 0xC0, 0xC0));
    QVERIFY2(!model->index(3, 2).data(Qt::ForegroundRole).isValid(), "0.005 is not zero");
    browse->press(BROWSEKRDEXRES::Close);
}

void StockBalanceWindowsTest::theWarehouseAndLineTabsListWhatWasPickedEvenWhenThePickWasClosed()
{
    BROWSEKRDEXRES* browse = start<BROWSEKRDEXRES>();
    QVERIFY(browse);
    tester_ = std::make_unique<QAbstractItemModelTester>(
        browse->browseList(0).table()->model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    chooseTab(browse, BROWSEKRDEXRES::ByWarehouse);
    QCOMPARE(column(*browse, 2), QStringList {}); // nothing before a warehouse is picked
    QCOMPARE(shown(browse, BROWSEKRDEXRES::Total), QString("0.00"));

    Almacen second {};
    second.ALMCOD = 2;
    pickListsHighlight(second);
    QVERIFY(browse->press(BROWSEKRDEXRES::PickWarehouse));
    QCOMPARE(calls_, std::vector<std::string> { "BROWSEALMACEN" });
    // The pick was cancelled, yet the record it handed back is used as the filter. Warehouse 2
    // holds article 99, which has no name, and article 30, so the total is 8 + 60 = 68.
    QCOMPARE(column(*browse, 2), (QStringList { "", "GASEOSA" }));
    QCOMPARE(shown(browse, BROWSEKRDEXRES::Total), QString("68.00"));

    chooseTab(browse, BROWSEKRDEXRES::ByLine);
    Linea drinks {};
    drinks.LINCOD = "beb"; // as the line file holds it; the balances hold it in both cases
    pickListsHighlight(drinks);
    QVERIFY(browse->press(BROWSEKRDEXRES::PickLine));
    // The line tab follows stored order, so warehouse 2 comes first. Its total is 60 + 0.5 + 0.01
    // = 60.51.
    QCOMPARE(column(*browse, 0), (QStringList { "02", "01", "01" }));
    QCOMPARE(column(*browse, 2), (QStringList { "GASEOSA", "GASEOSA", "AGUA" }));
    QCOMPARE(shown(browse, BROWSEKRDEXRES::Total), QString("60.51"));
    browse->press(BROWSEKRDEXRES::Close);
}

void StockBalanceWindowsTest::theArticleTabListsTheHighlightedRowsArticleInEveryWarehouse()
{
    BROWSEKRDEXRES* browse = start<BROWSEKRDEXRES>();
    QVERIFY(browse);
    QTableView* table = browse->browseList(0).table();
    // Two steps down from the first row reach the third, article 30 in warehouse 1. The row is
    // checked before the tab changes, because the article tab takes its article from it without
    // any pick.
    for (int i = 0; i < 2; ++i)
        QTest::keyClick(table, Qt::Key_Down);
    QCOMPARE(row(*browse, table->currentIndex().row()).at(2), QString("GASEOSA"));
    chooseTab(browse, BROWSEKRDEXRES::ByArticle);
    QCOMPARE(column(*browse, 0), (QStringList { "02", "01" })); // as they were stored
    QCOMPARE(column(*browse, 2), (QStringList { "GASEOSA", "GASEOSA" }));
    // 60 from warehouse 2 and 0.5 from warehouse 1, whose stock is zero.
    QCOMPARE(shown(browse, BROWSEKRDEXRES::Total), QString("60.50"));

    Articulo water {};
    water.ARTCOD = 31;
    pickListsHighlight(water);
    // From here the picked article replaces the one taken from the highlighted row, again although
    // the pick was cancelled.
    QVERIFY(browse->press(BROWSEKRDEXRES::PickArticle));
    QCOMPARE(calls_, std::vector<std::string> { "BROWSEARTICULO" });
    QCOMPARE(column(*browse, 2), QStringList { "AGUA" });
    QCOMPARE(shown(browse, BROWSEKRDEXRES::Total), QString("0.01"));
    browse->press(BROWSEKRDEXRES::Close);
}

// Another station posts meanwhile: a button shows it, with its value in the total.
void StockBalanceWindowsTest::theButtonsOnlyReadTheListAgain()
{
    BROWSEKRDEXRES* browse = start<BROWSEKRDEXRES>();
    QVERIFY(browse);
    recordCalls();
    addBalance(3, "ABA", 7, 1, 1000);
    // The new record is already in the file, but the window keeps its old total until something
    // makes it read again.
    QCOMPARE(shown(browse, BROWSEKRDEXRES::Total), QString("84.51"));
    // Insert, change and delete call no form and alter no record; each leaves the same 7 rows, the
    // six from init and the one just added.
    for (const int button : { BROWSEKRDEXRES::Insert, BROWSEKRDEXRES::Change, BROWSEKRDEXRES::Delete }) {
        QVERIFY(browse->press(button));
        QCOMPARE(browse->browseList(0).table()->model()->rowCount(), 7);
        QCOMPARE(shown(browse, BROWSEKRDEXRES::Total), QString("1,084.51"));
    }
    addBalance(3, "ABA", 12, 1, 100);
    // Double click and the delete action on the table behave like the buttons. The second added
    // balance takes the total to 1,184.51, and all 8 records are still in the file after the
    // delete.
    actOn(browse->browseList(0).table(), "double click", 0);
    QCOMPARE(shown(browse, BROWSEKRDEXRES::Total), QString("1,184.51"));
    actOn(browse->browseList(0).table(), "delete", 0);
    QCOMPARE(browse->browseList(0).table()->model()->rowCount(), 8);
    QVERIFY(calls_.empty());
    QCOMPARE(all<KrdexRes>().size(), std::size_t { 8 });
    browse->press(BROWSEKRDEXRES::Close);
}

void StockBalanceWindowsTest::theWarehouseWindowListsOneWarehouseAndItsLine()
{
    Stock* stock = startStock(true);
    QVERIFY(stock);
    tester_ = std::make_unique<QAbstractItemModelTester>(
        stock->browseList(0).table()->model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    QCOMPARE(shown(stock, Stock::WarehouseEntry), QString("01"));
    QCOMPARE(shown(stock, Stock::WarehouseName), QString("PRINCIPAL")); // shown at once, as it opens
    QCOMPARE(column(*stock, 6), (QStringList { "0007", "0012", "0030", "0031" }));
    QCOMPARE(column(*stock, 2), (QStringList { "10.000", "-2.000", "0.000", "0.005" }));
    // Warehouse 1 only: 20 - 4 + 0.5 + 0.01 = 16.51.
    QCOMPARE(shown(stock, Stock::Total), QString("16.51"));

    type(stock, Stock::LineEntry, "beb");
    QCOMPARE(shown(stock, Stock::LineName), QString("BEBIDAS"));
    QCOMPARE(column(*stock, 6), (QStringList { "0030", "0031" })); // the line in either case
    QCOMPARE(shown(stock, Stock::Total), QString("0.51"));
    QCOMPARE(Gd_Linea.str(), std::string("beb"));

    // The line typed before still applies, so of the two balances in warehouse 2 only article 30
    // is left; article 99 belongs to ABA.
    type(stock, Stock::WarehouseEntry, "2");
    QCOMPARE(shown(stock, Stock::WarehouseName), QString("COCINA ÑAÑA"));
    QCOMPARE(column(*stock, 6), QStringList { "0030" });
    QCOMPARE(Gd_Almacen, 2);

    recordCalls(); // an unknown warehouse opens the pick list; closed, the typed code stands, with no name
    type(stock, Stock::WarehouseEntry, "5");
    QCOMPARE(calls_, std::vector<std::string> { "BROWSEALMACEN" });
    QCOMPARE(shown(stock, Stock::WarehouseEntry), QString("05"));
    QCOMPARE(shown(stock, Stock::WarehouseName), QString());
    QCOMPARE(column(*stock, 6), QStringList {});
    Almacen first {};
    first.ALMCOD = 1;
    // The same unknown code is typed again, but now the pick list completes. The chosen warehouse
    // then replaces the typed 5, where the cancelled pick left it standing.
    answer_ = [first](std::string_view, const CallRequest&) -> std::optional<CallAnswer> {
        return CallAnswer { Response::Completed, first };
    };
    type(stock, Stock::WarehouseEntry, "5");
    QCOMPARE(shown(stock, Stock::WarehouseEntry), QString("01"));
    QCOMPARE(shown(stock, Stock::WarehouseName), QString("PRINCIPAL"));
    // An empty line lifts the filter and clears the name, so the whole warehouse is listed again.
    type(stock, Stock::LineEntry, "");
    QCOMPARE(shown(stock, Stock::LineName), QString());
    QCOMPARE(column(*stock, 6), (QStringList { "0007", "0012", "0030", "0031" }));
    stock->press(Stock::Leave);
}

void StockBalanceWindowsTest::eachWarehouseWindowPrintsItsOwnBalancesOfEveryLine_data()
{
    QTest::addColumn<bool>("valued");
    QTest::addColumn<std::vector<Long>>("printed");
    // Warehouse 1 holds 10 of article 7, 3 of article 8, -2 of 12, 0 of 30 and 0.005 of 31. The
    // 0.005 is above zero but not above a hundredth, so only the valued window prints article 31.
    QTest::newRow("plain: above a hundredth") << false << std::vector<Long> { 7, 8 };
    QTest::newRow("valued: above zero") << true << std::vector<Long> { 7, 8, 31 };
}

// The line on screen narrows the list, not the report; balances at and below the threshold stay
// listed.
void StockBalanceWindowsTest::eachWarehouseWindowPrintsItsOwnBalancesOfEveryLine()
{
    QFETCH(bool, valued);
    QFETCH(std::vector<Long>, printed);
    // Added before the window opens. It belongs to line ABA, so finding it in the report shows
    // that the BEB typed below did not narrow what is printed.
    addBalance(1, "ABA", 8, 3, 6);
    Stock* stock = startStock(valued);
    QVERIFY(stock);
    type(stock, Stock::LineEntry, "BEB");
    QCOMPARE(column(*stock, 6), (QStringList { "0030", "0031" }));
    answerReport();
    QVERIFY(stock->press(Stock::Print));
    QCOMPARE(calls_, std::vector<std::string> { "REPSALDOS" });
    QCOMPARE(printedArticles(), printed);
    QVERIFY(!stock->hasReturned());
    stock->press(Stock::Leave);
}

void StockBalanceWindowsTest::aWorkFileHeldElsewhereIsToldAndNothingPrints()
{
    Stock* stock = startStock(false);
    QVERIFY(stock);
    File<Kardex> elsewhere;
    // This run stays alive until the end of the test, so it still holds the work file when Print
    // is pressed. It is started and flushed first, so that its row is in the file for the last
    // count.
    WorkFileRun other({ &elsewhere });
    QVERIFY(other.start());
    elsewhere.rec.ARTCOD = 555;
    QVERIFY(elsewhere.add());
    QVERIFY(other.flush());
    answerReport();
    QVERIFY(stock->press(Stock::Print));
    QVERIFY(calls_.empty());
    QCOMPARE(questions_->told.size(), std::size_t { 1 });
    QVERIFY(QString::fromStdString(questions_->told.front().text).contains("Kardex"));
    QCOMPARE(all<Kardex>().size(), std::size_t { 1 }); // the other run's rows stay
    stock->press(Stock::Leave);
}

// Each window hands its own split to the units window, while the unit rows hold the later one.
void StockBalanceWindowsTest::eachWindowShowsTheSplitItMadeWhateverAnotherWroteSince()
{
    Stock* first = startStock(true);
    QVERIFY(first);
    type(first, Stock::LineEntry, "BEB");
    // Both windows are open together and share the unit rows of article 30, which is what lets one
    // overwrite the other's split.
    Stock* second = startStock(true);
    QVERIFY(second);
    type(second, Stock::WarehouseEntry, "2");
    QTest::keyClick(second->browseList(0).table(), Qt::Key_Down); // past the balance whose article is gone
    answerReport();
    // The second window goes first, so splits_[0] is its split and splits_[1] is the first
    // window's. The largest unit is filled first: 30 / 12 gives 2 dozens and leaves 6 units.
    QVERIFY(second->press(Stock::Split)); // 30 in warehouse 2: 2 dozens, 6 units
    QVERIFY(first->press(Stock::Split)); // 0 in warehouse 1
    QCOMPARE(calls_, (std::vector<std::string> { "EQUIVALENCIAS", "EQUIVALENCIAS" }));
    QCOMPARE(splits_.size(), std::size_t { 2 });
    QCOMPARE(splits_[0].article, 30);
    QCOMPARE(splits_[0].balance, 30.0);
    QCOMPARE(splits_[0].name.str(), std::string("GASEOSA"));
    QCOMPARE(splits_[0].units.size(), std::size_t { 2 });
    QCOMPARE(*splits_[0].units[0].count, 2.0);
    QCOMPARE(*splits_[0].units[1].count, 6.0);
    QCOMPARE(*splits_[1].units[0].count, 0.0);

    // The split made earlier is passed in the call, while the unit rows in the file were written
    // last by the first window. Showing 2 and 6 is possible only if the window reads the split and
    // not the file.
    EQUIVALENCIAS* units = openInBackground<EQUIVALENCIAS>(Request::None, splits_[0]);
    QVERIFY(units->hostWindow());
    tester_ = std::make_unique<QAbstractItemModelTester>(
        units->browseList(0).table()->model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    QCOMPARE(shown(units, EQUIVALENCIAS::Name), QString("GASEOSA"));
    QCOMPARE(shown(units, EQUIVALENCIAS::Balance), QString("30.000"));
    QCOMPARE(column(*units, 0), (QStringList { "DOCENA", "UNIDAD" }));
    QCOMPARE(column(*units, 2), (QStringList { "2.000", "6.000" })); // the rows hold the other window's 0 and 0
    units->press(EQUIVALENCIAS::Leave);
    QVERIFY(units->hasReturned());
    // Confirms that the file really held the other window's zeros, without which the check on the
    // shown counts would prove nothing.
    for (const Equivale& row : all<Equivale>())
        QCOMPARE(row.STOCK, 0.0);
    first->press(Stock::Leave);
    second->press(Stock::Leave);
}

void StockBalanceWindowsTest::theExportTellsWhereTheTableIsAndCloses()
{
    WINEXPORTAR_SALDOS* exporter = start<WINEXPORTAR_SALDOS>();
    QVERIFY(exporter);
    QVERIFY(exporter->press(WINEXPORTAR_SALDOS::Export));
    QCOMPARE(questions_->told.size(), std::size_t { 1 });
    QCOMPARE(questions_->told.front().caption, std::string("A V I S O"));
    QVERIFY(QString::fromStdString(questions_->told.front().text)
                .startsWith("     SE HA CREADO EL ARCHIVO EN ||     .\\EXCEL\\ALMSTOCK.DBF"));
    QVERIFY(exporter->hasReturned());
    // Reads the table back from disk instead of relying on the notice. The six balances cover five
    // articles but give three rows, so the export writes neither a row per balance nor a row per
    // article.
    const auto read = DbfFile<ALMSTOCK>::readAll(hostPath(warehouse::StockExportName), ALMSTOCK_file);
    QVERIFY(read);
    QCOMPARE(read->size(), std::size_t { 3 });

    // Warehouse 100 makes the export fail with a notice that names it. The notice of the first
    // export is still in the list, so the new one is read from the back.
    addBalance(100, "ABA", 7, 1, 1);
    exporter = start<WINEXPORTAR_SALDOS>();
    QVERIFY(exporter->press(WINEXPORTAR_SALDOS::Export));
    QVERIFY(QString::fromStdString(questions_->told.back().text).contains("EL ALMACEN 100 NO CABE"));
    QVERIFY2(!exporter->hasReturned(), "the window stays for another try");
    exporter->press(WINEXPORTAR_SALDOS::Leave);
}

void StockBalanceWindowsTest::eachNegativeBalanceIsShownInTurn()
{
    // With article 12 from init there are three balances below zero, hence three notices. Article
    // 30 is stored before article 7, so stored order ends with AZÚCAR RUBIA; order by warehouse,
    // line and article would end with GASEOSA.
    addBalance(3, "ABA", 30, -1, -2);
    addBalance(3, "ABA", 7, -5, -10);
    SALDOS_NEGATIVOS* negatives = start<SALDOS_NEGATIVOS>();
    QVERIFY(negatives);
    QVERIFY(negatives->press(SALDOS_NEGATIVOS::Process));
    QCOMPARE(questions_->told.size(), std::size_t { 3 });
    for (const ProcessNotice& notice : questions_->told)
        QCOMPARE(notice.text, std::string("... Presione una tecla para continuar ||"));
    QCOMPARE(negatives->LD_ARTNOM.str(), std::string("AZÚCAR RUBIA")); // the last one shown
    QVERIFY(negatives->hasReturned());

    for (const KrdexRes& balance : all<KrdexRes>())
        if (balance.SALACT < 0) {
            File<KrdexRes> file;
            QVERIFY(file.open());
            file.rec = balance;
            // The record is first found through the KrdexR01 key, with its values already in rec,
            // so that remove acts on that stored record.
            QVERIFY(file.get("KrdexR01"));
            QVERIFY(file.remove());
        }
    questions_->told.clear();
    negatives = start<SALDOS_NEGATIVOS>();
    QVERIFY(negatives->press(SALDOS_NEGATIVOS::Process));
    // With no negative balance left, the process shows nothing and the window still returns by
    // itself.
    QVERIFY(questions_->told.empty());
    QVERIFY(negatives->hasReturned());
}

} // namespace vlm::test

// The class is declared in a .cpp file, so the code moc makes for Q_OBJECT has to be included
// here, after the class is complete.
VELMOR_QT_TEST_MAIN(tst_stock_balance_windows, vlm::test::StockBalanceWindowsTest)
#include "stock_balance_windows_test.moc"
