// Qt's headers come first: moc cannot read <compare> unless Qt has read it before.
#include <QApplication>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>

#include "dictionary/engine/file_use.h"
#include "shell/support/form_positions.h"
#include "shell/support/procedure_call.h"
#include "shell/support/procedure_registry.h"
#include "shell/support/tests/qt_test_program.h"
#include "shell/support/tests/sample_procedures.h"

#include <memory>

namespace vlm::test {

// A list that meets a read error as it first fills and closes at once, as lists do.
class FailingList final : public Procedure {
public:
    FailingList()
        : Procedure("BROWSEFALLA", { .title = "Falla", .controls = { list("NOT:CODE", {}) } })
    {
        // Registering the file makes the window count as one of its users, so the closing test can
        // check that the count falls back to 0 even though the window never stays open.
        useFile(notes);
    }
    File<Note> notes;

protected:
    // Returns while the window is still being opened, before any modal loop or child window has
    // settled; callers must cope with a procedure that is over by the time opening finishes.
    void initializeWindow() override { procedureReturn(); }
};

// Each test gets a fresh folder, rights, recorders and main window from init. Started procedures
// become children of the MDI area, while called ones run modally and are worked by the callback
// given to driveModalCalls. Tests that expect a modal window replace that callback; the others can
// check unexpectedCalls_ to prove none appeared.
class ProcedureFrameTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void aProcedureWithoutAccessOpensNothingAndAnswersCancelled();
    void aGuardedButtonWithoutItsRightIsDisabledAndItsKeysAndMenuDoNothing();
    void rightsAreReadAgainWhenTheWindowIsActivated();
    void switchingChildWindowsReadsTheRightsOfTheOneComingForward();
    void aRightDoesNotEnableWhatTheWindowItselfDisabled();
    void ctrlF8RegistersTheRightList();
    void startedProceduresAreIndependentChildWindowsOfTheFrame();
    void theFilesCloseWhenTheLastProcedureUsingThemLeaves();
    void aFormThatKeepsItsPlaceReopensWhereItWasLeft();
    void otherFormsOpenOverTheirCallerEachTime();
    void aCalledProcedureAnswersWithTheRecordItCompleted();
    void aCalledProcedureThatIsClosedAnswersCancelled();
    void enterPressesTheFocusedButtonOrElseTheDefaultOne_data();
    void enterPressesTheFocusedButtonOrElseTheDefaultOne();
    void aCallerGetsItsAnswerAndRefreshesWithItsOwnRequestBack();
    void anUnknownProcedureIsWarnedAboutAndAnswersCancelled();
    void aWindowThatClosesAsItOpensEndsCleanly();
    void theRegistryStartsAndCallsByName();

private:
    SampleBrowse* startBrowse();
    QMdiSubWindow* childOf(Procedure* procedure) const;
    void activateFrameAgain();

    std::unique_ptr<InstallFolder> folder_;
    std::unique_ptr<FakeRights> rights_;
    std::unique_ptr<WarningRecorder> warnings_;
    std::unique_ptr<EndRecorder> end_;
    std::unique_ptr<QMainWindow> frame_;
    QMdiArea* area_ = nullptr;
    int unexpectedCalls_ = 0;
};

void ProcedureFrameTest::init()
{
    folder_ = std::make_unique<InstallFolder>();
    rights_ = std::make_unique<FakeRights>();
    warnings_ = std::make_unique<WarningRecorder>();
    end_ = std::make_unique<EndRecorder>();
    // The remembered positions live in a single shared instance, so a form moved by an earlier
    // test would otherwise open at that place here.
    FormPositions::instance().forgetAll();
    frame_ = std::make_unique<QMainWindow>();
    area_ = new QMdiArea;
    frame_->setCentralWidget(area_);
    frame_->resize(900, 700);
    frame_->show();
    QApplication::setActiveWindow(frame_.get());
    // A test that does not work a called window itself sees it cancelled at once, never waited for.
    unexpectedCalls_ = 0;
    driveModalCalls([this](Procedure& procedure) {
        ++unexpectedCalls_;
        procedure.abandon();
    });
}

