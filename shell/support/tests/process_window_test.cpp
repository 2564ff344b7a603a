// Qt's headers come first: moc cannot read <compare> unless Qt has read it before.
// clang-format off
#include <QApplication>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QPointer>
#include <QTest>

#include "dictionary/engine/file_use.h"
#include "shell/support/process/process_window.h"
#include "shell/support/tests/qt_test_program.h"
#include "shell/support/tests/question_recorder.h"
#include "shell/support/tests/window_test_bench.h"

#include <memory>
// clang-format on

namespace vlm::test {

// A pass over the notes: each takes the typed code as its amount and the typed day as its day.
class SampleProcess final : public ProcessWindow {
public:
    // The numbers follow the order of the controls in layout(), starting at 1 and counting prompts
    // and the calendar button too. Adding or moving a control there means changing this list in
    // step, or the tests will work the wrong one.
    enum Control { Progress = 1, CodePrompt, Code, DayPrompt, Day, DayCalendar, Run, Cancel };

    SampleProcess()
        : ProcessWindow("PROCESAR_NOTAS", layout())
    {
        setRights("Procesar_Notas", "Access");
        useFile(notes);
        bindings().addLocal("LD_CODE", LD_CODE);
        bindings().addLocal("LD_DAY", LD_DAY);
        // The questions are asked in the order they are added, and a no to either one ends the
        // window before the pass.
        askFirst({ "VERIFIQUE", "ESTA SEGURO ? ||" });
        askFirst({ "VERIFIQUE", "SE PROCEDE ? ||" });
    }

    static WindowLayout layout()
    {
        return { .kind = WindowKind::Child,
            .title = "PROCESAR NOTAS",
            .controls = {
                progressLine(),
                prompt("CODIGO :"),
                entry("LD_CODE", "@p######p"),
                prompt("DIA :"),
                entry("LD_DAY", "@d06b"),
                calendarButton("LD_DAY"),
                button("PROCESAR").asDefault(),
                button("CANCELAR").asCancel(),
            } };
    }

    File<Note> notes;
    Long LD_CODE = 0;
    Long LD_DAY = 0;
    std::vector<std::string> leaveUndone;
    int passes = 0;
    bool waitedDuringPass = false;

protected:
    // Gives the parameters their starting values, so the entries open with code 0 and today's
    // date.
    void setUp() override
    {
        LD_CODE = 0;
        LD_DAY = today();
    }

    // The pass reads the bound locals, which by now hold the typed values, and returns the lines
    // describing work it could not do; an empty list means there is nothing to tell the user.
    std::vector<std::string> runPass() override
    {
        ++passes;
        const QCursor* cursor = QApplication::overrideCursor();
        // The cursor is looked at during the pass because the window puts it back afterwards; the
        // test checks both moments.
        waitedDuringPass = cursor && cursor->shape() == Qt::WaitCursor;
        // Positions before the first note, so that next() visits them all and each is written back
        // before moving on.
        notes.set();
        while (notes.next()) {
            notes.rec.AMOUNT = LD_CODE;
            notes.rec.DAY = Date { LD_DAY };
            notes.put();
            showProgress("NOTA " + std::to_string(notes.rec.CODE) + " " + notes.rec.NAME.str());
        }
        return leaveUndone;
    }
};

class ProcessWindowTest : public QObject, public WindowTestBench {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void answeringNoToAnyQuestionLeavesWithoutThePass_data();
    void answeringNoToAnyQuestionLeavesWithoutThePass();
    void theOkButtonTakesTheTypedParametersRunsThePassAndCloses();
    void aParameterThePictureCannotReadKeepsTheWindowOpenAndAsksNothing();
    void aPassThatLeftWorkUndoneSaysWhatBeforeClosing();
    void cancelClosesWithoutAskingOrWorking();
    void withoutAccessTheWindowDoesNotOpen();

private:
    SampleProcess* start() { return startBrowse<SampleProcess>(); }
    void addNotes();
    std::vector<double> amounts();

