// Qt's headers come first: moc cannot read <compare> unless Qt has read it before.
// clang-format off
#include <QApplication>
#include <QLineEdit>
#include <QTest>
// clang-format on

#include "dictionary/globals.h"
#include "dictionary/records/kardex.h"
#include "dictionary/records/linea.h"
#include "shell/support/procedure_call.h"
#include "shell/support/query/query_window.h"
#include "shell/support/tests/qt_test_program.h"
#include "shell/support/tests/question_recorder.h"
#include "shell/support/tests/window_test_bench.h"

namespace vlm::test {

// A query of one product line over a range: the smallest window of the kind, printing the line it was
// run for into the Kardex work file.
class LineQuery final : public QueryWindow {
    Q_OBJECT
public:
    enum Control { PickLine = FirstControlName, LineEntry, LineName, FromCalendar, From, ToCalendar, To, Print, Leave };

    LineQuery()
        : QueryWindow("LINEQUERY", layout())
    {
        useFile(lines);
        bindings().addLocal("LD_LINCOD", LD_LINCOD);
        bindings().addLocal("LD_LINNOM", LD_LINNOM);
        bindings().addLocal("LD_DESDE", LD_DESDE);
        bindings().addLocal("LD_HASTA", LD_HASTA);
        // The globals get these values when the query is run, not while the user types: after
        // "ABA" is typed over "BEB", the run test still finds "BEB" in Gd_Linea, and finds "ABA"
        // once Print has been pressed.
        handBack(LD_LINCOD, Gd_Linea);
        handBack(LD_DESDE, Gd_Fecha_Desde);
        handBack(LD_HASTA, Gd_Fecha_Hasta);
        lookUp(PickLine,
            CodeEntry<Linea, String<3>> { lines, "Linea01", &Linea::LINCOD, "BROWSELINEA", LineEntry, LineName },
            LD_LINCOD, LD_LINNOM, [](const Linea& found) { return found.LINNOM; });
        whenPressed(Print, [this] { print(); });
        whenPressed(Leave, [this] { procedureReturn(); });
    }

    File<Linea> lines;
    String<3> LD_LINCOD;
    String<40> LD_LINNOM;
    Long LD_DESDE = 0;
    Long LD_HASTA = 0;

protected:
    // The line comes from the global that an earlier window left behind. The dates are fixed, 1 to
    // 20 March 2024, so what the tests expect does not depend on the day they run.
    void setUp() override
    {
        LD_LINCOD = Gd_Linea;
        LD_DESDE = firstOfMonth(toStdDate(2024, 3, 20));
        LD_HASTA = toStdDate(2024, 3, 20);
    }

private:
    static WindowLayout layout()
    {
        std::vector<ControlDecl> controls
            = codeControls("LINEA :", "LD_LINCOD", "@s3", "LD_LINNOM", "@s40", PickLine, LineEntry, LineName);
        for (ControlDecl& date : dateRange("LD_DESDE", "LD_HASTA", FromCalendar, From, ToCalendar, To))
            controls.push_back(std::move(date));
        controls.push_back(button("IMPRIMIR").named(Print).asDefault());
        controls.push_back(button("SALIR").named(Leave).asCancel());
        return { .kind = WindowKind::Child, .title = "LINEAS", .controls = std::move(controls) };
    }