void ProcedureFrameTest::cleanup()
{
    // The callbacks go first because they can hold references to locals of the finished test. The
    // frame then goes with its child windows, and the posted deletions are run while the rights,
    // recorders and folder still exist, since closing procedures may use them. The folder goes
    // last, after the files in it are closed.
    interceptCalls({});
    driveModalCalls({});
    frame_.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    end_.reset();
    warnings_.reset();
    rights_.reset();
    folder_.reset();
}

SampleBrowse* ProcedureFrameTest::startBrowse()
{
    auto browse = std::make_unique<SampleBrowse>();
    // The raw pointer is taken before ownership moves into startProcedure. It is returned only
    // when the start succeeds, and it stays usable only while the window is open.
    SampleBrowse* started = browse.get();
    return startProcedure(std::move(browse), frame_.get()) ? started : nullptr;
}

QMdiSubWindow* ProcedureFrameTest::childOf(Procedure* procedure) const
{
    // Gives null when the host is not an MDI child, which is how tests tell a started procedure
    // from a called one.
    return qobject_cast<QMdiSubWindow*>(procedure->hostWindow());
}

// The user works in another window and comes back to the frame.
void ProcedureFrameTest::activateFrameAgain()
{
    QWidget elsewhere;
    elsewhere.show();
    QApplication::setActiveWindow(&elsewhere);
    QApplication::setActiveWindow(frame_.get());
}

void ProcedureFrameTest::aProcedureWithoutAccessOpensNothingAndAnswersCancelled()
{
    // The bits follow the order of the names in the right list: Access 1, Agregar 2, Cambiar 4,
    // Eliminar 8. This mask of 14 grants every action but lacks bit 1, and without it the window
    // must not open.
    rights_->masks["BrowseNote"] = 2 | 4 | 8; // everything but Access
    const auto windowsBefore = QApplication::topLevelWidgets().size();

    const CallAnswer called = callProcedure(std::make_unique<SampleBrowse>(), { Request::Select, {} }, frame_.get());
    QCOMPARE(called.response, Response::Cancelled);
    QVERIFY(!startBrowse());

    // One refusal comes from the call and one from the start. The modal callback never ran, so the
    // called window was turned away before being shown rather than opened and then cancelled.
    QCOMPARE(rights_->refusals, 2);
    QCOMPARE(unexpectedCalls_, 0);
    QCOMPARE(useCount(Note_file), 0);
    QVERIFY2(!folder_->holdsAStore(), "no file was opened or created");
    QVERIFY(area_->subWindowList().isEmpty());
    QCOMPARE(QApplication::topLevelWidgets().size(), windowsBefore);
}

void ProcedureFrameTest::aGuardedButtonWithoutItsRightIsDisabledAndItsKeysAndMenuDoNothing()
{
    rights_->masks["BrowseNote"] = 1 | 4; // Access and Cambiar
    SampleBrowse* browse = startBrowse();
    QVERIFY(browse);
    QVERIFY(!browse->control(SampleBrowse::Insert)->isEnabled());
    QVERIFY(browse->control(SampleBrowse::Change)->isEnabled());
    QVERIFY(!browse->control(SampleBrowse::Delete)->isEnabled());
    QVERIFY(browse->control(SampleBrowse::Close)->isEnabled());
    QVERIFY(!browse->insertItem->isEnabled());

    // The same missing right is tried by key, by menu item and by a direct press, since each is a
    // separate way to reach the action. Disabling only the button would leave the others working.
    QWidget* list = browse->control(SampleBrowse::List);
    list->setFocus();
    QTest::keyClick(list, Qt::Key_Insert);
    QTest::keyClick(list, Qt::Key_Delete);
    browse->insertItem->trigger();
    browse->deleteItem->trigger();
    QVERIFY(!browse->press(SampleBrowse::Insert));
    QCOMPARE(browse->inserts, 0);
    QCOMPARE(browse->deletes, 0);

    // Changing a record calls another procedure. Answering that call here with an empty answer
    // keeps a form from opening, so the test sees only whether the allowed button did its work.
    interceptCalls([](std::string_view, const CallRequest&) { return CallAnswer {}; });
    QVERIFY(browse->press(SampleBrowse::Change));
    QCOMPARE(browse->changes, 1);
}