    std::unique_ptr<QuestionRecorder> questions_;
};

void ProcessWindowTest::init()
{
    // The bench comes first because the notes are stored in the folder it opens, and the right
    // must be granted before a test starts the window.
    openBench();
    rights_->masks["Procesar_Notas"] = 1;
    questions_ = std::make_unique<QuestionRecorder>();
    addNotes();
}

void ProcessWindowTest::cleanup()
{
    // The window may still be open if a test stopped early, so the bench closes while the question
    // recorder can still answer it.
    closeBench();
    questions_.reset();
}

void ProcessWindowTest::addNotes()
{
    File<Note> notes;
    QVERIFY(notes.open());
    for (Long code : { 1, 2, 3 }) {
        notes.clear();
        notes.rec.CODE = code;
        notes.rec.NAME = "N" + std::to_string(code);
        notes.rec.AMOUNT = 5;
        QVERIFY(notes.add());
    }
}

std::vector<double> ProcessWindowTest::amounts()
{
    std::vector<double> out;
    for (const Note& note : all<Note>())
        out.push_back(note.AMOUNT);
    return out;
}

void ProcessWindowTest::answeringNoToAnyQuestionLeavesWithoutThePass_data()
{
    QTest::addColumn<int>("yesBeforeNo");
    QTest::newRow("no to the first") << 0;
    QTest::newRow("no to the second") << 1;
}

void ProcessWindowTest::answeringNoToAnyQuestionLeavesWithoutThePass()
{
    QFETCH(int, yesBeforeNo);
    // One answer is queued for each question expected: the second row queues yes, then no. The
    // number asked must be one more than the yes answers, which shows that nothing is asked after
    // a no.
    for (int i = 0; i < yesBeforeNo; ++i)
        questions_->answers.push_back(true);
    questions_->answers.push_back(false);

    SampleProcess* window = start();
    QVERIFY(window);
    window->control<QLineEdit>(SampleProcess::Code)->setText("77");
    QVERIFY(window->press(SampleProcess::Run));

    QCOMPARE(static_cast<int>(questions_->asked.size()), yesBeforeNo + 1);
    QCOMPARE(questions_->asked.front().text, std::string("ESTA SEGURO ? ||"));
    QCOMPARE(window->passes, 0);
    QVERIFY(window->hasReturned());
    // The window answers cancelled here, and it does the same after a pass that ran, so the
    // response cannot tell the two apart; the pass count and the amounts do.
    QCOMPARE(window->answer().response, Response::Cancelled);
    QCOMPARE(useCount(Note_file), 0);
    QCOMPARE(amounts(), (std::vector<double> { 5, 5, 5 }));
}

void ProcessWindowTest::theOkButtonTakesTheTypedParametersRunsThePassAndCloses()
{
    questions_->answers = { true, true };
    SampleProcess* window = start();
    QVERIFY(window);
    QCOMPARE(window->LD_DAY, static_cast<Long>(today()));
    // The entry shows its value through its picture, so a code of 0 appears as six zeros.
    QCOMPARE(window->control<QLineEdit>(SampleProcess::Code)->text(), QStringLiteral("000000"));
    QVERIFY(window->control(SampleProcess::Progress)->focusPolicy() == Qt::NoFocus);

    // Pressed by its key while the typed texts are still in their entries.
    window->control<QLineEdit>(SampleProcess::Code)->setText("12");
    window->control<QLineEdit>(SampleProcess::Day)->setText("05/03/2024");
    // Becomes null by itself when the window is destroyed, so the last check can prove the host
    // was deleted and not merely hidden.
    QPointer<QWidget> host = window->hostWindow();
    QVERIFY(window->press(SampleProcess::Run));

    QCOMPARE(window->passes, 1);
    QVERIFY(window->waitedDuringPass);
    QVERIFY(!QApplication::overrideCursor());
    QCOMPARE(window->LD_CODE, 12);
    QCOMPARE(amounts(), (std::vector<double> { 12, 12, 12 }));
    // The progress line keeps the text of the last note handled, which also shows that the pass
    // reached the third one.
    QCOMPARE(window->progressText(), std::string("NOTA 3 N3"));
    QVERIFY(questions_->told.empty());
    QVERIFY(window->hasReturned());
    QCOMPARE(window->answer().response, Response::Cancelled);
    QCOMPARE(useCount(Note_file), 0);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!host);
}

void ProcessWindowTest::aParameterThePictureCannotReadKeepsTheWindowOpenAndAsksNothing()
{
    questions_->answers = { true, true };
    SampleProcess* window = start();
    QVERIFY(window);
    // February has no day 31, so the entry cannot be turned into a date. The window must stay
    // open, leave LD_DAY at today and stop before the first question, although two yes answers are
    // ready.
    window->control<QLineEdit>(SampleProcess::Day)->setText("31/02/2024");
    QVERIFY(window->press(SampleProcess::Run));

    QVERIFY(questions_->asked.empty());
    QCOMPARE(window->passes, 0);
    QVERIFY(!window->hasReturned());
    QCOMPARE(window->LD_DAY, static_cast<Long>(today()));
    // The window is still open at this point, so the test closes it itself.
    window->procedureReturn();
}

void ProcessWindowTest::aPassThatLeftWorkUndoneSaysWhatBeforeClosing()
{
    questions_->answers = { true, true };
    SampleProcess* window = start();
    QVERIFY(window);
    for (int i = 1; i <= 20; ++i)
        window->leaveUndone.push_back("MOVIMIENTO " + std::to_string(i) + ": NO SE BORRO");
    QVERIFY(window->press(SampleProcess::Run));

    QCOMPARE(questions_->told.size(), std::size_t { 1 });
    const ProcessNotice& notice = questions_->told.front();
    QCOMPARE(notice.caption, std::string("PROCESAR NOTAS"));
    QVERIFY(notice.text.find("MOVIMIENTO 1: NO SE BORRO") != std::string::npos);
    QVERIFY(notice.text.find("MOVIMIENTO 15: NO SE BORRO") != std::string::npos);
    QVERIFY(notice.text.find("MOVIMIENTO 16:") == std::string::npos);
    QVERIFY(notice.text.find("5 más") != std::string::npos);
    QVERIFY(window->hasReturned());
}

void ProcessWindowTest::cancelClosesWithoutAskingOrWorking()
{
    SampleProcess* window = start();
    QVERIFY(window);
    QVERIFY(window->press(SampleProcess::Cancel));
    QVERIFY(window->hasReturned());
    QVERIFY(questions_->asked.empty());
    QCOMPARE(window->passes, 0);
    QCOMPARE(window->answer().response, Response::Cancelled);
}

void ProcessWindowTest::withoutAccessTheWindowDoesNotOpen()
{
    // With no mask for the procedure, Access is missing: the start gives null, one refusal is
    // recorded, no child window appears and the notes keep their amounts.
    rights_->masks.clear();
    QVERIFY(!start());
    QCOMPARE(rights_->refusals, 1);
    QVERIFY(qobject_cast<QMdiArea*>(frame_->centralWidget())->subWindowList().isEmpty());
    QCOMPARE(amounts(), (std::vector<double> { 5, 5, 5 }));
}

} // namespace vlm::test

VELMOR_QT_TEST_MAIN(tst_process_window, vlm::test::ProcessWindowTest)
#include "process_window_test.moc"
