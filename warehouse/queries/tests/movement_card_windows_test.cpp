// Qt's headers come first: moc cannot read <compare> unless Qt has read it before.
// clang-format off
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
// clang-format on

#include "dictionary/engine/connection.h"
#include "dictionary/globals.h"
#include "dictionary/records/articulo.h"
#include "dictionary/records/kardex.h"
#include "shell/support/procedure_registry.h"
#include "shell/support/tests/progress_watch.h"
#include "shell/support/tests/qt_test_program.h"
#include "shell/support/tests/question_recorder.h"
#include "shell/support/tests/start_named.h"
#include "shell/support/tests/stopped_run.h"
#include "shell/support/tests/window_test_bench.h"
#include "warehouse/documents/stock_rebuild.h"
#include "warehouse/documents/tests/support/stock_test_store.h"
#include "warehouse/procedures.h"
#include "warehouse/queries/movement_cards.h"
#include "warehouse/queries/reports/repmov_articulo.h"
#include "warehouse/queries/reports/repregularizacion.h"
#include "warehouse/queries/reports/reptoma_inventario.h"
#include "warehouse/queries/windows/query_regularizacion.h"
#include "warehouse/queries/windows/winmov_articulo.h"
#include "warehouse/queries/windows/winmovimiento_diario.h"
#include "warehouse/queries/windows/wintoma_inventario.h"

namespace vlm::test {

using warehouse::WINMOV_ARTICULO;
using warehouse::WINMOVIMIENTO_DIARIO;
using warehouse::WINTOMA_INVENTARIO;
using warehouse::WINTOMA_INVENTARIO_DIARIO;

// Drives the warehouse's card, sheet and regularization windows as a clerk would: a test opens a
// window, types into its controls, presses Print, and then looks at what was called, told and
// written. The report itself does not run; the answer set by answerReport stands in for it and
// copies the work file and heading at that moment. Qt Test finds the tests through the private
// slots, so Q_OBJECT and the slots section are both needed. One object serves the whole program,
// so what a test leaves in the members reaches the next unless init or cleanup resets it.
class MovementCardWindowsTest : public QObject, public WindowTestBench {
    Q_OBJECT

private slots:
    // Qt Test calls this once, before the first test, while init and cleanup run around each test
    // and each data row.
    void initTestCase() { warehouse::registerProcedures(ProcedureRegistry::instance()); }
    void init();
    void cleanup();