void ProcedureFrameTest::rightsAreReadAgainWhenTheWindowIsActivated()
{
    rights_->masks["BrowseNote"] = 1;
    SampleBrowse* browse = startBrowse();
    QVERIFY(browse);
    QVERIFY(!browse->control(SampleBrowse::Insert)->isEnabled());

    rights_->masks["BrowseNote"] = 1 | 2; // a supervisor grants "Agregar" meanwhile
    // Granting the right changes nothing by itself: the window keeps the mask it last read until
    // it is activated.
    QVERIFY(!browse->control(SampleBrowse::Insert)->isEnabled());
    const int refreshesBefore = browse->refreshes;

    activateFrameAgain();
    QVERIFY(browse->control(SampleBrowse::Insert)->isEnabled());
    QVERIFY(browse->insertItem->isEnabled());
    QVERIFY(browse->refreshes > refreshesBefore);
    QWidget* list = browse->control(SampleBrowse::List);
    list->setFocus();
    QTest::keyClick(list, Qt::Key_Insert);
    QCOMPARE(browse->inserts, 1);

    rights_->masks["BrowseNote"] = 1; // and takes it back
    activateFrameAgain();
    QVERIFY(!browse->control(SampleBrowse::Insert)->isEnabled());
    // The list still has the focus from before, so the key reaches the same window; the count
    // staying at 1 shows that the withdrawn right now blocks it.
    QTest::keyClick(list, Qt::Key_Insert);
    QCOMPARE(browse->inserts, 1);
}

void ProcedureFrameTest::switchingChildWindowsReadsTheRightsOfTheOneComingForward()
{
    rights_->masks["BrowseNote"] = 1;
    SampleBrowse* first = startBrowse();
    SampleBrowse* second = startBrowse();
    QVERIFY(first && second);
    // The window started last is the active one, so it alone reads the new mask when the frame is
    // activated below.
    QCOMPARE(area_->activeSubWindow(), childOf(second));

    rights_->masks["BrowseNote"] = 1 | 2;
    activateFrameAgain();
    QVERIFY(second->control(SampleBrowse::Insert)->isEnabled());
    QVERIFY2(
        !first->control(SampleBrowse::Insert)->isEnabled(), "a window behind keeps its rights until it comes forward");

    area_->setActiveSubWindow(childOf(first));
    QVERIFY(first->control(SampleBrowse::Insert)->isEnabled());
}

void ProcedureFrameTest::aRightDoesNotEnableWhatTheWindowItselfDisabled()
{
    rights_->masks["BrowseNote"] = 1;
    SampleBrowse* browse = startBrowse();
    QVERIFY(browse);
    // A control is usable only when both the window and the rights allow it. Here the window's own
    // refusal comes first and the right is granted later; the reload of rights must not overwrite
    // that refusal, and enabling the control afterwards must bring back both button and menu item.
    browse->setControlEnabled(SampleBrowse::Delete, false); // say, an empty list has nothing to delete
    rights_->masks["BrowseNote"] = 1 | 8;
    activateFrameAgain();
    QVERIFY(!browse->control(SampleBrowse::Delete)->isEnabled());
    QVERIFY(!browse->deleteItem->isEnabled());

    browse->setControlEnabled(SampleBrowse::Delete, true);
    QVERIFY(browse->control(SampleBrowse::Delete)->isEnabled());
    QVERIFY(browse->deleteItem->isEnabled());
    browse->deleteItem->trigger();
    QCOMPARE(browse->deletes, 1);
}

void ProcedureFrameTest::ctrlF8RegistersTheRightList()
{
    rights_->masks["BrowseNote"] = 1;
    SampleBrowse* browse = startBrowse();
    QVERIFY(browse);
    QWidget* list = browse->control(SampleBrowse::List);
    list->setFocus();
    QTest::keyClick(list, Qt::Key_F8, Qt::ControlModifier);
    QCOMPARE(rights_->registered.size(), std::size_t { 1 });
    QCOMPARE(rights_->registered[0].first, std::string("BrowseNote"));
    // Four names use three bars between them, and 28 more make 31 separators, so the registered
    // list has 32 places, one for each bit of the mask.
    QCOMPARE(rights_->registered[0].second, "Access|Agregar|Cambiar|Eliminar" + std::string(28, '|'));
}