    void print()
    {
        // No row is built or written unless startRun() agrees. With 45/13/2024 typed as the last
        // date, the test below finds no report called, Gd_Fecha_Hasta still 0 and Kardex empty.
        if (!startRun())
            return;
        File<Kardex> work;
        Kardex row;
        // The row carries the line and the first date as the window took them, so a test that
        // reads Kardex while the report is being called can tell which values the run used.
        row.LINCOD = LD_LINCOD;
        row.FECHA = LD_DESDE;
        // The row writer borrows `work` and `row` from this function by reference, so it must not
        // be called after print() has returned.
        printFromWorkFiles(
            { &work }, [&](WorkFileRun& run) { return writeWorkRows(run, work, std::vector { row }); }, "REPLINEAS", {},
            "LINEAS");
    }
};

// Drives a LineQuery by typing, keys and button presses over two lines, ABA and BEB. `answer_`
// decides what a called procedure gives back, `calls_` lists the names called, in order, and
// `questions_` keeps the notices told. Qt Test runs init() and cleanup() around each data row, so
// rows do not share a window.
class QueryWindowTest : public QObject, public WindowTestBench {
    Q_OBJECT

private slots:
    void init()
    {
        openBench();
        questions_ = std::make_unique<QuestionRecorder>();
        // Globals outlive a test, and setUp() copies this one into the entry, so a line left over
        // here would be the starting code of the next window.
        Gd_Linea = "";
        addRecord<Linea>([](Linea& l) { l.LINCOD = "ABA", l.LINNOM = "ABARROTES Y AÑEJOS"; });
        addRecord<Linea>([](Linea& l) { l.LINCOD = "BEB", l.LINNOM = "BEBIDAS"; });
        recordCalls();
    }
    void cleanup()
    {
        // Destroying the recorder uninstalls it as the question presenter. It has to be gone
        // before init() makes the next one: assigning over a live recorder would install the new
        // one first and then, as the old one is destroyed, leave no presenter at all.
        questions_.reset();
        Gd_Linea = "";
        closeBench();
    }

    void aTypedCodeShowsItsNameOrOpensThePickList_data();
    void aTypedCodeShowsItsNameOrOpensThePickList();
    void aCodeLeftByKeysIsJudgedGoingOnNeverGoingBack_data();
    void aCodeLeftByKeysIsJudgedGoingOnNeverGoingBack();
    void escapeClosesWithoutJudgingWhatWasTyped();
    void aRunLeavesItsParametersForLaterWindowsAndPrintsItsRows();
    void aDateThatCannotBeReadStopsTheRunBeforeAnything();
    void aWorkFileInUseIsToldAndNothingIsWritten();

private:
    // Hands the window over to startProcedure and keeps only a plain pointer, taken before the
    // move because `owned` is empty afterwards. The result is null when the window did not start,
    // so callers check it before use.
    LineQuery* start()
    {
        auto owned = std::make_unique<LineQuery>();
        LineQuery* window = owned.get();
        return startProcedure(std::move(owned), frame_.get()) ? window : nullptr;
    }
    static QString shown(LineQuery* window, int control)
    {
        // Trimmed, so that blanks padding a field do not count in comparisons.
        return window->control<QLineEdit>(control)->text().trimmed();
    }

    std::unique_ptr<QuestionRecorder> questions_;
};

void QueryWindowTest::aTypedCodeShowsItsNameOrOpensThePickList_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("picked"); // what the pick list answers; empty: cancelled
    QTest::addColumn<QStringList>("calls");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("name");
    // Expected only where the pick list was cancelled: the code still names nothing, so the user
    // is brought back to it.
    QTest::addColumn<bool>("focusBack");
    QTest::newRow("blank means all, no lookup") << ""
                                                << "" << QStringList {} << ""
                                                << "" << false;
    QTest::newRow("a known code") << "BEB"
                                  << "" << QStringList {} << "BEB"
                                  << "BEBIDAS" << false;
    // The lookup ignores case but the entry is not rewritten: "aba" finds the name of ABA and
    // stays "aba".
    QTest::newRow("any case of a known code") << "aba"
                                              << "" << QStringList {} << "aba"
                                              << "ABARROTES Y AÑEJOS" << false;
    QTest::newRow("unknown, pick cancelled") << "ZZZ"
                                             << "" << QStringList { "BROWSELINEA" } << "ZZZ"
                                             << "" << true;
    QTest::newRow("unknown, picked") << "ZZZ"
                                     << "ABA" << QStringList { "BROWSELINEA" } << "ABA"
                                     << "ABARROTES Y AÑEJOS" << false;
}