    void theWindowsOpenOnTheirDefaults();
    void theCodesOpenTheirPickLists();
    void theArticleCardPrintsItsRowsDatesItsLinesAndStays();
    void theDailySheetPrintsWithTheSystemStockAndFlagsItsArticles();
    // Qt Test calls the slot ending in _data first, then runs the slot of the same name once for
    // each row it adds.
    void aRunThatCannotGoOnIsToldAndWritesNothing_data();
    void aRunThatCannotGoOnIsToldAndWritesNothing();
    void nothingToPrintOpensNoReportAndTheWindowStays();
    void theDocumentsToRegularizeNameEveryWarehouse();
    void eachRunStoppedMidwayPrintsAndMarksNothing_data();
    void eachRunStoppedMidwayPrintsAndMarksNothing();

private:
    // Leaves a blank after each name, the last one too, so a list of one call reads "BROWSEALMACEN
    // " in the comparisons.
    static std::string joined(const std::vector<std::string>& names)
    {
        std::string out;
        for (const std::string& name : names)
            out += name + " ";
        return out;
    }
    // Trims the entry's text so that padding from a field's picture does not enter the comparison.
    static QString shown(Procedure* window, int control)
    {
        return window->control<QLineEdit>(control)->text().trimmed();
    }
    // The report is answered here: what the work file held when it was called, and its call.
    void answerReport()
    {
        recordCalls();
        answer_ = [this](std::string_view, const CallRequest& request) -> std::optional<CallAnswer> {
            // The rows are copied during the call, because a later run of the window may replace
            // them in the work file.
            listed_ = all<Kardex>();
            // A call that carries another kind of record gives null here, and the heading kept
            // before stays as it was. That lets one answer serve both the card and the count
            // sheets.
            if (const auto* heading = request.recordAs<warehouse::KardexHeading>())
                cardHeading_ = *heading;
            if (const auto* heading = request.recordAs<warehouse::CountSheetHeading>())
                sheetHeading_ = *heading;
            return CallAnswer { Response::Completed, {} };
        };
    }
    // A purchase of 10 and an issue of 4 of article 100 in the costing warehouse, its balance at 6, its
    // lines left undated as an older version's forms left them (this version's actions date them).
    void movements()
    {
        Articulo a;
        a.ARTCOD = 100;
        a.LINCOD = "ABA";
        a.ARTNOM = "AZÚCAR RUBIA DE CAÑA";
        a.UNDCOD = 1;
        // In this helper a failed QVERIFY returns to the test, which then goes on with the failure
        // already recorded.
        QVERIFY(add(a));
        // The tests count three documents from here, the first dated 4 March and the third 6
        // March. The card shows 10 after the first and ends at 16 after the second purchase and
        // the issue.
        postPurchasesAndAnIssue(warehouses::Costing, 100, 1, toStdDate(2024, 3, 4));
        File<DetMov> det;
        det.useStore(storeFor(det.decl())); // past this version's guard, which dates every line written
        QVERIFY(det.open());
        det.set();
        while (det.next()) {
            // With the dates at zero, a date found later on a line shows that a run wrote it, and
            // a zero shows that none did.
            det.rec.FECHA = 0;
            QVERIFY(det.put());
        }
    }
    // Returns a bool instead of checking for itself, so the caller's QVERIFY can stop the caller.
    // It is false both when the file does not open and when the record is refused.
    template <class R> static bool add(const R& record)
    {
        File<R> file;
        if (!file.open())
            return false;
        file.rec = record;
        return static_cast<bool>(file.add());
    }
    // Reads the article again from its file, so it shows the stored flag and not a copy a window
    // may hold. The tests expect "SI" after a finished run and an empty text before one.
    static std::string flagOf(Long article)
    {
        File<Articulo> art;
        art.open();
        art.rec.ARTCOD = article;
        art.get("Articu06");
        return art.rec.SEMOVIO.str();
    }