void ProcedureFrameTest::startedProceduresAreIndependentChildWindowsOfTheFrame()
{
    rights_->masks["BrowseNote"] = 1;
    SampleBrowse* first = startBrowse();
    SampleBrowse* second = startBrowse();
    QVERIFY(first && second);
    QCOMPARE(area_->subWindowList().size(), 2);
    QVERIFY(childOf(first) && childOf(second));
    QCOMPARE(childOf(first)->windowTitle(), QString("Notas"));
    QCOMPARE(childOf(first)->windowModality(), Qt::NonModal);

    first->press(SampleBrowse::Close);
    // The closed child is deleted through a posted event. Without running those events it could
    // still be in the list of subwindows and the count would be 2.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(area_->subWindowList().size(), 1);
    QVERIFY(!second->hasReturned());
}

void ProcedureFrameTest::theFilesCloseWhenTheLastProcedureUsingThemLeaves()
{
    rights_->masks["BrowseNote"] = 1;
    SampleBrowse* first = startBrowse();
    SampleBrowse* second = startBrowse();
    QVERIFY(first && second);
    // Both windows use the same file, so it counts two users. An exclusive open is refused while
    // the count is 2 and still at 1, and succeeds only when the second window has closed and the
    // count is 0.
    QCOMPARE(useCount(Note_file), 2);
    QVERIFY2(folder_->holdsAStore(), "the missing file was created on opening");
    File<Note> exclusive;
    QCOMPARE(exclusive.open(OpenMode::Exclusive).code, ErrorCode::AccessDenied);

    childOf(first)->close();
    QCOMPARE(useCount(Note_file), 1);
    QVERIFY(second->notes.isOpen());
    // The second window must still be able to read after the first one closes; an open flag alone
    // would not show that the shared file underneath is still working.
    QCOMPARE(second->notes.records(), std::int64_t { 0 });
    QCOMPARE(exclusive.open(OpenMode::Exclusive).code, ErrorCode::AccessDenied);

    childOf(second)->close();
    QCOMPARE(useCount(Note_file), 0);
    QVERIFY(exclusive.open(OpenMode::Exclusive));
}

void ProcedureFrameTest::aFormThatKeepsItsPlaceReopensWhereItWasLeft()
{
    QList<QPoint> openedAt;
    QList<QSize> openedWith;
    bool moveIt = true;
    // The callback runs for both calls and notes place and size before touching the form. Only the
    // first run moves and resizes it, so the second entry in each list shows what was kept.
    driveModalCalls([&](Procedure& form) {
        QWidget* dialog = form.hostWindow();
        openedAt << dialog->pos();
        openedWith << dialog->size();
        QVERIFY(dialog->isWindow() && dialog->windowModality() == Qt::ApplicationModal);
        if (moveIt) {
            dialog->move(140, 90);
            dialog->resize(dialog->size() + QSize(80, 40));
            // Lets the move and resize events reach the window before it closes, so the new place
            // can be noted.
            QCoreApplication::processEvents();
        }
        form.press(SampleForm::Cancel);
    });

    callProcedure(std::make_unique<SampleForm>("UPDATEBANCO"), {}, frame_.get());
    moveIt = false;
    callProcedure(std::make_unique<SampleForm>("UPDATEBANCO"), {}, frame_.get());

    QCOMPARE(openedAt.size(), 2);
    QCOMPARE(openedAt[1], QPoint(140, 90));
    // Only the place is remembered. The form was left 80 wider and 40 taller, yet it opens again
    // with its first size.
    QCOMPARE(openedWith[1], openedWith[0]);
}

void ProcedureFrameTest::otherFormsOpenOverTheirCallerEachTime()
{
    QList<QPoint> openedAt;
    driveModalCalls([&](Procedure& form) {
        openedAt << form.hostWindow()->pos();
        // This form is moved just like the one that keeps its place, but the second opening must
        // match the first opening and not the point 140, 90.
        form.hostWindow()->move(140, 90);
        QCoreApplication::processEvents();
        form.press(SampleForm::Cancel);
    });
    callProcedure(std::make_unique<SampleForm>("UPDATENOTE"), {}, frame_.get());
    callProcedure(std::make_unique<SampleForm>("UPDATENOTE"), {}, frame_.get());
    QCOMPARE(openedAt.size(), 2);
    QCOMPARE(openedAt[1], openedAt[0]);
    QVERIFY(openedAt[0] != QPoint(140, 90));
}