// A name shown for an earlier code never stays beside one that names nothing.
void QueryWindowTest::aTypedCodeShowsItsNameOrOpensThePickList()
{
    QFETCH(QString, typed);
    QFETCH(QString, picked);
    QFETCH(QStringList, calls);
    LineQuery* window = start();
    QVERIFY(window);
    // Puts a name on the window first, so that an empty name after "ZZZ" or a blank shows that the
    // old one was cleared, not that none was ever shown.
    type(window, LineQuery::LineEntry, "BEB");
    QCOMPARE(shown(window, LineQuery::LineName), QString("BEBIDAS"));
    answer_ = [picked](std::string_view, const CallRequest&) -> std::optional<CallAnswer> {
        if (picked.isEmpty())
            return CallAnswer {};
        Linea chosen;
        // Only the code is filled in, so the name expected in the picked row, ABARROTES Y AÑEJOS,
        // has to come from the window's own reading of the line, not from the answer.
        chosen.LINCOD = picked.toStdString();
        return CallAnswer { Response::Completed, chosen };
    };
    // Forgets what starting the window and typing "BEB" may have called, so the comparison below
    // covers the typed code alone.
    calls_.clear();
    // The user has moved on to the dates when the code is taken.
    window->control(LineQuery::From)->setFocus();

    type(window, LineQuery::LineEntry, typed);

    QStringList called;
    for (const std::string& name : calls_)
        called << QString::fromStdString(name);
    QCOMPARE(called, calls);
    QTEST(QString::fromUtf8(window->LD_LINCOD.view().data(), int(window->LD_LINCOD.view().size())), "code");
    QTEST(shown(window, LineQuery::LineName), "name");
    // The focus was moved to the first date beforehand. The rows expecting false show that typing
    // alone does not bring it back, so true means the window returned it.
    QTEST(QApplication::focusWidget() == window->control(LineQuery::LineEntry), "focusBack");
}

void QueryWindowTest::aCodeLeftByKeysIsJudgedGoingOnNeverGoingBack_data()
{
    QTest::addColumn<bool>("back"); // Shift+Tab; else Tab
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("calls");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("stays"); // the focus stays on the code
    QTest::newRow("Tab past an unknown code: its pick list, cancelled, keeps the code and the clerk")
        << false << "ZZZ" << QStringList { "BROWSELINEA" } << "" << true;
    QTest::newRow("Shift+Tab past an unknown code: no pick list, the stop before")
        << true << "ZZZ" << QStringList {} << "" << false;
    QTest::newRow("Shift+Tab past a known code: its name shows")
        << true << "beb" << QStringList {} << "BEBIDAS" << false;
    QTest::newRow("Shift+Tab past a blank code") << true << "" << QStringList {} << "" << false;
}

void QueryWindowTest::aCodeLeftByKeysIsJudgedGoingOnNeverGoingBack()
{
    QFETCH(bool, back);
    QFETCH(QString, typed);
    QFETCH(QStringList, calls);
    LineQuery* window = start();
    QVERIFY(window);
    auto* code = window->control<QLineEdit>(LineQuery::LineEntry);
    code->setFocus();
    QCOMPARE(QApplication::focusWidget(), code);
    code->setText(typed);

    // The key goes to the entry itself, because what is tested is the direction in which the user
    // leaves: Tab has the code judged at once, Shift+Tab puts off the pick list.
    QTest::keyClick(code, Qt::Key_Tab, back ? Qt::ShiftModifier : Qt::NoModifier);

    QStringList called;
    for (const std::string& name : calls_)
        called << QString::fromStdString(name);
    QCOMPARE(called, calls);
    QCOMPARE(window->LD_LINCOD.str(), typed.toStdString()); // taken as typed either way
    QTEST(shown(window, LineQuery::LineName), "name");
    QTEST(QApplication::focusWidget() == code, "stays");
    if (back) {
        QWidget* reached = QApplication::focusWidget(); // the stop before, whichever the frame has there
        QVERIFY(reached && reached != code && window->isAncestorOf(reached));
        // Judged when the run takes it.
        QVERIFY(window->press(LineQuery::Print));
        // Going back only postponed the question: with "ZZZ" the run opens the pick list first,
        // while "beb" or a blank goes straight to the report. `calls_` needs no clearing, since
        // the comparison above expects it empty in each row that goes back, so front() is the
        // first call Print made.
        QCOMPARE(calls_.front(), typed == "ZZZ" ? std::string("BROWSELINEA") : std::string("REPLINEAS"));
    }
}

// Escape with a code typed that names nothing: the window closes, no pick list opens and nothing reads
// the files it let go of.
void QueryWindowTest::escapeClosesWithoutJudgingWhatWasTyped()
{
    LineQuery* window = start();
    QVERIFY(window);
    auto* code = window->control<QLineEdit>(LineQuery::LineEntry);
    code->setFocus();
    code->setText("ZZZ");
    QTest::keyClick(code, Qt::Key_Escape);
    QVERIFY(window->hasReturned());
    QVERIFY(calls_.empty());
    QVERIFY(warnings_->shown.empty());
    QVERIFY(questions_->told.empty());
    QCOMPARE(Gd_Linea.str(), std::string()); // closing hands nothing on either
}