    // Held by pointer so that init can build a new store and cleanup can drop it, giving each test
    // its own data.
    std::unique_ptr<StockTestStore> store_;
    std::unique_ptr<QuestionRecorder> questions_;
    std::vector<Kardex> listed_;
    warehouse::KardexHeading cardHeading_;
    warehouse::CountSheetHeading sheetHeading_;
};

void MovementCardWindowsTest::init()
{
    openBench();
    store_ = std::make_unique<StockTestStore>();
    store_->addWarehouses();
    questions_ = std::make_unique<QuestionRecorder>();
    // Grants a right to each of the five windows under test, by the name the rights are kept
    // under.
    for (const char* right : { "WinMov_Articulo", "WinMovimiento_Diario", "WinToma_Inventario",
             "WinToma_Inventario_Diario", "Query_Regularizacion" })
        rights_->masks[right] = 1;
    // The windows are expected to open on this warehouse, shown as "01" in the card's entry.
    Gd_CFG_Almacen = warehouses::Costing;
    Gd_Almacen = 0;
    // The line and the article below start with values a window would not set by itself, so the
    // defaults test can tell that opening the card clears the line and leaves the article at 55.
    Gd_Linea = "ABA";
    Gd_Articulo = 55;
    // Rows kept from the test before would otherwise pass for this one's if its report were never
    // called.
    listed_.clear();
}

// Undoes init in reverse, the bench last. Qt Test also runs it after a failed check, so the next
// test does not inherit this store or the configured warehouse.
void MovementCardWindowsTest::cleanup()
{
    questions_.reset();
    store_.reset();
    Gd_CFG_Almacen = 0;
    closeBench();
}

void MovementCardWindowsTest::theWindowsOpenOnTheirDefaults()
{
    // The card opens first because its effect on the shared line and article is checked before
    // another window can touch them.
    auto* card = start<WINMOV_ARTICULO>();
    QVERIFY(card);
    QCOMPARE(shown(card, WINMOV_ARTICULO::WarehouseEntry), QString("01"));
    QCOMPARE(card->article, 0);
    QCOMPARE(card->from, today());
    QCOMPARE(card->to, today());
    QCOMPARE(Gd_Linea.str(), std::string()); // the article card clears the line for the windows after it
    QCOMPARE(Gd_Articulo, 55); // nothing is handed on before a run

    auto* daily = start<WINMOVIMIENTO_DIARIO>();
    QVERIFY(daily);
    QCOMPARE(daily->warehouse, warehouses::Costing);
    QCOMPARE(daily->from, today());

    // The list's type is spelled out because the two starts give pointers to different classes,
    // and a bare braced list could not settle on one. The daily sheet is handled here as the
    // general one.
    for (WINTOMA_INVENTARIO* sheet : std::initializer_list<WINTOMA_INVENTARIO*> {
             start<WINTOMA_INVENTARIO>(), start<WINTOMA_INVENTARIO_DIARIO>() }) {
        QVERIFY(sheet);
        QCOMPARE(sheet->warehouse, warehouses::Costing);
        QCOMPARE(sheet->control<QComboBox>(WINTOMA_INVENTARIO::System)->currentText(), QString("NO"));
        QCOMPARE(sheet->from, today());
    }
}

void MovementCardWindowsTest::theCodesOpenTheirPickLists()
{
    recordCalls();
    auto* card = start<WINMOV_ARTICULO>();
    QVERIFY(card);
    QVERIFY(card->press(WINMOV_ARTICULO::PickWarehouse));
    QVERIFY(card->press(WINMOV_ARTICULO::PickArticle));
    // A code that matches no article opens the article list by itself, which is why BROWSEARTICULO
    // is expected twice: once for the button and once for this entry.
    type(card, WINMOV_ARTICULO::ArticleEntry, "4321"); // names no article
    const std::vector<std::string> expected { "BROWSEALMACEN", "BROWSEARTICULO", "BROWSEARTICULO" };
    QCOMPARE(QString::fromStdString(joined(calls_)), QString::fromStdString(joined(expected)));
    card->close();

    auto* sheet = start<WINTOMA_INVENTARIO_DIARIO>();
    QVERIFY(sheet);
    // The card's three calls are dropped so that the comparison below sees the sheet's call alone.
    calls_.clear();
    QVERIFY(sheet->press(WINTOMA_INVENTARIO::PickWarehouse));
    QCOMPARE(QString::fromStdString(joined(calls_)), QString("BROWSEALMACEN "));
}

void MovementCardWindowsTest::theArticleCardPrintsItsRowsDatesItsLinesAndStays()
{
    movements();
    answerReport();
    auto* window = start<WINMOV_ARTICULO>();
    QVERIFY(window);
    type(window, WINMOV_ARTICULO::ArticleEntry, "100");
    QCOMPARE(shown(window, WINMOV_ARTICULO::ArticleName), QString::fromUtf8("AZÚCAR RUBIA DE CAÑA"));
    // Starts a day after the first purchase, so that one falls before the range and has to reach
    // the card through its opening balance.
    type(window, WINMOV_ARTICULO::From, "05/03/2024");
    type(window, WINMOV_ARTICULO::To, "31/03/2024");

    QVERIFY(window->press(WINMOV_ARTICULO::Print));

    QCOMPARE(calls_, std::vector<std::string> { "REPMOV_ARTICULO" });
    QCOMPARE(cardHeading_.warehouse, warehouses::Costing);
    QCOMPARE(cardHeading_.from, toStdDate(2024, 3, 5));
    // The purchase of the 4th opens the card at 10; the second purchase and the issue follow.
    QCOMPARE(listed_.size(), std::size_t(4));
    // The opening of 10 is the purchase of the 4th; the last row's 16 is the balance after the
    // movements within the range.
    QCOMPARE(listed_.front().SALDO, 10.0);
    QCOMPARE(listed_.back().SALDO, 16.0);
    QCOMPARE(storedLine(1, 100).FECHA, toStdDate(2024, 3, 4));
    QCOMPARE(storedLine(3, 100).FECHA, toStdDate(2024, 3, 6));
    QVERIFY(questions_->told.empty());
    QVERIFY(!window->hasReturned());
    // Now that a run has been made, the article and the closing date are handed on to other
    // windows; before a run the article stayed at 55.
    QCOMPARE(Gd_Articulo, 100);
    QCOMPARE(Gd_Fecha_Hasta, toStdDate(2024, 3, 31));
}

void MovementCardWindowsTest::theDailySheetPrintsWithTheSystemStockAndFlagsItsArticles()
{
    movements();
    answerReport();
    auto* window = start<WINTOMA_INVENTARIO_DIARIO>();
    QVERIFY(window);
    type(window, WINTOMA_INVENTARIO::From, "01/03/2024");
    type(window, WINTOMA_INVENTARIO::To, "31/03/2024");
    // The box opens on NO, so the system's stock has to be asked for before printing.
    window->control<QComboBox>(WINTOMA_INVENTARIO::System)->setCurrentText("SI");

    QVERIFY(window->press(WINTOMA_INVENTARIO::Print));

    QCOMPARE(calls_, std::vector<std::string> { "REPTOMA_INVENTARIO" });
    QCOMPARE(sheetHeading_.warehouse, warehouses::Costing);
    // The sheet carries the day it is printed, not an end of the March range typed above.
    QCOMPARE(sheetHeading_.date, today());
    // The three movements are of one article, so they come to a single row holding its balance of
    // 16.
    QCOMPARE(listed_.size(), std::size_t(1));
    QCOMPARE(listed_[0].ARTCOD, 100);
    QCOMPARE(listed_[0].SALDO, 16.0);
    QCOMPARE(flagOf(100), std::string("SI"));
    QVERIFY(!window->hasReturned());
}

void MovementCardWindowsTest::aRunThatCannotGoOnIsToldAndWritesNothing_data()
{
    // The two rows block the run in different places: one holds the work file it must fill, the
    // other holds the balances.
    QTest::addColumn<bool>("rebuilding");
    QTest::newRow("Kardex held by another window") << false;
    QTest::newRow("balances being rebuilt") << true;
}

// Neither the lines' dates nor the moved flags are written, and the work file keeps the other run's rows.
void MovementCardWindowsTest::aRunThatCannotGoOnIsToldAndWritesNothing()
{
    QFETCH(bool, rebuilding);
    movements();
    answerReport();
    // Declared before the run that keeps a pointer to it, so it is destroyed after that run.
    File<Kardex> held;
    std::optional<WorkFileRun> other;
    File<KrdexRes> rebuild;
    if (rebuilding) {
        // Holding the balances exclusively is what the window must recognise as a rebuild under
        // way.
        QVERIFY(rebuild.open(OpenMode::Exclusive));
    } else {
        other.emplace(std::vector<FileHandle*> { &held });
        QVERIFY(other->start());
        // A row that the window's own run would not make, put in so the other run has something of
        // its own in the work file.
        held.rec.NROMOV = 77;
        QVERIFY(held.add());
        QVERIFY(other->flush());
    }
    auto* window = start<WINMOVIMIENTO_DIARIO>();
    QVERIFY(window);
    type(window, WINMOVIMIENTO_DIARIO::From, "01/03/2024");
    type(window, WINMOVIMIENTO_DIARIO::To, "31/03/2024");

    QVERIFY(window->press(WINMOVIMIENTO_DIARIO::Print));

    QVERIFY(calls_.empty());
    // Exactly one message, under the window's own caption. The text checked next depends on what
    // was held: the rebuild has its fixed wording, while the other must at least name Kardex.
    QCOMPARE(questions_->told.size(), std::size_t(1));
    QCOMPARE(questions_->told[0].caption, std::string(WINMOVIMIENTO_DIARIO::Caption));
    const std::string text = questions_->told[0].text;
    if (rebuilding)
        QCOMPARE(text, std::string(warehouse::BalancesBeingRebuilt));
    else
        QVERIFY(text.find("Kardex") != std::string::npos);
    QVERIFY(!window->hasReturned());
    // A refused run must stop before its first write, so the line is still undated and the article
    // unflagged.
    QCOMPARE(storedLine(1, 100).FECHA, 0);
    QCOMPARE(flagOf(100), std::string());

    // Once the other run is over, the same window runs.
    rebuild.close();
    // Ends the other run and frees the work file. In the rebuild row the optional is empty and
    // this does nothing.
    other.reset();
    QVERIFY(window->press(WINMOVIMIENTO_DIARIO::Print));
    // One call in the list proves that the refused press made none and the second press made its
    // own.
    QCOMPARE(calls_, std::vector<std::string> { "REPMOV_ARTICULO" });
    QCOMPARE(flagOf(100), std::string("SI"));
}

void MovementCardWindowsTest::nothingToPrintOpensNoReportAndTheWindowStays()
{
    movements();
    answerReport();
    auto* window = start<WINTOMA_INVENTARIO>();
    QVERIFY(window);
    // The movements are in the costing warehouse, so warehouse 2 gives this sheet nothing to list.
    type(window, WINTOMA_INVENTARIO::WarehouseEntry, "2");

    QVERIFY(window->press(WINTOMA_INVENTARIO::Print));

    // An empty selection is no error here: no report opens, nothing is told, and the work file is
    // left without rows.
    QVERIFY(calls_.empty());
    QVERIFY(questions_->told.empty());
    QVERIFY(!window->hasReturned());
    QVERIFY(all<Kardex>().empty());
}

// Another window left warehouse 5 chosen: this one selects every warehouse, and its title says so.
void MovementCardWindowsTest::theDocumentsToRegularizeNameEveryWarehouse()
{
    movements();
    recordCalls();
    // Stays empty if the call brings no heading of this kind, so the check further down fails
    // there instead of reading default values.
    std::optional<warehouse::RegularizationHeading> heading;
    answer_ = [&](std::string_view, const CallRequest& request) -> std::optional<CallAnswer> {
        listed_ = all<Kardex>();
        if (const auto* h = request.recordAs<warehouse::RegularizationHeading>())
            heading = *h;
        return CallAnswer { Response::Completed, {} };
    };
    // Set before the window opens, so a window that took over the chosen warehouse would show 5 in
    // its heading instead of the 0 expected below.
    Gd_Almacen = 5;
    auto* window = start<warehouse::QUERY_REGULARIZACION>();
    QVERIFY(window);
    QCOMPARE(window->from, today());
    type(window, warehouse::QUERY_REGULARIZACION::From, "01/03/2024");
    type(window, warehouse::QUERY_REGULARIZACION::To, "31/03/2024");

    QVERIFY(window->press(warehouse::QUERY_REGULARIZACION::Print));

    QCOMPARE(calls_, std::vector<std::string> { "REPREGULARIZACION" });
    QVERIFY(heading);
    QCOMPARE(heading->warehouse, 0);
    QCOMPARE(heading->from, toStdDate(2024, 3, 1));
    QCOMPARE(listed_.size(), std::size_t(3)); // the three documents of the purchases and issue, never printed
    QVERIFY(!window->hasReturned());
}

// Each window walks March's three movements (the general sheet the warehouse's two balances) under the
// progress window; "Detener" pressed at the second calls no report, leaves the work file as the previous
// run left it, dates no line and flags no article, and the window stays for another run.
void MovementCardWindowsTest::eachRunStoppedMidwayPrintsAndMarksNothing_data()
{
    // The controls travel as plain numbers so that one test body can drive five windows. Qt Test
    // wants each value to have exactly its column's type, hence the int casts on the rows.
    QTest::addColumn<QString>("procedure");
    QTest::addColumn<int>("article"); // the article entry, 0 when the window has none
    QTest::addColumn<int>("from"); // 0 when the window has no dates
    QTest::addColumn<int>("to");
    QTest::addColumn<int>("print");
    QTest::addColumn<QString>("stopAt");
    // The blank at the end closes the number, so a text about MOVIMIENTO 20 does not contain it.
    const QString secondMovement = QStringLiteral("MOVIMIENTO 2 ");
    QTest::newRow("the article's card") << "WINMOV_ARTICULO" << int(WINMOV_ARTICULO::ArticleEntry)
                                        << int(WINMOV_ARTICULO::From) << int(WINMOV_ARTICULO::To)
                                        << int(WINMOV_ARTICULO::Print) << secondMovement;
    QTest::newRow("the daily movement") << "WINMOVIMIENTO_DIARIO" << 0 << int(WINMOVIMIENTO_DIARIO::From)
                                        << int(WINMOVIMIENTO_DIARIO::To) << int(WINMOVIMIENTO_DIARIO::Print)
                                        << secondMovement;
    QTest::newRow("the daily count sheet")
        << "WINTOMA_INVENTARIO_DIARIO" << 0 << int(WINTOMA_INVENTARIO::From) << int(WINTOMA_INVENTARIO::To)
        << int(WINTOMA_INVENTARIO::Print) << secondMovement;
    // This sheet has no dates and walks balances instead of movements, so it is stopped at article
    // 101, the second balance, which the test adds.
    QTest::newRow("the general count sheet")
        << "WINTOMA_INVENTARIO" << 0 << 0 << 0 << int(WINTOMA_INVENTARIO::Print) << QStringLiteral("ARTICULO 101");
    QTest::newRow("the documents to regularize")
        << "QUERY_REGULARIZACION" << 0 << int(warehouse::QUERY_REGULARIZACION::From)
        << int(warehouse::QUERY_REGULARIZACION::To) << int(warehouse::QUERY_REGULARIZACION::Print) << secondMovement;
}

void MovementCardWindowsTest::eachRunStoppedMidwayPrintsAndMarksNothing()
{
    QFETCH(QString, procedure);
    QFETCH(int, article);
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(int, print);
    QFETCH(QString, stopAt);
    movements();
    // Without this second balance the general sheet would have article 100 alone and could not be
    // stopped midway.
    addRecord<KrdexRes>([](KrdexRes& b) { b.ALMCOD = warehouses::Costing, b.ARTCOD = 101, b.SALACT = 3; });
    answerReport();
    addRecord<Kardex>([](Kardex& k) { k.NROMOV = 77; }); // the previous run's
    // Opened by name because the window's class changes from row to row.
    Procedure* window = startNamed(procedure.toStdString(), *frame_);
    QVERIFY(window);
    // Zero stands for a control the window lacks, and typing is skipped for it.
    if (article)
        type(window, article, "100");
    if (from) {
        type(window, from, "01/03/2024");
        type(window, to, "31/03/2024");
    }
    // Taken after the set-up and before the press, so a difference found later in these three
    // files was made by the stopped run.
    const StoppedRun before = StoppedRun().rows<Kardex>().rows<DetMov>().rows<Articulo>();
    ProgressWatch watch(true, stopAt);

    QVERIFY(window->press(print));

    // Compares the state kept above with what is there now, along with the message told and the
    // calls made. An empty text means nothing differed; otherwise the text becomes the failure's
    // message.
    const QString wrong = before.whatWentWrong(
        watch, *window, questions_->told, QStringLiteral("PROCESO DETENIDO: NO SE IMPRIMIO NADA"), calls_);
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
    QCOMPARE(storedLine(1, 100).FECHA, 0);
    QCOMPARE(flagOf(100), std::string());
}

} // namespace vlm::test

// Supplies the program's main. The class is declared in this source file and not in a header, so
// its moc output is included right after, once the class is known; without it the Q_OBJECT members
// would have no definitions to link.
VELMOR_QT_TEST_MAIN(tst_movement_card_windows, vlm::test::MovementCardWindowsTest)
#include "movement_card_windows_test.moc"