void ProcedureFrameTest::aCalledProcedureAnswersWithTheRecordItCompleted()
{
    Note handed;
    handed.CODE = 12;
    handed.NAME = "Original";
    driveModalCalls([](Procedure& form) {
        // Focus and typed keys only behave as they do for a user when the form is the active
        // window, so it is activated before the entry gets the focus.
        QApplication::setActiveWindow(form.hostWindow());
        auto* name = form.control<QLineEdit>(SampleForm::Name);
        QCOMPARE(name->text(), QString("Original"));
        name->setFocus();
        // Selecting the old text makes the typing replace it; otherwise the new name would be
        // added to "Original".
        name->selectAll();
        QTest::keyClicks(name, "Cambiada");
        QTest::keyClick(name, Qt::Key_Return);
        form.press(SampleForm::Ok);
    });
    const CallAnswer answer = callProcedure(std::make_unique<SampleForm>(), { Request::Change, handed }, frame_.get());
    QVERIFY(answer.completed());
    const Note* written = answer.recordAs<Note>();
    QVERIFY(written);
    // The code was never edited, so finding 12 beside the new name shows that the answer carries
    // the whole record handed in with the change applied, not just the edited field.
    QCOMPARE(written->CODE, 12);
    QCOMPARE(written->NAME.str(), std::string("Cambiada"));
    QCOMPARE(useCount(Note_file), 0);
}

void ProcedureFrameTest::enterPressesTheFocusedButtonOrElseTheDefaultOne_data()
{
    QTest::addColumn<int>("focused");
    QTest::addColumn<bool>("completed");
    // The second column is the expected result: Enter in the entry or on the accepting button
    // completes the call, while Enter on Cancelar answers cancelled.
    QTest::newRow("in an entry: the default button") << int(SampleForm::Name) << true;
    QTest::newRow("on the default button") << int(SampleForm::Ok) << true;
    QTest::newRow("on Cancelar: Cancelar") << int(SampleForm::Cancel) << false;
}

// A clerk who typed the last field accepts the form with Enter, as in a dialog; Enter on another
// button presses that one.
void ProcedureFrameTest::enterPressesTheFocusedButtonOrElseTheDefaultOne()
{
    QFETCH(int, focused);
    QFETCH(bool, completed);
    Note handed;
    handed.CODE = 12;
    bool closedByEnter = false;
    driveModalCalls([&](Procedure& form) {
        QApplication::setActiveWindow(form.hostWindow());
        QWidget* target = form.control(focused);
        target->setFocus();
        QTest::keyClick(target, Qt::Key_Return);
        // Noted before the fallback close, because that close also ends the form. Without the
        // flag, the Cancelar row would pass even if Enter had done nothing.
        closedByEnter = form.hasReturned();
        if (!closedByEnter)
            form.hostWindow()->close();
    });
    const CallAnswer answer = callProcedure(std::make_unique<SampleForm>(), { Request::Change, handed }, frame_.get());
    QVERIFY(closedByEnter);
    QCOMPARE(answer.completed(), completed);
}

void ProcedureFrameTest::aCalledProcedureThatIsClosedAnswersCancelled()
{
    // Three ways of leaving without accepting are tried: closing the window, pressing Escape in an
    // entry, and a callback that does nothing at all. Each must answer cancelled.
    driveModalCalls([](Procedure& form) { form.hostWindow()->close(); });
    QCOMPARE(callProcedure(std::make_unique<SampleForm>(), { Request::Change, Note {} }, frame_.get()).response,
        Response::Cancelled);

    driveModalCalls([](Procedure& form) {
        QApplication::setActiveWindow(form.hostWindow());
        QWidget* name = form.control(SampleForm::Name);
        name->setFocus();
        QTest::keyClick(name, Qt::Key_Escape);
        QVERIFY(form.hasReturned());
    });
    QCOMPARE(callProcedure(std::make_unique<SampleForm>(), { Request::Change, Note {} }, frame_.get()).response,
        Response::Cancelled);

    // The form is still open when this callback returns. The call must end anyway, give no record
    // and release the file.
    driveModalCalls([](Procedure&) {});
    const CallAnswer left = callProcedure(std::make_unique<SampleForm>(), { Request::Change, Note {} }, frame_.get());
    QCOMPARE(left.response, Response::Cancelled);
    QVERIFY(!left.record.has_value());
    QCOMPARE(useCount(Note_file), 0);
}

