// The two generation windows, started as the menu starts them.

// Qt's headers come first: moc cannot read <compare> unless Qt has read it before.
// clang-format off
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>
// clang-format on

#include "accounts/procedures.h"
#include "accounts/windows/wingenera_ctacte.h"
#include "dictionary/records/cabmov.h"
#include "dictionary/records/cctacte.h"
#include "dictionary/records/dctacte.h"
#include "dictionary/records/tipocomp.h"
#include "dictionary/records/tipovtas.h"
#include "shell/support/procedure_call.h"
#include "shell/support/procedure_registry.h"
#include "shell/support/tests/progress_watch.h"
#include "shell/support/tests/qt_test_program.h"
#include "shell/support/tests/question_recorder.h"
#include "shell/support/tests/window_test_bench.h"
#include "warehouse/documents/tests/support/stock_test_store.h"

#include <memory>

namespace vlm::test {

// Today's credit purchase, entered today for a document dated five days ago, and a sale of three days
// ago: the window's dates start at today.
class GenerationWindowsTest : public QObject, public WindowTestBench {
    Q_OBJECT

private slots:
    // Qt Test runs init and cleanup around each data row as well as each plain test, so every run
    // starts with movements 1 and 2 and no accounts.
    void init();
    void cleanup();

    void eachWindowIsStartedByNameAndOnlyWithItsRight_data();
    void eachWindowIsStartedByNameAndOnlyWithItsRight();
    void generarWorksTodayAndClosesSilently_data();
    void generarWorksTodayAndClosesSilently();
    void theRangeTypedIsTheRangeGenerated();
    void anAnnulledDocumentWhosePaymentsKeepItsAccountIsNamedBeforeClosing();
    void salirGeneratesNothing();
    void aGenerationStoppedMidwayLeavesNoAccount_data();
    void aGenerationStoppedMidwayLeavesNoAccount();

private:
    // The pointer returned does not own the window, which is handed over to startProcedure. It is
    // null when the name is unknown or the start is refused, so callers check it before use.
    WINGENERA_CTACTE* start(const char* procedure);
    static void addMovement(Long nromov, StdDate date, StdDate documentDate, Long transaction, const char* annulled);
    // Sorted by movement number, which lets the tests take made[0] as movement 1 and made[1] as
    // movement 2.
    static std::vector<CCtaCte> accounts() { return all<CCtaCte>("KeyNroMov"); }