void QueryWindowTest::aRunLeavesItsParametersForLaterWindowsAndPrintsItsRows()
{
    std::vector<Kardex> listed;
    // Copies the Kardex rows at the moment the report is called, which is when a report would read
    // them. The test claims nothing about what the work file holds afterwards.
    answer_ = [&](std::string_view, const CallRequest&) -> std::optional<CallAnswer> {
        listed = all<Kardex>();
        return CallAnswer { Response::Completed, {} };
    };
    Gd_Linea = "BEB";
    LineQuery* window = start();
    QVERIFY(window);
    QCOMPARE(shown(window, LineQuery::LineEntry), QString("BEB"));
    type(window, LineQuery::LineEntry, "ABA");
    // Typed but not yet left: the run takes it as it stands.
    window->control<QLineEdit>(LineQuery::From)->setText("05/03/2024");
    QCOMPARE(Gd_Linea.str(), std::string("BEB"));

    QVERIFY(window->press(LineQuery::Print));

    QCOMPARE(calls_, std::vector<std::string> { "REPLINEAS" });
    QCOMPARE(listed.size(), std::size_t(1));
    QCOMPARE(listed[0].LINCOD.str(), std::string("ABA"));
    QCOMPARE(listed[0].FECHA, toStdDate(2024, 3, 5));
    QCOMPARE(Gd_Linea.str(), std::string("ABA"));
    QCOMPARE(Gd_Fecha_Desde, toStdDate(2024, 3, 5));
    // The last date was never touched, yet it is handed on too, with the value setUp() gave it.
    QCOMPARE(Gd_Fecha_Hasta, toStdDate(2024, 3, 20));
    QVERIFY(!window->hasReturned());
    QVERIFY(questions_->told.empty());
}

void QueryWindowTest::aDateThatCannotBeReadStopsTheRunBeforeAnything()
{
    // init() and cleanup() clear only the line. A date set here gives the check below a known
    // value to find unchanged, whichever test ran before.
    Gd_Fecha_Hasta = 0;
    LineQuery* window = start();
    QVERIFY(window);
    window->control<QLineEdit>(LineQuery::To)->setText("45/13/2024");
    calls_.clear();
    QVERIFY(window->press(LineQuery::Print));
    QVERIFY(calls_.empty());
    QCOMPARE(Gd_Fecha_Hasta, 0);
    QVERIFY(all<Kardex>().empty());
    QVERIFY(!window->hasReturned());
}

// Another window's run holds the work file: this run says so, names the file, and leaves that run's rows.
void QueryWindowTest::aWorkFileInUseIsToldAndNothingIsWritten()
{
    File<Kardex> held;
    // Declared after `held`, whose address it is given, so it is destroyed first. Both live to the
    // end of the test, which keeps the file taken while Print is pressed.
    WorkFileRun other({ &held });
    QVERIFY(other.start());
    // A mark to know this row by: print() never sets NROMOV, so a single row with 77 at the end
    // means the refused run neither added a row nor replaced this one.
    held.rec.NROMOV = 77;
    QVERIFY(held.add());
    QVERIFY(other.flush());
    LineQuery* window = start();
    QVERIFY(window);
    calls_.clear();

    QVERIFY(window->press(LineQuery::Print));

    QVERIFY(calls_.empty());
    QCOMPARE(questions_->told.size(), std::size_t(1));
    QCOMPARE(questions_->told[0].caption, std::string("LINEAS"));
    QVERIFY(questions_->told[0].text.find("Kardex") != std::string::npos);
    QVERIFY(!window->hasReturned());
    const auto rows = all<Kardex>();
    QCOMPARE(rows.size(), std::size_t(1));
    QCOMPARE(rows[0].NROMOV, 77);
}

} // namespace vlm::test

// Registers the class with the runner, whose main starts it when the first argument is
// tst_query_window.
VELMOR_QT_TEST_MAIN(tst_query_window, vlm::test::QueryWindowTest)
#include "query_window_test.moc"