void ProcedureFrameTest::aCallerGetsItsAnswerAndRefreshesWithItsOwnRequestBack()
{
    rights_->masks["BrowseNote"] = 1 | 4;
    std::vector<std::pair<std::string, Request>> calls;
    // The interceptor stands in for the called form: it notes the name and request, then answers
    // completed with an empty note, so the caller's handling is tested without a second window.
    interceptCalls([&](std::string_view name, const CallRequest& request) -> std::optional<CallAnswer> {
        calls.emplace_back(std::string(name), request.request);
        return CallAnswer { Response::Completed, Note {} };
    });
    SampleBrowse* browse = startBrowse();
    QVERIFY(browse);
    const int refreshesBefore = browse->refreshes;
    QVERIFY(browse->press(SampleBrowse::Change));
    QCOMPARE(calls.size(), std::size_t { 1 });
    QCOMPARE(calls[0].first, std::string("UPDATENOTE"));
    QCOMPARE(calls[0].second, Request::Change);
    // The browse sends Change to the form, but its own request must read None again afterwards; a
    // leftover Change could be taken for the browse's own request. The completed answer causes
    // exactly one refresh.
    QCOMPARE(browse->localRequest(), Request::None);
    QCOMPARE(browse->refreshes, refreshesBefore + 1);
}

void ProcedureFrameTest::anUnknownProcedureIsWarnedAboutAndAnswersCancelled()
{
    // Calling by name with nothing registered under it must not fail hard: the user gets warning 6
    // with the name in its text, and the caller gets an ordinary cancelled answer.
    const CallAnswer answer = callProcedure("SELECTCABPED", { Request::Select, {} }, frame_.get());
    QCOMPARE(answer.response, Response::Cancelled);
    QCOMPARE(warnings_->ids(), std::vector<int> { 6 });
    QCOMPARE(warnings_->shown[0].text, std::string("The Procedure SELECTCABPED has not been defined."));
}

void ProcedureFrameTest::aWindowThatClosesAsItOpensEndsCleanly()
{
    // Tried both as a called window and as a started one. The modal callback must not run for a
    // window that is already over, and a start that ends at once counts as not started, so no
    // pointer to it is handed out.
    QCOMPARE(callProcedure(std::make_unique<FailingList>(), { Request::Select, {} }, frame_.get()).response,
        Response::Cancelled);
    QCOMPARE(unexpectedCalls_, 0);
    QVERIFY(!startProcedure(std::make_unique<FailingList>(), frame_.get()));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(area_->subWindowList().isEmpty());
    QCOMPARE(useCount(Note_file), 0);
}

void ProcedureFrameTest::theRegistryStartsAndCallsByName()
{
    ProcedureRegistry registry;
    // A procedure can be registered by type, with the name passed on to its constructor, or by a
    // function that makes it. The first form reports the registered name as its own, which the
    // callback below checks.
    registry.add<SampleForm>("UPDATEBANCO");
    registry.add("BROWSENOTE", [] { return std::make_unique<SampleBrowse>(); });
    rights_->masks["BrowseNote"] = 1;

    QVERIFY(registry.start("BROWSENOTE", frame_.get()));
    QVERIFY(!registry.start("BROWSEZONA", frame_.get()));
    QCOMPARE(area_->subWindowList().size(), 1);

    driveModalCalls([](Procedure& form) {
        QCOMPARE(form.procedureName(), std::string("UPDATEBANCO"));
        form.press(SampleForm::Ok);
    });
    QVERIFY(registry.call("UPDATEBANCO", { Request::Insert, {} }, frame_.get()).completed());
    QVERIFY(!registry.call("UPDATEZONA", {}, frame_.get()).completed());
    // Two unknown names were used, one started and one called, yet only one warning is expected in
    // total.
    QCOMPARE(warnings_->ids(), std::vector<int> { 6 });
    // The names come back in alphabetical order: UPDATEBANCO was added first but is listed second.
    QCOMPARE(registry.names(), (std::vector<std::string> { "BROWSENOTE", "UPDATEBANCO" }));
}

} // namespace vlm::test

VELMOR_QT_TEST_MAIN(tst_procedure_frame, vlm::test::ProcedureFrameTest)
#include "procedure_frame_test.moc"