    std::unique_ptr<QuestionRecorder> questions_;
    std::unique_ptr<TestCodesInForce> codes_;
};

void GenerationWindowsTest::init()
{
    openBench();
    rights_->masks["WinGenera_CtaCte"] = 1;
    rights_->masks["WinGenera_CtaCte_Vtas"] = 1;
    questions_ = std::make_unique<QuestionRecorder>();
    codes_ = std::make_unique<TestCodesInForce>();
    // The two terms differ so that a due date shows which one was used: 15 days for the purchase
    // type, 30 for the sale type. Both have code 1, the code addMovement gives its documents.
    addRecord<TipoComp>([](TipoComp& t) { t.CODCOM = 1, t.CTACTE = "SI", t.MAXDIA = 15; });
    addRecord<TipoVtas>([](TipoVtas& t) { t.CODVTA = 1, t.CTACTE = "SI", t.MAXDIA = 30; });
    addMovement(1, today(), today() - 5, codes::Compra, "NO");
    addMovement(2, today() - 3, today() - 3, codes::Venta, "NO");
}

void GenerationWindowsTest::cleanup()
{
    // Taken down in the reverse order of init, with the bench closed last.
    codes_.reset();
    questions_.reset();
    closeBench();
}

// The total follows from the number, so movement 1 is worth 100 and movement 3 is worth 300. The
// other fields are set after header() because its result replaces the whole record. Both type
// codes are filled in, whichever transaction is asked for.
void GenerationWindowsTest::addMovement(
    Long nromov, StdDate date, StdDate documentDate, Long transaction, const char* annulled)
{
    addRecord<CabMov>([&](CabMov& m) {
        m = header(nromov, date, "SALIDA", transaction, 1, "FA");
        m.FCHDOC = documentDate;
        m.CODCOM = m.CODVTA = 1;
        m.TOTAL = 100.0 * nromov;
        m.FLGANU = annulled;
    });
}

WINGENERA_CTACTE* GenerationWindowsTest::start(const char* procedure)
{
    for (const GenerationVariant& variant : generationVariants())
        if (std::string_view(variant.procedure) == procedure) {
            auto owned = std::make_unique<WINGENERA_CTACTE>(variant);
            // Taken before the move, which leaves owned empty.
            WINGENERA_CTACTE* window = owned.get();
            return startProcedure(std::move(owned), frame_.get()) ? window : nullptr;
        }
    return nullptr;
}

void GenerationWindowsTest::eachWindowIsStartedByNameAndOnlyWithItsRight_data()
{
    QTest::addColumn<QString>("procedure");
    QTest::addColumn<QString>("rights");
    QTest::addColumn<QString>("title");
    QTest::newRow("purchases") << "WINGENERA_CTACTE"
                               << "WinGenera_CtaCte"
                               << "GENERA CTAS CTES - COMPRAS";
    QTest::newRow("sales") << "WINGENERA_CTACTE_VTAS"
                           << "WinGenera_CtaCte_Vtas"
                           << "GENERA CTAS CTES - VENTAS";
}

void GenerationWindowsTest::eachWindowIsStartedByNameAndOnlyWithItsRight()
{
    QFETCH(QString, procedure);
    QFETCH(QString, rights);
    QFETCH(QString, title);
    ProcedureRegistry registry;
    accounts::registerProcedures(registry);
    // Making a procedure and starting it are separate steps: this one is made just to compare its
    // name, and the start below goes by name through the registry.
    const std::unique_ptr<Procedure> made = registry.make(procedure.toStdString());
    QVERIFY(made);
    QCOMPARE(made->procedureName(), procedure.toStdString());
    QVERIFY(registry.start(procedure.toStdString(), frame_.get()));
    auto* area = qobject_cast<QMdiArea*>(frame_->centralWidget());
    QCOMPARE(area->subWindowList().size(), 1);
    QCOMPARE(area->subWindowList().front()->windowTitle(), title);
    area->closeAllSubWindows();

    // Only the right changes between the two starts, so the refusal is due to it. The empty
    // account list also shows that opening and closing the window generates nothing.
    rights_->masks[rights.toStdString()] = 0;
    QVERIFY(!registry.start(procedure.toStdString(), frame_.get()));
    QVERIFY(accounts().empty());
}

// The purchase's payable falls due 15 days after its document date from the purchases' window and
// after the date it was entered from the sales' window; the sale's receivable is dated before today
// and stays out of a range that starts today.
void GenerationWindowsTest::generarWorksTodayAndClosesSilently_data()
{
    QTest::addColumn<QString>("procedure");
    QTest::addColumn<int>("dueAfterToday");
    // The purchase is dated five days ago and entered today, with a term of 15 days: counted from
    // the document it falls due at -5 + 15 = 10 days from today, counted from the entry at 15.
    QTest::newRow("purchases") << "WINGENERA_CTACTE" << 10;
    QTest::newRow("sales") << "WINGENERA_CTACTE_VTAS" << 15;
}

void GenerationWindowsTest::generarWorksTodayAndClosesSilently()
{
    QFETCH(QString, procedure);
    QFETCH(int, dueAfterToday);
    auto* window = start(qPrintable(procedure));
    QVERIFY(window);
    const QString day = window->control<QLineEdit>(WINGENERA_CTACTE::From)->text();
    QVERIFY(!day.trimmed().isEmpty());
    // Both ends of the range must offer the same day, which is what keeps the sale of three days
    // ago out when nothing is typed.
    QCOMPARE(window->control<QLineEdit>(WINGENERA_CTACTE::To)->text(), day);
    QVERIFY(window->press(WINGENERA_CTACTE::Generate));
    QVERIFY(questions_->told.empty());
    QVERIFY(window->hasReturned());
    const auto made = accounts();
    QCOMPARE(made.size(), std::size_t(1));
    QCOMPARE(made[0].NROMOV, 1);
    QCOMPARE(made[0].TIPO.str(), std::string("COMPRAS"));
    QCOMPARE(made[0].DEUDA, 100.0);
    QCOMPARE(made[0].FCHVEN, today() + dueAfterToday);
}

void GenerationWindowsTest::theRangeTypedIsTheRangeGenerated()
{
    auto* window = start("WINGENERA_CTACTE_VTAS");
    QVERIFY(window);
    const StdDate from = today() - 3;
    const auto ymd = fromStdDate(from);
    // Typed as day, month and year with zeros in front, so 4 March 2027 becomes 04/03/2027. The
    // end of the range is left as offered, which keeps today's purchase inside it.
    type(window, WINGENERA_CTACTE::From,
        QString("%1/%2/%3")
            .arg(static_cast<unsigned>(ymd.day()), 2, 10, QChar('0'))
            .arg(static_cast<unsigned>(ymd.month()), 2, 10, QChar('0'))
            .arg(static_cast<int>(ymd.year())));
    QVERIFY(window->press(WINGENERA_CTACTE::Generate));
    QVERIFY(questions_->told.empty());
    const auto made = accounts();
    QCOMPARE(made.size(), std::size_t(2));
    QCOMPARE(made[1].TIPO.str(), std::string("VENTAS"));
    // The sale's own date starts its 30 days, so it falls due 27 days from today.
    QCOMPARE(made[1].FCHVEN, from + 30);
}

// The annulled sale has 50 paid of 300, and its account must outlast the generation along with the
// payment line. Two accounts are expected at the end, this one and the purchase's, as movement 2
// lies outside the range. The purchases' window reports it although the document is a sale.
void GenerationWindowsTest::anAnnulledDocumentWhosePaymentsKeepItsAccountIsNamedBeforeClosing()
{
    addMovement(3, today(), today(), codes::Venta, "SI");
    addRecord<CCtaCte>([](CCtaCte& a) { a.TIPO = "VENTAS", a.NROMOV = 3, a.DEUDA = 300, a.PAGOS = 50, a.SALDO = 250; });
    addRecord<DCtaCte>([](DCtaCte& d) { d.NROMOV = 3, d.MONCOD = "MN", d.PAGO = d.AMORTIZA = 50; });
    auto* window = start("WINGENERA_CTACTE");
    QVERIFY(window);
    QVERIFY(window->press(WINGENERA_CTACTE::Generate));
    QCOMPARE(questions_->told.size(), std::size_t(1));
    // The space after the number keeps accounts such as 30 or 31 from matching.
    QVERIFY(questions_->told.front().text.find("CUENTA 3 ") != std::string::npos);
    QVERIFY(window->hasReturned());
    QCOMPARE(accounts().size(), std::size_t(2));
    QCOMPARE(all<DCtaCte>().size(), std::size_t(1));
}

void GenerationWindowsTest::salirGeneratesNothing()
{
    auto* window = start("WINGENERA_CTACTE");
    QVERIFY(window);
    QVERIFY(window->press(WINGENERA_CTACTE::Leave));
    QVERIFY(window->hasReturned());
    QVERIFY(accounts().empty());
}

void GenerationWindowsTest::aGenerationStoppedMidwayLeavesNoAccount_data()
{
    QTest::addColumn<bool>("stop");
    QTest::addColumn<int>("accountsLeft");
    QTest::newRow("stopped at the second purchase") << true << 0;
    // Movements 1, 3 and 4 are the purchases in range, hence three accounts; the sale, movement 2,
    // is too old to count.
    QTest::newRow("let run") << false << 3;
}

// Three credit purchases of today; stopped at the second, once the first one's account was written,
// the generation takes it back.
void GenerationWindowsTest::aGenerationStoppedMidwayLeavesNoAccount()
{
    QFETCH(bool, stop);
    QFETCH(int, accountsLeft);
    addMovement(3, today(), today(), codes::Compra, "NO");
    addMovement(4, today(), today(), codes::Compra, "NO");
    // Set up before the press because the checks follow it without waiting, so the generation has
    // to run and end inside that call. Movement 3 is the second purchase in number order.
    ProgressWatch watch(stop, QStringLiteral("CUENTA 3 "));
    auto* window = start("WINGENERA_CTACTE");
    QVERIFY(window);
    QVERIFY(window->press(WINGENERA_CTACTE::Generate));
    // Checked in both rows: the stop button has to be offered even when the generation is let run.
    QVERIFY(watch.stopButton);
    QCOMPARE(watch.stopped, stop);
    QCOMPARE(watch.title, QStringLiteral("GENERA CTAS CTES - COMPRAS"));
    QVERIFY(window->hasReturned());
    // A stop is reported with one message and a full run with none, but the window returns either
    // way.
    QCOMPARE(questions_->told.size(), std::size_t(stop ? 1 : 0));
    if (stop)
        QVERIFY(questions_->told.front().text.starts_with("PROCESO DETENIDO")); // a stop, not a failure
    QCOMPARE(accounts().size(), std::size_t(accountsLeft));
}

} // namespace vlm::test

// The moc file is included below because the Q_OBJECT class is declared in this source file and
// not in a header; without it the class's meta-object code would be absent at link time.
VELMOR_QT_TEST_MAIN(tst_generation_windows, vlm::test::GenerationWindowsTest)
#include "generation_windows_test.moc"
