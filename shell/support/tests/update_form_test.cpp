// Qt's headers come first: moc cannot read <compare> unless Qt has read it before.
// clang-format off
#include <QApplication>
#include <QLineEdit>
#include <QMainWindow>
#include <QTableView>
#include <QTest>
// clang-format on

#include "dictionary/all_files.h"
#include "dictionary/engine/connection.h"
#include "dictionary/engine/transaction.h"
#include "dictionary/records/cctacte.h"
#include "dictionary/records/contacto.h"
#include "dictionary/records/dctacte.h"
#include "dictionary/records/detmov.h"
#include "dictionary/tests/support/refusal_wait.h"
#include "shell/support/form/form_history.h"
#include "shell/support/procedure_call.h"
#include "shell/support/tests/qt_test_program.h"
#include "shell/support/tests/sample_forms.h"
#include "shell/support/tests/support_test_kit.h"

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>

namespace vlm::test {

// Another station that holds the store of the data folder in a transaction until it is let go.
class BusyStation {
public:
    // Starts the other thread from the initializer list, then waits for holding_, so when the
    // constructor returns the other thread is already inside its transaction. A test can go
    // straight on to the step that is meant to find the store busy, with no sleep and no race.
    BusyStation()
        : thread_([this] {
            File<Zona> theirs;
            if (!theirs.open())
                return;
            // The transaction is neither written to nor committed here; it just has to stay in
            // scope. The locals go in reverse order when the thread ends, so the lock is given up
            // first, then the transaction, then the file.
            Transaction tx({ &theirs });
            std::unique_lock lock(m_);
            holding_ = true;
            cv_.notify_all();
            // The wait gives m_ back while it sleeps, which lets the constructor wake and see
            // holding_. The predicate covers a spurious wake-up, and a release_ set before the
            // wait begins.
            cv_.wait(lock, [this] { return release_; });
        })
    {
        std::unique_lock lock(m_);
        cv_.wait(lock, [this] { return holding_; });
    }
    // Lets the thread go and waits for its end. Once the destructor is done the transaction object
    // is gone too, which anInsertThatCannotBeWrittenIsWarnedAboutAndStaysOpen relies on when it
    // presses OK again just after its inner block.
    ~BusyStation()
    {
        {
            // The flag is set under the mutex so the wake-up cannot be missed between the check of
            // the predicate and the sleep. The inner block frees the mutex before join(): the
            // thread must take m_ again to leave its wait, so joining with it held would hang.
            std::lock_guard lock(m_);
            release_ = true;
        }
        cv_.notify_all();
        thread_.join();
    }

private:
    std::mutex m_;
    std::condition_variable cv_;
    bool holding_ = false;
    bool release_ = false;
    // Must stay the last member. Members are built in the order of their declaration, and the
    // thread uses the mutex, the condition variable and both flags as soon as it starts.
    std::thread thread_;
};

// Qt Test runs each private slot as a test, with init() before it and cleanup() after it, also
// when the test failed. A test opens forms with open(), works them with type() and press(), then
// compares the form's answer, the warning numbers in warnings_, the windows asked for in calls_
// and what the files hold.
class UpdateFormTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void anEmptyFileNumbersOneAndTheHighestNumberIsGivenAgainAfterItsDeletion();
    void twoInsertsOpenAtOnceTakeDifferentNumbers();
    void numberingThatKeepsFailingAsksToRetryAndThenRefusesTheInsert();
    void cancellingAnInsertLeavesNeitherTheRecordNorItsChildren();
    void closingAnInsertAfterAPickCountsAsCancelling();
    void anInsertEndedWithoutItsClosingStepLeavesNothing();
    void anInsertThatCannotBeWrittenIsWarnedAboutAndStaysOpen();
    void aRecordGoneBeforeTheFormOpensIsWarnedAbout();
    void okOnAnUnchangedRecordWritesNothingAndAnswersCompleted();
    void aRecordChangedByAnotherStationIsShownAndASecondOkWritesIt();
    void aChangeTheIntegrityServiceRefusesAsksToRetry();
    void twoFormsChangingNumbersCarryEachItsOwnOldNumber();
    void okStopsAtTheFirstEntryWithACodeThatIsNotFound();
    void aLookupButtonCopiesThePickedCodeWithoutChecking();
    void aRepeatedKeyIsNamedByTheFormsLabelAndTheFormStaysOpen();
    void aDetailLineFormAddsLinesUntilCancelAndAnswersWithTheLast();
    void aDeletionIsConfirmedAndRefusedWhileChildrenExist();
    void aDeletionThatCannotStartItsTransactionIsWarnedAbout();
    void ctrlQuoteFillsAnEntryFromTheLastCompletedRecord();
    void aDbaseTableIsWrittenWithoutATransaction();
    void aDbaseRecordTheOtherProgramChangedIsShownBeforeItIsWritten();
    void numberingFollowsTheHighestCodeNotTheLastEntered();
    void cancellingOneOfTwoOpenInsertsRemovesOnlyItsOwnRecordAndChildren();
    void theHighlightedChildStaysHighlightedWhenAnEarlierOneGoes();
    void aCodeAnotherStationChangedMeanwhileIsCarriedFromWhereItIsStored();
    void aRecordAnotherStationDeletedMeanwhileIsNotWrittenAgain();
    void lookupsFindCodesInAnyCaseWhateverOrderTheyWereEnteredIn();
    void aLineIsFoundAmongLinesWhoseKeyDiffersOnlyInCase();
    void aDbaseDeletionRemovesTheConfirmedRecordWhereverTheOtherProgramMovedIt();
    void aDbaseRecordTheOtherProgramMovedIsChangedWhereItNowStands();

private:
    // The request and record are what a browse would hand over. For an insert the record may be
    // left empty or may carry the fields the caller fixes, such as the article code of a new
    // equivalence line.
    template <class F> F* open(Request request, std::any record = {});
    static void type(Procedure* form, int number, const QString& text, bool leave = true);
    static QString shown(Procedure* form, int number);
    void addZone(Long code, const char* name);
    std::vector<std::string> zoneNames();
    static std::filesystem::path ratesTable();
    void addRates(std::initializer_list<MDH_TC> rates);
    static std::vector<double> buyingRates();
    static void packRates(const std::vector<MDH_TC>& kept, std::uint32_t rows);

    std::unique_ptr<InstallFolder> folder_;
    std::unique_ptr<FakeRights> rights_;
    std::unique_ptr<WarningRecorder> warnings_;
    std::unique_ptr<EndRecorder> end_;
    std::unique_ptr<QMainWindow> frame_;
    // Keeps the forms that ended without a window, since no dialog owns them and the tests still
    // read their answer through the raw pointer that open() returned. Emptied in cleanup().
    std::vector<std::unique_ptr<Procedure>> windowless_;
    // Names of the windows the forms called, in order. Tests that install a handler of their own
    // must add to it themselves if they check it, because their handler takes the place of the one
    // set in init().
    std::vector<std::string> calls_;
};

void UpdateFormTest::init()
{
    // Comes first: it points the path settings at a new empty folder, and the files opened from
    // here on must land there and not in the folder of the test before.
    folder_ = std::make_unique<InstallFolder>();
    // Gives each shared data file a name made from its label, so the label "Zona" gives
    // "Zona.tps". The name variable is written without a check here, so each shared data file in
    // the list must have one; cleanup() walks the files of every place and therefore checks.
    for (const FileDecl* decl : allFiles())
        if (decl->place == FilePlace::SharedData)
            *decl->nameVariable = std::string(decl->label) + ".tps";
    rights_ = std::make_unique<FakeRights>();
    warnings_ = std::make_unique<WarningRecorder>();
    end_ = std::make_unique<EndRecorder>();
    // The history belongs to the class and not to one form, so it would outlive a test.
    // ctrlQuoteFillsAnEntryFromTheLastCompletedRecord expects to start with no completed record.
    FormHistory::forgetAll();
    frame_ = std::make_unique<QMainWindow>();
    frame_->show();
    calls_.clear();
    // A call nobody answers in a test is cancelled at once, never waited for.
    interceptCalls([this](std::string_view name, const CallRequest&) -> std::optional<CallAnswer> {
        calls_.emplace_back(name);
        return CallAnswer {};
    });
}

void UpdateFormTest::cleanup()
{
    // Goes first because several tests install handlers that capture their own locals by
    // reference. Those locals are gone once the test has returned, so nothing that happens while
    // the windows are torn down may reach such a handler.
    interceptCalls({});
    windowless_.clear();
    frame_.reset();
    // Qt deletes objects handed to deleteLater() when this event is delivered, and no event loop
    // runs between tests. Delivering it here destroys them while the recorders and the folder are
    // still in place, not in the middle of the next test.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    end_.reset();
    warnings_.reset();
    rights_.reset();
    for (const FileDecl* decl : allFiles())
        if (decl->nameVariable)
            *decl->nameVariable = "";
    // The folder goes last, after the windows that may hold its files open: its destructor puts
    // the saved path settings back and then removes the directory with all it holds.
    folder_.reset();
}

// Opens a form as a browse calls it; an open form belongs to its dialog, a form that never opened one
// to the test.
template <class F> F* UpdateFormTest::open(Request request, std::any record)
{
    auto form = std::make_unique<F>();
    F* raw = form.get();
    // The form does all its opening work inside this call. An insert takes its number and stores
    // its record here, and a deletion asks for confirmation and is carried out here, so the
    // answers to those warnings must be queued before open() is called.
    raw->begin({ request, std::move(record) }, Procedure::Mode::Called, frame_.get());
    // A window means that the dialog now owns the form, so the unique_ptr must let go or the form
    // would be deleted twice. Without a window the form has already ended, and windowless_ keeps
    // it alive for the test to read.
    if (raw->hostWindow())
        form.release();
    else
        windowless_.push_back(std::move(form));
    return raw;
}

// The user types into an entry and, unless told otherwise, leaves it.
void UpdateFormTest::type(Procedure* form, int number, const QString& text, bool leave)
{
    auto* edit = form->control<QLineEdit>(number);
    // QVERIFY returns from the function it stands in, so a failure here marks the test as failed
    // but the test itself runs on. The same holds for addZone(), addRates() and packRates().
    QVERIFY(edit);
    // QLineEdit::setText() does not emit editingFinished, so leaving the entry has to be signalled
    // by hand. With `leave` false the text stands in the entry as if the cursor were still there,
    // and it is up to the OK pass to accept it.
    edit->setText(text);
    if (leave)
        emit edit->editingFinished();
}

QString UpdateFormTest::shown(Procedure* form, int number)
{
    return form->control<QLineEdit>(number)->text();
}

// Writes through the file layer and not through a form, so the zone gets exactly the code given,
// with no numbering and no warnings. This is how tests set up gaps and codes out of order.
void UpdateFormTest::addZone(Long code, const char* name)
{
    File<Zona> zones;
    QVERIFY(zones.open());
    zones.rec.ZONCOD = code;
    zones.rec.ZONNOM = name;
    QVERIFY(zones.add());
}

std::vector<std::string> UpdateFormTest::zoneNames()
{
    std::vector<std::string> out;
    File<Zona> zones;
    if (!zones.open())
        return out;
    // Zona01 is the key on the code, so the names come out in order of code whatever order they
    // were written in. Expected lists in the tests are therefore sorted by code.
    zones.set("Zona01");
    while (zones.next())
        out.push_back(std::to_string(zones.rec.ZONCOD) + " " + zones.rec.ZONNOM.str());
    return out;
}

std::filesystem::path UpdateFormTest::ratesTable()
{
    return hostPath(MDH_TC_file.name());
}

void UpdateFormTest::addRates(std::initializer_list<MDH_TC> rates)
{
    // The create step needs the directory to exist, and a new installation folder is empty.
    std::filesystem::create_directories(ratesTable().parent_path());
    auto table = DbfFile<MDH_TC>::create(ratesTable(), MDH_TC_file);
    QVERIFY(table.ok());
    // Rows are appended in the order of the list, so the first becomes record 1. Tests count on
    // that when they rewrite the table by record number.
    for (const MDH_TC& rate : rates)
        QVERIFY(table->append(rate).ok());
}

std::vector<double> UpdateFormTest::buyingRates()
{
    std::vector<double> out;
    // Rates come in the order the rows stand in the table, and rows marked deleted are left out. A
    // table that cannot be read gives an empty list, which fails against each list the tests
    // expect.
    if (auto all = DbfFile<MDH_TC>::readAll(ratesTable(), MDH_TC_file))
        for (const MDH_TC& rate : *all)
            out.push_back(rate.TC);
    return out;
}

// The accounting program packs its table in place: the records kept, in their new order, then the rows
// left over marked deleted.
void UpdateFormTest::packRates(const std::vector<MDH_TC>& kept, std::uint32_t rows)
{
    auto table = DbfFile<MDH_TC>::open(ratesTable(), MDH_TC_file);
    QVERIFY(table.ok());
    // Record numbers start at 1 and the vector at 0. With `kept` = { b, c } and rows = 3, record 1
    // is written with b, record 2 with c, and record 3 is marked deleted. `rows` must be the
    // number of rows the table has; a larger one would address records that do not exist.
    for (std::uint32_t recno = 1; recno <= rows; ++recno)
        QVERIFY(recno <= kept.size() ? table->update(recno, kept[recno - 1]).ok() : table->remove(recno).ok());
}

template <class R> std::int64_t recordsOf()
{
    File<R> f;
    // A file that does not open gives -1 and not 0, so a test that expects an empty file cannot
    // pass because the file was unreadable.
    return f.open() ? f.records() : -1;
}

// ---------------------------------------------------------------------------------------------------

void UpdateFormTest::anEmptyFileNumbersOneAndTheHighestNumberIsGivenAgainAfterItsDeletion()
{
    for (const char* name : { "NORTE", "SUR", "ESTE" }) {
        ZoneForm* form = open<ZoneForm>(Request::Insert);
        QVERIFY(form->hostWindow());
        QCOMPARE(form->windowTitle(), QString("Agregando zona"));
        type(form, ZoneForm::Name, name);
        QVERIFY(form->press(form->okButton()));
        QVERIFY(form->hasReturned());
        QCOMPARE(form->answer().response, Response::Completed);
    }
    QCOMPARE(zoneNames(), (std::vector<std::string> { "1 NORTE", "2 SUR", "3 ESTE" }));

    // Answers the confirmation of the deletion. It is queued before open() because the question is
    // asked during that call.
    warnings_->answers = { WarningButton::Ok };
    ZoneForm* deletion = open<ZoneForm>(Request::Delete, Zona { 3, "ESTE" });
    QVERIFY(!deletion->hostWindow());
    QCOMPARE(deletion->answer().response, Response::Completed);

    // With zone 3 deleted the highest code left is 2, so the new zone takes 3 again. The answer is
    // already Cancelled while the form is open and turns to Completed when OK goes through.
    ZoneForm* form = open<ZoneForm>(Request::Insert);
    QCOMPARE(shown(form, ZoneForm::Code), QString("3"));
    QCOMPARE(form->answer().response, Response::Cancelled);
    type(form, ZoneForm::Name, "OESTE");
    form->press(form->okButton());
    const Zona* written = form->answer().recordAs<Zona>();
    QVERIFY(written);
    QCOMPARE(written->ZONCOD, 3);
    QCOMPARE(written->ZONNOM.str(), std::string("OESTE"));
}

// The first form's record is stored, still without a name, while the second opens: the second reads it
// as the last and takes the next number, and the two blank names do not stand in each other's way.
void UpdateFormTest::twoInsertsOpenAtOnceTakeDifferentNumbers()
{
    ZoneForm* first = open<ZoneForm>(Request::Insert);
    ZoneForm* second = open<ZoneForm>(Request::Insert);
    QVERIFY(first->hostWindow() && second->hostWindow());
    QCOMPARE(shown(first, ZoneForm::Code), QString("1"));
    QCOMPARE(shown(second, ZoneForm::Code), QString("2"));
    QCOMPARE(shown(second, ZoneForm::Name), QString());
    QCOMPARE(recordsOf<Zona>(), 2);

    // The second form is finished before the first on purpose: the numbers were taken when the
    // forms opened, so the order in which they are completed must not change them.
    type(second, ZoneForm::Name, "SUR");
    second->press(second->okButton());
    type(first, ZoneForm::Name, "NORTE");
    first->press(first->okButton());
    QVERIFY(first->answer().completed() && second->answer().completed());
    QCOMPARE(zoneNames(), (std::vector<std::string> { "1 NORTE", "2 SUR" }));
    QCOMPARE(warnings_->ids(), std::vector<int> {});
}

void UpdateFormTest::numberingThatKeepsFailingAsksToRetryAndThenRefusesTheInsert()
{
    RefusalWait refused;
    File<Zona> zones;
    QVERIFY(zones.open()); // the store exists before the other station holds it
    BusyStation other;
    // One answer for each warning 25: Retry makes the form try the numbering again, which fails
    // again because the station still holds the store, and Cancel then gives up. Two warnings in
    // the list show that the retry was really made.
    warnings_->answers = { WarningButton::Retry, WarningButton::Cancel };
    ZoneForm* form = open<ZoneForm>(Request::Insert);
    QVERIFY(!form->hostWindow());
    QCOMPARE(form->answer().response, Response::Cancelled);
    QCOMPARE(warnings_->ids(), (std::vector<int> { 25, 25 }));
}

// A new article gets a unit equivalence through its list before it is completed; Cancel takes both
// away. An equivalence that pointed at the number before it was taken was not added by this form and
// stays.
void UpdateFormTest::cancellingAnInsertLeavesNeitherTheRecordNorItsChildren()
{
    {
        File<Equivale> stale;
        QVERIFY(stale.open());
        // The article file is empty, so the form will number its article 1. This equivalence
        // already points at article 1 and will show in the new article's list, although the form
        // did not add it.
        stale.rec = Equivale { .ARTCOD = 1, .UNDCOD = 9, .EQUIVALENCIA = 1 };
        QVERIFY(stale.add());
    }
    std::vector<Equivale> handedToChildForm;
    Equivale changed;
    // Plays the part of the child form. For an insert it writes the line itself and answers
    // completed with it, as the real form would; for a change it notes the record handed over and
    // answers with a default CallAnswer.
    interceptCalls([&](std::string_view name, const CallRequest& request) -> std::optional<CallAnswer> {
        calls_.emplace_back(name);
        if (request.request == Request::Change)
            changed = *request.recordAs<Equivale>();
        if (name != "UPDATEEQUIVALE" || request.request != Request::Insert)
            return CallAnswer {};
        // The article code in the line is filled in by the calling form; the handler sets just the
        // unit and the factor. The check of ARTCOD further down proves that the new article's
        // number was passed on.
        Equivale line = *request.recordAs<Equivale>();
        handedToChildForm.push_back(line);
        File<Equivale> equivalences;
        equivalences.open();
        line.UNDCOD = 4;
        line.EQUIVALENCIA = 12;
        equivalences.rec = line;
        equivalences.add();
        return CallAnswer { Response::Completed, line };
    });

    ArticleForm* form = open<ArticleForm>(Request::Insert);
    QVERIFY(form->hostWindow());
    QCOMPARE(shown(form, ArticleForm::Code), QString("1"));
    QCOMPARE(form->articles.rec.EXONERADO.str(), std::string("NO"));
    auto* units = form->control<QTableView>(ArticleForm::Units);
    QCOMPARE(units->model()->rowCount(), 1); // the one left behind
    QVERIFY(form->press(ArticleForm::AddUnit));
    QCOMPARE(handedToChildForm.size(), std::size_t { 1 });
    QCOMPARE(handedToChildForm[0].ARTCOD, 1);
    QCOMPARE(units->model()->rowCount(), 2);
    // The child was called for an insert and then answered. The form's own request must come
    // through that unharmed, or Cancel would not know that it has a numbered record to remove.
    QCOMPARE(form->localRequest(), Request::Insert);
    units->setCurrentIndex(units->model()->index(1, 0));
    QVERIFY(form->press(ArticleForm::ChangeUnit));
    QCOMPARE(calls_, (std::vector<std::string> { "UPDATEEQUIVALE", "UPDATEEQUIVALE" }));
    QCOMPARE(QString::number(changed.UNDCOD), units->model()->index(1, 0).data().toString()); // the highlighted row

    type(form, ArticleForm::Name, "ARROZ");
    QVERIFY(form->press(form->cancelButton()));
    QCOMPARE(form->answer().response, Response::Cancelled);
    QCOMPARE(recordsOf<Articulo>(), 0);
    File<Equivale> left;
    QVERIFY(left.open());
    // Of the two equivalences under article 1 one is left, the one with unit 9. Removing children
    // by the article code alone would have taken it as well.
    QCOMPARE(left.records(), 1);
    left.set();
    QVERIFY(left.next());
    QCOMPARE(left.rec.UNDCOD, 9);
}

// A pick list answered completed on the way does not make the form completed: closing its window by
// the close box still removes the numbered record, and the form answers cancelled.
void UpdateFormTest::closingAnInsertAfterAPickCountsAsCancelling()
{
    // Answers whatever is called with the line "ABA", completed. The form thus receives a
    // completed answer from a child, which must not be mistaken for its own.
    interceptCalls([&](std::string_view name, const CallRequest&) -> std::optional<CallAnswer> {
        calls_.emplace_back(name);
        return CallAnswer { Response::Completed, Linea { .LINCOD = "ABA", .LINNOM = "ABARROTES" } };
    });
    {
        File<Linea> lines;
        QVERIFY(lines.open());
        lines.rec = Linea { .LINCOD = "ABA", .LINNOM = "ABARROTES" };
        QVERIFY(lines.add());
    }
    ArticleForm* form = open<ArticleForm>(Request::Insert);
    // "ZZ" is no line, so leaving the entry opens the pick list, and the line picked there
    // replaces what was typed.
    type(form, ArticleForm::Line, "ZZ");
    QCOMPARE(calls_, std::vector<std::string> { "BROWSELINEA" });
    QCOMPARE(shown(form, ArticleForm::Line), QString("ABA"));
    QCOMPARE(shown(form, ArticleForm::LineName), QString("ABARROTES"));
    QCOMPARE(recordsOf<Articulo>(), 1);

    form->hostWindow()->close();
    QVERIFY(form->hasReturned());
    QCOMPARE(form->answer().response, Response::Cancelled);
    QCOMPARE(recordsOf<Articulo>(), 0);
}

// A caller that stops waiting ends the form without its closing step.
void UpdateFormTest::anInsertEndedWithoutItsClosingStepLeavesNothing()
{
    ZoneForm* form = open<ZoneForm>(Request::Insert);
    QCOMPARE(recordsOf<Zona>(), 1);
    // The record stored when the form opened, counted just above, has to go even though neither
    // Cancel nor the close box was used.
    form->abandon();
    QCOMPARE(form->answer().response, Response::Cancelled);
    QCOMPARE(recordsOf<Zona>(), 0);
}

void UpdateFormTest::anInsertThatCannotBeWrittenIsWarnedAboutAndStaysOpen()
{
    // The form opens before the other station takes hold, so its number is taken and its record
    // stored without trouble. What is refused later is the write made by OK.
    ZoneForm* form = open<ZoneForm>(Request::Insert);
    type(form, ZoneForm::Name, "NORTE");
    {
        RefusalWait refused;
        BusyStation other;
        form->press(form->okButton());
        QVERIFY(!form->hasReturned());
        QCOMPARE(warnings_->ids(), std::vector<int> { 14 });
        QCOMPARE(shown(form, ZoneForm::Name), QString("NORTE"));
    }
    // The block has ended, so the other station has let go of the store. The same form, with its
    // name still typed, now completes under the number it already had.
    form->press(form->okButton());
    QCOMPARE(form->answer().response, Response::Completed);
    QCOMPARE(zoneNames(), std::vector<std::string> { "1 NORTE" });
}

// Another station deleted the record between the list's read and the form's.
void UpdateFormTest::aRecordGoneBeforeTheFormOpensIsWarnedAbout()
{
    for (const Request request : { Request::Change, Request::Delete }) {
        // The recorder keeps adding to its list, so it is emptied for each request; otherwise the
        // second round would see warning 35 twice.
        warnings_->shown.clear();
        warnings_->answers = { WarningButton::Ok };
        ZoneForm* form = open<ZoneForm>(request, Zona { 9, "GONE" });
        QVERIFY(!form->hostWindow());
        QCOMPARE(form->answer().response, Response::Cancelled);
        QCOMPARE(warnings_->ids(), std::vector<int> { 35 });
    }
}

void UpdateFormTest::okOnAnUnchangedRecordWritesNothingAndAnswersCompleted()
{
    addZone(4, "CENTRO");
    // This file reads the zone before the form opens. Its put() further down goes through only if
    // the stored record is still the one it read, so it serves to detect any write by the form,
    // even one that wrote equal values.
    File<Zona> otherStation;
    QVERIFY(otherStation.open());
    otherStation.rec.ZONCOD = 4;
    QVERIFY(otherStation.get("Zona01"));

    ZoneForm* form = open<ZoneForm>(Request::Change, Zona { 4, "CENTRO" });
    QCOMPARE(form->windowTitle(), QString("Cambiando zona"));
    QVERIFY(form->press(form->okButton()));
    QCOMPARE(form->answer().response, Response::Completed);

    otherStation.rec.ZONNOM = "CENTRO NUEVO";
    QVERIFY2(otherStation.put(), "the form wrote nothing the other station would have to see");
}

void UpdateFormTest::aRecordChangedByAnotherStationIsShownAndASecondOkWritesIt()
{
    addZone(4, "CENTRO");
    ZoneForm* form = open<ZoneForm>(Request::Change, Zona { 4, "CENTRO" });

    File<Zona> otherStation;
    QVERIFY(otherStation.open());
    otherStation.rec.ZONCOD = 4;
    QVERIFY(otherStation.get("Zona01"));
    otherStation.rec.ZONNOM = "CENTRO ALTO";
    QVERIFY(otherStation.put());

    type(form, ZoneForm::Name, "CENTRO BAJO");
    // The form compares the stored record with the one it read. They differ, so it writes nothing,
    // warns with 38 and fills its entries with the stored values; the typed "CENTRO BAJO" is given
    // up.
    form->press(form->okButton());
    QVERIFY(!form->hasReturned());
    QCOMPARE(warnings_->ids(), std::vector<int> { 38 });
    QCOMPARE(shown(form, ZoneForm::Name), QString("CENTRO ALTO"));
    QCOMPARE(zoneNames(), std::vector<std::string> { "4 CENTRO ALTO" });

    // The record shown is now the one the form compares against, so this OK finds no difference
    // and completes. The list still holding a single 38 shows that the form did not warn again.
    form->press(form->okButton());
    QCOMPARE(form->answer().response, Response::Completed);
    QCOMPARE(zoneNames(), std::vector<std::string> { "4 CENTRO ALTO" });
    QCOMPARE(warnings_->ids(), std::vector<int> { 38 });
}

// A name another zone holds fails at the write (warning 15 names the file); warning 16 then offers to
// try again (Yes), to leave without writing (No) or to stay in the form (Cancel).
void UpdateFormTest::aChangeTheIntegrityServiceRefusesAsksToRetry()
{
    addZone(1, "NORTE");
    addZone(2, "SUR");
    ZoneForm* form = open<ZoneForm>(Request::Change, Zona { 2, "SUR" });
    type(form, ZoneForm::Name, "NORTE");

    // One answer per warning, in order: Ok to 15, Yes to 16 so that the write is tried again, Ok
    // to the second 15, and Cancel to the second 16, which stays in the form.
    warnings_->answers = { WarningButton::Ok, WarningButton::Yes, WarningButton::Ok, WarningButton::Cancel };
    form->press(form->okButton());
    QCOMPARE(warnings_->ids(), (std::vector<int> { 15, 16, 15, 16 }));
    QCOMPARE(warnings_->shown[0].text.find("Zona") != std::string::npos, true);
    QVERIFY(!form->hasReturned());

    // This time No answers warning 16: the form closes, answers cancelled, and zone 2 keeps its
    // name.
    warnings_->answers = { WarningButton::Ok, WarningButton::No };
    form->press(form->okButton());
    QVERIFY(form->hasReturned());
    QCOMPARE(form->answer().response, Response::Cancelled);
    QCOMPARE(zoneNames(), (std::vector<std::string> { "1 NORTE", "2 SUR" }));
}

// Each form keeps the number its record had when it opened: two headers renumbered in two windows open
// at once carry each its own old number into its own lines, account and payments.
void UpdateFormTest::twoFormsChangingNumbersCarryEachItsOwnOldNumber()
{
    File<CabMov> headers;
    File<DetMov> lines;
    File<CCtaCte> accounts;
    File<DCtaCte> payments;
    QVERIFY(headers.open() && lines.open() && accounts.open() && payments.open());
    // Each number gets one header, one line, one account and one payment, so a number carried
    // wrongly in any of the four files shows up in the comparison at the end.
    for (const Long number : { 100, 300 }) {
        headers.rec = CabMov {};
        headers.rec.NROMOV = number;
        QVERIFY(headers.add());
        lines.rec = DetMov {};
        lines.rec.NROMOV = number;
        QVERIFY(lines.add());
        accounts.rec = CCtaCte {};
        accounts.rec.NROMOV = number;
        QVERIFY(accounts.add());
        payments.rec = DCtaCte {};
        payments.rec.NROMOV = number;
        QVERIFY(payments.add());
    }
    CabMov first {}, second {};
    first.NROMOV = 100;
    second.NROMOV = 300;
    MovementHeaderForm* a = open<MovementHeaderForm>(Request::Change, first);
    MovementHeaderForm* b = open<MovementHeaderForm>(Request::Change, second);
    type(a, MovementHeaderForm::Number, "200");
    type(b, MovementHeaderForm::Number, "400");
    // The form opened last is pressed first. If the old number were shared between forms, the
    // first form would look for the children of 300 and leave those of 100 behind.
    b->press(b->okButton());
    a->press(a->okButton());
    QVERIFY(a->answer().completed() && b->answer().completed());

    auto numbers = [](auto& file) {
        std::vector<Long> out;
        file.set();
        while (file.next())
            out.push_back(file.rec.NROMOV);
        // set() without a key walks the file in its own order, which need not be that of the
        // numbers, so they are sorted before they are compared.
        std::ranges::sort(out);
        return out;
    };
    const std::vector<Long> renumbered { 200, 400 };
    QCOMPARE(numbers(headers), renumbered);
    QCOMPARE(numbers(lines), renumbered);
    QCOMPARE(numbers(accounts), renumbered);
    QCOMPARE(numbers(payments), renumbered);
}

// The user fixes the name and presses OK: the pass accepts the entries in order and stops at the line,
// which is blank but must be looked up, so its pick list opens; cancelled, the form stays with the
// focus on the line. A line picked, the pass goes on to the unit, which is not found and has no pick
// list: warning 11. A unit of 0 may be left out.
void UpdateFormTest::okStopsAtTheFirstEntryWithACodeThatIsNotFound()
{
    {
        File<Articulo> articles;
        QVERIFY(articles.open());
        // The article has no line code, and its unit 3 is in no units file, as this test stores no
        // units. Both lookups will therefore stop the OK pass, one after the other.
        articles.rec = Articulo { .ARTCOD = 8, .ARTNOM = "ARROZ", .UNDCOD = 3 };
        QVERIFY(articles.add());
        File<Linea> lines;
        QVERIFY(lines.open());
        lines.rec = Linea { .LINCOD = "ABA", .LINNOM = "ABARROTES" };
        QVERIFY(lines.add());
    }
    ArticleForm* form = open<ArticleForm>(Request::Change, Articulo { .ARTCOD = 8 });
    QCOMPARE(shown(form, ArticleForm::Name), QString("ARROZ"));
    // QApplication::focusWidget() reports a widget of the active window, so the form is made
    // active before the focus is checked.
    QApplication::setActiveWindow(form->hostWindow());

    type(form, ArticleForm::Name, "ARROZ EXTRA", false);
    form->control(ArticleForm::Name)->setFocus();
    form->press(form->okButton());
    QCOMPARE(calls_, std::vector<std::string> { "BROWSELINEA" });
    QVERIFY(!form->hasReturned());
    QCOMPARE(warnings_->ids(), std::vector<int> {});
    QCOMPARE(QApplication::focusWidget(), form->control(ArticleForm::Line));
    // The name comes before the line, so it was accepted before the pass stopped: the record
    // already holds the new name although nothing is written yet.
    QCOMPARE(form->articles.rec.ARTNOM.str(), std::string("ARROZ EXTRA"));

    // From here the pick list answers with a line instead of being cancelled, so the next OK gets
    // past the line and reaches the unit.
    interceptCalls([&](std::string_view name, const CallRequest& request) -> std::optional<CallAnswer> {
        calls_.emplace_back(name);
        if (request.request != Request::Select)
            return CallAnswer {};
        return CallAnswer { Response::Completed, Linea { .LINCOD = "ABA", .LINNOM = "ABARROTES" } };
    });
    form->press(form->okButton());
    QVERIFY(!form->hasReturned());
    QCOMPARE(warnings_->ids(), std::vector<int> { 11 });
    QCOMPARE(warnings_->shown[0].text, std::string("The value for Unidad must be found in the Unidades file."));
    QCOMPARE(QApplication::focusWidget(), form->control(ArticleForm::Unit));
    QCOMPARE(shown(form, ArticleForm::LineName), QString("ABARROTES"));

    // Unit 0 counts as left out, so the pass has nothing more to stop at. The entry is not left
    // first: OK itself must accept the text.
    type(form, ArticleForm::Unit, "0", false);
    form->press(form->okButton());
    QCOMPARE(form->answer().response, Response::Completed);
    const Articulo* written = form->answer().recordAs<Articulo>();
    QVERIFY(written);
    QCOMPARE(written->LINCOD.str(), std::string("ABA"));
    QCOMPARE(written->UNDCOD, 0);
    QCOMPARE(written->ARTNOM.str(), std::string("ARROZ EXTRA"));
}

void UpdateFormTest::aLookupButtonCopiesThePickedCodeWithoutChecking()
{
    CallRequest asked;
    interceptCalls([&](std::string_view name, const CallRequest& request) -> std::optional<CallAnswer> {
        calls_.emplace_back(name);
        asked = request;
        // The picked line is not stored in any file, which is what lets the test see whether the
        // button looks the code up.
        return CallAnswer { Response::Completed, Linea { .LINCOD = "BEB" } };
    });
    ArticleForm* form = open<ArticleForm>(Request::Insert);
    type(form, ArticleForm::Line, "AB", false);
    // The entry was typed into but not left, so the record is given the code by hand. Entry and
    // record both hold "AB" when the button is pressed, and the pick list must be asked with that
    // code.
    form->articles.rec.LINCOD = "AB";
    QVERIFY(form->press(ArticleForm::LinePick));
    QCOMPARE(calls_, std::vector<std::string> { "BROWSELINEA" });
    QCOMPARE(asked.request, Request::Select);
    QCOMPARE(asked.recordAs<Linea>()->LINCOD.str(), std::string("AB"));
    QCOMPARE(shown(form, ArticleForm::Line), QString("BEB"));
    QCOMPARE(warnings_->ids(), std::vector<int> {}); // "BEB" is no line, but the button does not check
    form->press(form->cancelButton());
}

void UpdateFormTest::aRepeatedKeyIsNamedByTheFormsLabelAndTheFormStaysOpen()
{
    addZone(1, "NORTE");
    ZoneForm* form = open<ZoneForm>(Request::Insert);
    QCOMPARE(shown(form, ZoneForm::Code), QString("2"));
    // The name key takes no notice of case, so "norte" repeats the "NORTE" of zone 1 and the write
    // is refused with warning 24.
    type(form, ZoneForm::Name, "norte");
    form->press(form->okButton());
    QVERIFY(!form->hasReturned());
    QCOMPARE(warnings_->ids(), std::vector<int> { 24 });
    QCOMPARE(warnings_->shown[0].text, std::string("Adding this record creates a duplicate entry for the key:Nombre"));
    QCOMPARE(shown(form, ZoneForm::Name), QString("norte"));

    // The form kept its number 2 through the refusal, so a name that is free is all it needs to
    // complete.
    type(form, ZoneForm::Name, "NOROESTE");
    form->press(form->okButton());
    QCOMPARE(form->answer().response, Response::Completed);
    QCOMPARE(zoneNames(), (std::vector<std::string> { "1 NORTE", "2 NOROESTE" }));
}

void UpdateFormTest::aDetailLineFormAddsLinesUntilCancelAndAnswersWithTheLast()
{
    // Cancelling before any line was added answers cancelled. The longer run below shows that the
    // same button answers completed once lines exist.
    EquivalenceLineForm* idle = open<EquivalenceLineForm>(Request::Insert, Equivale { .ARTCOD = 5 });
    idle->press(idle->cancelButton());
    QCOMPARE(idle->answer().response, Response::Cancelled);

    EquivalenceLineForm* form = open<EquivalenceLineForm>(Request::Insert, Equivale { .ARTCOD = 5 });
    // Each OK stores a line and leaves the form open with a new one: the article code 5 stays, and
    // the unit goes back to 0.
    for (const auto& [unit, factor] : { std::pair { "1", "12" }, { "2", "6" }, { "3", "24" } }) {
        type(form, EquivalenceLineForm::Unit, unit);
        type(form, EquivalenceLineForm::Factor, factor);
        form->press(form->okButton());
        QVERIFY(!form->hasReturned());
        QCOMPARE(shown(form, EquivalenceLineForm::Article), QString("5")); // the next line is ready
        QCOMPARE(shown(form, EquivalenceLineForm::Unit), QString("0"));
    }
    // Unit 2 was already added for article 5 in the loop, so this line is refused and must not
    // become the one the form answers with.
    type(form, EquivalenceLineForm::Unit, "2");
    form->press(form->okButton());
    QCOMPARE(warnings_->ids(), std::vector<int> { 24 });
    QCOMPARE(warnings_->shown[0].text, std::string("Adding this record creates a duplicate entry for the key:Unidad"));

    form->press(form->cancelButton());
    QCOMPARE(form->answer().response, Response::Completed);
    const Equivale* last = form->answer().recordAs<Equivale>();
    QVERIFY(last);
    // The last line stored is unit 3 with factor 24; the refused second line for unit 2 is neither
    // in the answer nor in the count of three.
    QCOMPARE(last->UNDCOD, 3);
    QCOMPARE(last->EQUIVALENCIA, 24.0);
    QCOMPARE(recordsOf<Equivale>(), 3);
}

void UpdateFormTest::aDeletionIsConfirmedAndRefusedWhileChildrenExist()
{
    addZone(1, "NORTE");
    {
        // A contact in zone 1 makes it a child of the zone, which is what stands in the way of the
        // deletion.
        File<Contacto> contacts;
        QVERIFY(contacts.open());
        contacts.rec.CONCOD = 10;
        contacts.rec.CONRAZ = "MINERA ANDINA";
        contacts.rec.ZONCOD = 1;
        QVERIFY(contacts.add());
    }
    // No answer is queued, so the recorder gives the warning's default button. The result is
    // cancelled, which shows that the default of warning 32 does not confirm a deletion.
    ZoneForm* notConfirmed = open<ZoneForm>(Request::Delete, Zona { 1, "NORTE" });
    QCOMPARE(notConfirmed->answer().response, Response::Cancelled);
    QCOMPARE(warnings_->ids(), std::vector<int> { 32 });

    warnings_->shown.clear();
    // Ok confirms the deletion (32), Ok acknowledges the refusal (13), Yes tries again (18), then
    // Ok to the second 13 and Cancel to the second 18. The zone has to be there still after both
    // tries.
    warnings_->answers
        = { WarningButton::Ok, WarningButton::Ok, WarningButton::Yes, WarningButton::Ok, WarningButton::Cancel };
    ZoneForm* refused = open<ZoneForm>(Request::Delete, Zona { 1, "NORTE" });
    QVERIFY(!refused->hostWindow());
    QCOMPARE(refused->answer().response, Response::Cancelled);
    QCOMPARE(warnings_->ids(), (std::vector<int> { 32, 13, 18, 13, 18 }));
    QVERIFY(warnings_->shown[1].text.find("Contacto") != std::string::npos);
    QCOMPARE(zoneNames(), std::vector<std::string> { "1 NORTE" });
}

void UpdateFormTest::aDeletionThatCannotStartItsTransactionIsWarnedAbout()
{
    // The zone must be stored before the other station takes hold, as the test needs a record that
    // can be read but not deleted.
    addZone(1, "NORTE");
    RefusalWait refused;
    BusyStation other;
    // Ok confirms the deletion (32), Ok acknowledges that the transaction could not start (34),
    // and Cancel declines another try (18).
    warnings_->answers = { WarningButton::Ok, WarningButton::Ok, WarningButton::Cancel };
    ZoneForm* form = open<ZoneForm>(Request::Delete, Zona { 1, "NORTE" });
    QCOMPARE(form->answer().response, Response::Cancelled);
    QCOMPARE(warnings_->ids(), (std::vector<int> { 32, 34, 18 }));
    QVERIFY(warnings_->shown[1].text.find("the delete transaction on Zona.  Delete transaction cancelled.")
        != std::string::npos);
}

void UpdateFormTest::ctrlQuoteFillsAnEntryFromTheLastCompletedRecord()
{
    ZoneForm* first = open<ZoneForm>(Request::Insert);
    QApplication::setActiveWindow(first->hostWindow());
    type(first, ZoneForm::Name, "NORTE", false);
    first->control(ZoneForm::Name)->setFocus();
    // With no completed record to copy from, the key empties the entry, so the typed "NORTE" is
    // gone and has to be typed again before OK.
    QTest::keyClick(first->control(ZoneForm::Name), Qt::Key_Apostrophe, Qt::ControlModifier);
    QCOMPARE(shown(first, ZoneForm::Name), QString()); // nothing completed yet
    type(first, ZoneForm::Name, "NORTE");
    first->press(first->okButton());

    ZoneForm* second = open<ZoneForm>(Request::Insert);
    QApplication::setActiveWindow(second->hostWindow());
    second->control(ZoneForm::Name)->setFocus();
    QTest::keyClick(second->control(ZoneForm::Name), Qt::Key_Apostrophe, Qt::ControlModifier);
    QCOMPARE(shown(second, ZoneForm::Name), QString("NORTE"));
    QCOMPARE(shown(second, ZoneForm::Code), QString("2")); // the key keeps no history
    second->press(second->cancelButton());
}

// The accounting program's table is written in single steps: a store held by another station in a
// transaction does not stand in the way of a change, a deletion or an insert.
void UpdateFormTest::aDbaseTableIsWrittenWithoutATransaction()
{
    addRates({ { .FECHA = 80000, .TC = 3.5, .TV = 3.6 }, { .FECHA = 80001, .TC = 3.51, .TV = 3.61 } });
    File<Zona> zones;
    QVERIFY(zones.open());
    // Holds the store through all three steps below. A form that opened a transaction on it would
    // end in a warning, and the list at the end allows nothing but the confirmation 32.
    BusyStation other;

    ExchangeRateForm* change
        = open<ExchangeRateForm>(Request::Change, MDH_TC { .FECHA = 80001, .TC = 3.51, .TV = 3.61 });
    QVERIFY(change->hostWindow());
    type(change, ExchangeRateForm::Buy, "3.52");
    change->press(change->okButton());
    QCOMPARE(change->answer().response, Response::Completed);

    warnings_->answers = { WarningButton::Ok };
    ExchangeRateForm* deletion
        = open<ExchangeRateForm>(Request::Delete, MDH_TC { .FECHA = 80000, .TC = 3.5, .TV = 3.6 });
    QCOMPARE(deletion->answer().response, Response::Completed);

    ExchangeRateForm* insert = open<ExchangeRateForm>(Request::Insert);
    type(insert, ExchangeRateForm::Buy, "3.55");
    insert->press(insert->okButton());
    QCOMPARE(insert->answer().response, Response::Completed);

    // The row of 3.5 was deleted, the row of 3.51 became 3.52, and the inserted 3.55 stands after
    // it.
    QCOMPARE(buyingRates(), (std::vector<double> { 3.52, 3.55 }));
    QCOMPARE(warnings_->ids(), std::vector<int> { 32 });
}

void UpdateFormTest::aDbaseRecordTheOtherProgramChangedIsShownBeforeItIsWritten()
{
    addRates({ { .FECHA = 80000, .TC = 3.5, .TV = 3.6 } });
    ExchangeRateForm* form = open<ExchangeRateForm>(Request::Change, MDH_TC { .FECHA = 80000, .TC = 3.5, .TV = 3.6 });
    {
        auto table = DbfFile<MDH_TC>::open(ratesTable(), MDH_TC_file);
        QVERIFY(table.ok());
        // Rewrites record 1 while the form still holds the rates it read, 3.5 and 3.6. The form
        // must notice this by comparing the row, as it does for a shared data file.
        QVERIFY(table->update(1, { .FECHA = 80000, .TC = 3.7, .TV = 3.8 }).ok());
    }
    type(form, ExchangeRateForm::Sell, "3.65");
    form->press(form->okButton());
    QCOMPARE(warnings_->ids(), std::vector<int> { 38 });
    QVERIFY(!form->hasReturned());
    QCOMPARE(buyingRates(), std::vector<double> { 3.7 });

    // The form now shows the other program's rates and compares against them, so a rate typed over
    // them is written by the second OK without another warning.
    type(form, ExchangeRateForm::Buy, "3.75");
    form->press(form->okButton());
    QCOMPARE(form->answer().response, Response::Completed);
    QCOMPARE(buyingRates(), std::vector<double> { 3.75 });
}

// Zones entered out of order, with gaps, the highest not the last entered: the new zone takes the
// highest code plus one.
void UpdateFormTest::numberingFollowsTheHighestCodeNotTheLastEntered()
{
    struct Case {
        std::vector<Long> entered;
        QString expected;
    };
    // In the first case the highest code is 9, so 10 is expected; one more than the last entered
    // would give 5. In { 1, 3 } the gap at 2 is not filled and 4 is expected.
    const Case cases[] = {
        { { 7, 2, 9, 4 }, "10" },
        { { 30, 5, 12 }, "31" },
        { { 1, 3 }, "4" },
        { { 8 }, "9" },
    };
    for (const auto& c : cases) {
        {
            File<Zona> zones;
            QVERIFY(zones.open());
            zones.set();
            while (zones.next()) {
                QVERIFY(zones.remove());
                // Starts the walk again after each removal, so it does not go on from a record
                // that is no longer there. The loop ends when next() finds nothing. Emptying the
                // file also removes the "NUEVA" of the case before, whose name would otherwise be
                // repeated.
                zones.set();
            }
        }
        for (const Long code : c.entered)
            addZone(code, ("ZONA " + std::to_string(code)).c_str());
        ZoneForm* form = open<ZoneForm>(Request::Insert);
        QCOMPARE(shown(form, ZoneForm::Code), c.expected);
        type(form, ZoneForm::Name, "NUEVA");
        form->press(form->okButton());
        QVERIFY(form->answer().completed());
        QCOMPARE(form->answer().recordAs<Zona>()->ZONCOD, c.expected.toInt());
    }
    QCOMPARE(warnings_->ids(), std::vector<int> {});
}

// Two new articles open at once over articles entered out of order; the second adds a unit equivalence
// under its number. Cancelling the first leaves the second's article and equivalence, and the articles
// that were there; the next insert numbers past the second.
// Another station deletes a unit listed before the highlighted one while the form is open: after the
// list is read again, Change still hands over the unit the user highlighted, not the one now on its row.
void UpdateFormTest::theHighlightedChildStaysHighlightedWhenAnEarlierOneGoes()
{
    {
        File<Articulo> articles;
        QVERIFY(articles.open());
        articles.rec = Articulo { .ARTCOD = 8, .ARTNOM = "ARROZ", .UNDCOD = 5 };
        QVERIFY(articles.add());
        File<Equivale> equivalences;
        QVERIFY(equivalences.open());
        // The list will show units 5, 8 and 9 of article 8. Row 1 is unit 8, the one the test
        // highlights.
        for (const Long unit : { 5, 8, 9 }) {
            equivalences.rec = Equivale { .ARTCOD = 8, .UNDCOD = unit, .EQUIVALENCIA = 1 };
            QVERIFY(equivalences.add());
        }
    }
    Equivale handed;
    interceptCalls([&](std::string_view, const CallRequest& request) -> std::optional<CallAnswer> {
        if (request.request == Request::Change)
            handed = *request.recordAs<Equivale>();
        // The call for a new unit is used as the moment when the other station acts: it deletes
        // unit 5 and then answers with a default CallAnswer, so the row above the highlighted one
        // disappears while the form waits.
        if (request.request == Request::Insert) {
            File<Equivale> otherStation;
            otherStation.open();
            otherStation.rec = Equivale { .ARTCOD = 8, .UNDCOD = 5 };
            if (otherStation.get("KeyControl"))
                otherStation.remove();
        }
        return CallAnswer {};
    });
    ArticleForm* form = open<ArticleForm>(Request::Change, Articulo { .ARTCOD = 8 });
    auto* units = form->control<QTableView>(ArticleForm::Units);
    QCOMPARE(units->model()->rowCount(), 3);
    units->setCurrentIndex(units->model()->index(1, 0));
    QVERIFY(form->press(ArticleForm::AddUnit)); // the list is read again when the child form returns
    QCOMPARE(units->model()->rowCount(), 2);
    // Unit 8 has moved from row 1 to row 0, and the highlight must move with it. Keeping the row
    // number would leave unit 9 highlighted and hand that one to Change.
    QCOMPARE(units->currentIndex().row(), 0);
    QVERIFY(form->press(ArticleForm::ChangeUnit));
    QCOMPARE(handed.UNDCOD, 8);
}

void UpdateFormTest::cancellingOneOfTwoOpenInsertsRemovesOnlyItsOwnRecordAndChildren()
{
    {
        File<Articulo> articles;
        QVERIFY(articles.open());
        // The highest code, 40, is entered first, so the two open forms must take 41 and 42 from
        // the highest code and not from the last one entered, 3.
        for (const Long code : { 40, 12, 3 }) {
            articles.rec = Articulo { .ARTCOD = code, .ARTNOM = "ARTICULO " + std::to_string(code) };
            QVERIFY(articles.add());
        }
    }
    interceptCalls([&](std::string_view name, const CallRequest& request) -> std::optional<CallAnswer> {
        calls_.emplace_back(name);
        if (name != "UPDATEEQUIVALE" || request.request != Request::Insert)
            return CallAnswer {};
        // The line arrives with the number of the form that called, 42 here, so the equivalence
        // belongs to the second article.
        Equivale line = *request.recordAs<Equivale>();
        line.UNDCOD = 4;
        File<Equivale> equivalences;
        equivalences.open();
        equivalences.rec = line;
        equivalences.add();
        return CallAnswer { Response::Completed, line };
    });
    ArticleForm* first = open<ArticleForm>(Request::Insert);
    ArticleForm* second = open<ArticleForm>(Request::Insert);
    QCOMPARE(shown(first, ArticleForm::Code), QString("41"));
    QCOMPARE(shown(second, ArticleForm::Code), QString("42"));
    QVERIFY(second->press(ArticleForm::AddUnit));

    first->press(first->cancelButton());
    QCOMPARE(first->answer().response, Response::Cancelled);
    auto codes = [] {
        std::vector<Long> out;
        File<Articulo> articles;
        articles.open();
        // Walks by article code, so the expected lists are in order of code although the articles
        // were entered as 40, 12, 3.
        articles.set("Articu06");
        while (articles.next())
            out.push_back(articles.rec.ARTCOD);
        return out;
    };
    // 41 is gone with the first form, while 42 stays, although its form is still open and not
    // completed. The equivalence under it stays too.
    QCOMPARE(codes(), (std::vector<Long> { 3, 12, 40, 42 }));
    QCOMPARE(recordsOf<Equivale>(), 1);

    ArticleForm* third = open<ArticleForm>(Request::Insert);
    QCOMPARE(shown(third, ArticleForm::Code), QString("43"));
    third->press(third->cancelButton());
    second->press(second->cancelButton());
    QCOMPARE(codes(), (std::vector<Long> { 3, 12, 40 }));
    QCOMPARE(recordsOf<Equivale>(), 0);
}

// Another station renumbers the header (and its lines) while the form is open on it. The form shows
// the stored number after warning 38; the user's new number, written by the second OK, must carry the
// lines from the number they hold now, not from the one the form first read.
void UpdateFormTest::aCodeAnotherStationChangedMeanwhileIsCarriedFromWhereItIsStored()
{
    File<CabMov> headers;
    File<DetMov> lines;
    QVERIFY(headers.open() && lines.open());
    for (const Long number : { 300, 100 }) {
        headers.rec = CabMov {};
        headers.rec.NROMOV = number;
        QVERIFY(headers.add());
    }
    for (const Long number : { 100, 300, 100 }) {
        lines.rec = DetMov {};
        lines.rec.NROMOV = number;
        QVERIFY(lines.add());
    }
    CabMov handed {};
    handed.NROMOV = 100;
    MovementHeaderForm* form = open<MovementHeaderForm>(Request::Change, handed);

    {
        File<CabMov> otherStation;
        QVERIFY(otherStation.open());
        otherStation.rec.NROMOV = 100;
        QVERIFY(otherStation.get("CabMov01"));
        // The snapshot must be taken before the number is changed: it holds the old number, by
        // which the update finds the lines to carry. After it the header and its two lines stand
        // at 150.
        const LinkSnapshot snapshot = RISNAP(otherStation);
        otherStation.rec.NROMOV = 150;
        QVERIFY(RIUPDATE(otherStation, snapshot, false).done());
    }

    // The form still compares against the 100 it read, so this OK writes nothing; the typed 200 is
    // replaced by the stored 150 and must be typed again.
    type(form, MovementHeaderForm::Number, "200");
    form->press(form->okButton());
    QCOMPARE(warnings_->ids(), std::vector<int> { 38 });
    QCOMPARE(shown(form, MovementHeaderForm::Number), QString("150"));
    type(form, MovementHeaderForm::Number, "200");
    form->press(form->okButton());
    QVERIFY(form->answer().completed());

    auto numbers = [](auto& file) {
        std::vector<Long> out;
        file.set();
        while (file.next())
            out.push_back(file.rec.NROMOV);
        std::ranges::sort(out);
        return out;
    };
    QCOMPARE(numbers(headers), (std::vector<Long> { 200, 300 }));
    // The two lines went from 100 to 150 with the other station and from 150 to 200 with the form.
    // Had the form carried them from 100 it would have found none, and they would still be at 150.
    // The line of 300 is untouched.
    QCOMPARE(numbers(lines), (std::vector<Long> { 200, 200, 300 }));
}

// The zone was deleted at another station after the form read it: OK says so (warning 35), and leaving
// without writing leaves it deleted.
void UpdateFormTest::aRecordAnotherStationDeletedMeanwhileIsNotWrittenAgain()
{
    addZone(2, "SUR");
    addZone(4, "CENTRO");
    ZoneForm* form = open<ZoneForm>(Request::Change, Zona { 4, "CENTRO" });
    {
        File<Zona> otherStation;
        QVERIFY(otherStation.open());
        otherStation.rec.ZONCOD = 4;
        QVERIFY(otherStation.get("Zona01"));
        QVERIFY(otherStation.remove());
    }
    type(form, ZoneForm::Name, "CENTRO BAJO");
    // Ok acknowledges that the record is gone (35), and No leaves the form without writing (16).
    warnings_->answers = { WarningButton::Ok, WarningButton::No };
    form->press(form->okButton());
    QCOMPARE(warnings_->ids(), (std::vector<int> { 35, 16 }));
    QVERIFY(form->hasReturned());
    QCOMPARE(form->answer().response, Response::Cancelled);
    QCOMPARE(zoneNames(), std::vector<std::string> { "2 SUR" });
}

// Lines and units entered out of order: a code typed in another case finds its line, a code that only
// starts another one or sorts beside it does not (the pick list opens), and a unit is found by value.
void UpdateFormTest::lookupsFindCodesInAnyCaseWhateverOrderTheyWereEnteredIn()
{
    {
        File<Linea> lines;
        QVERIFY(lines.open());
        // "AB" is stored together with "ABA" and "ABB", which start with it, and is entered after
        // them, so a lookup that took the nearest key or the first match in file order would give
        // the wrong line.
        for (const char* code : { "ZZZ", "ABB", "ABA", "AB" }) {
            lines.rec = Linea { .LINCOD = code, .LINNOM = std::string("LINEA ") + code };
            QVERIFY(lines.add());
        }
        File<Unidades> units;
        QVERIFY(units.open());
        for (const Long code : { 9, 3, 5 }) {
            units.rec = Unidades { .UNDCOD = code, .UNDNOM = "UNIDAD " + std::to_string(code) };
            QVERIFY(units.add());
        }
    }
    struct LineCase {
        QString typed;
        QString name; // empty: not found, the pick list opens
    };
    const LineCase lineCases[] = {
        { "aba", "LINEA ABA" },
        { "ab", "LINEA AB" },
        { "Abb", "LINEA ABB" },
        { "zzz", "LINEA ZZZ" },
        { "abc", "" },
        { "a", "" },
        { "zz", "" },
    };
    ArticleForm* form = open<ArticleForm>(Request::Insert);
    for (const auto& c : lineCases) {
        // The same form is used for all the cases, so the calls are counted afresh for each: one
        // pick list for a code not found, none for a code found. The list is cancelled by the
        // handler from init().
        calls_.clear();
        type(form, ArticleForm::Line, c.typed);
        // The name has to be blank for a code not found, so the name from the last line found must
        // not linger in the form.
        QCOMPARE(shown(form, ArticleForm::LineName), c.name);
        QCOMPARE(calls_.size(), std::size_t { c.name.isEmpty() ? 1u : 0u });
        // A code not found is said not to exist, under its entry, while the pick list is offered.
        QCOMPARE(
            form->refusalShown().contains("NO EXISTE EL CODIGO " + c.typed, Qt::CaseInsensitive), c.name.isEmpty());
    }
    struct UnitCase {
        QString typed;
        QString name;
        std::vector<int> warnings;
    };
    // 4 lies between two stored units and 10 beyond the highest; neither may be taken for a
    // neighbour. The last case leaves the valid unit 9 in the form, which the final OK needs.
    const UnitCase unitCases[] = {
        { "5", "UNIDAD 5", {} },
        { "3", "UNIDAD 3", {} },
        { "4", "", { 11 } },
        { "10", "", { 11 } },
        { "9", "UNIDAD 9", {} },
    };
    for (const auto& c : unitCases) {
        warnings_->shown.clear();
        type(form, ArticleForm::Unit, c.typed);
        QCOMPARE(shown(form, ArticleForm::UnitName), c.name);
        QCOMPARE(warnings_->ids(), c.warnings);
    }
    // The last line tried, "zz", was not found, so a good one is typed before OK. The record then
    // keeps the code as typed, "aba", and not as the line file has it, "ABA".
    type(form, ArticleForm::Line, "aba");
    type(form, ArticleForm::Name, "ARROZ");
    form->press(form->okButton());
    QVERIFY(form->answer().completed());
    QCOMPARE(form->answer().recordAs<Articulo>()->LINCOD.str(), std::string("aba"));
    QCOMPARE(form->answer().recordAs<Articulo>()->UNDCOD, 9);
}

// Lines of one movement whose keys are equal without regard to case, entered in either order: each one
// handed to the form is the one changed, and a deletion removes that one only.
void UpdateFormTest::aLineIsFoundAmongLinesWhoseKeyDiffersOnlyInCase()
{
    struct Stored {
        const char* line;
        double quantity;
    };
    // Three lines of one movement and article whose codes differ just in case; the quantity tells
    // them apart. Each order puts another of them first, so a form that took the first record with
    // an equal key would fail for some of them.
    const std::vector<Stored> orders[] = {
        { { "ABA", 1 }, { "aba", 2 }, { "Aba", 3 } },
        { { "aba", 2 }, { "Aba", 3 }, { "ABA", 1 } },
        { { "Aba", 3 }, { "ABA", 1 }, { "aba", 2 } },
    };
    auto stored = [] {
        std::vector<std::pair<std::string, double>> out;
        File<DetMov> lines;
        lines.open();
        lines.set();
        while (lines.next())
            out.emplace_back(lines.rec.LINCOD.str(), lines.rec.CANTID);
        // std::string compares byte by byte, capitals before small letters, so the rows come out
        // as "ABA", "Aba", "aba". The expected list further down is written in that order.
        std::ranges::sort(out);
        return out;
    };
    auto line = [](const char* code, double quantity) {
        DetMov d {};
        d.NROMOV = 100;
        d.LINCOD = code;
        d.ARTCOD = 7;
        d.CANTID = quantity;
        return d;
    };
    for (const auto& order : orders) {
        // Each of the three lines is handed over once under each order, nine runs in all. Every
        // run empties and refills the file, since the run before changed one line and deleted it.
        for (const Stored& handed : order) {
            {
                File<DetMov> lines;
                QVERIFY(lines.open());
                lines.set();
                while (lines.next()) {
                    QVERIFY(lines.remove());
                    lines.set();
                }
                for (const Stored& s : order) {
                    lines.rec = line(s.line, s.quantity);
                    QVERIFY(lines.add());
                }
            }
            warnings_->shown.clear();
            MovementLineForm* change = open<MovementLineForm>(Request::Change, line(handed.line, handed.quantity));
            QVERIFY2(change->hostWindow(), handed.line);
            QCOMPARE(shown(change, MovementLineForm::Line), QString(handed.line));
            type(change, MovementLineForm::Quantity, "9");
            change->press(change->okButton());
            QVERIFY(change->answer().completed());
            auto expected = std::vector<std::pair<std::string, double>> { { "ABA", 1 }, { "Aba", 3 }, { "aba", 2 } };
            // Just the line handed over may have the new quantity 9; a change written to one of
            // its twins would show as a difference in two rows.
            for (auto& [code, quantity] : expected)
                if (code == handed.line)
                    quantity = 9;
            QCOMPARE(stored(), expected);

            warnings_->answers = { WarningButton::Ok };
            // The record handed over has the quantity 9, as a list read again after the change
            // would have it, and the deletion must take out this line and leave the other two.
            MovementLineForm* deletion = open<MovementLineForm>(Request::Delete, line(handed.line, 9));
            QCOMPARE(deletion->answer().response, Response::Completed);
            std::erase_if(expected, [&](const auto& row) { return row.first == handed.line; });
            QCOMPARE(stored(), expected);
            QCOMPARE(warnings_->ids(), std::vector<int> { 32 });
        }
    }
}

// While the deletion is being confirmed, the accounting program rewrites its table: the record confirmed
// is the one deleted, wherever it now stands, and one the program removed meanwhile is deleted nowhere.
void UpdateFormTest::aDbaseDeletionRemovesTheConfirmedRecordWhereverTheOtherProgramMovedIt()
{
    // Shows each warning to the recorder, after letting the other program act once.
    class ActingPresenter final : public WarningPresenter {
    public:
        explicit ActingPresenter(WarningRecorder& recorder)
            : recorder_(recorder)
        {
            installWarningPresenter(this);
        }
        // Puts the recorder back, so that warnings after this case go to it again and not to an
        // object that no longer exists.
        ~ActingPresenter() override { installWarningPresenter(&recorder_); }
        WarningButton present(const ShownWarning& warning) override
        {
            // The action is taken out of act_ before it runs, so it happens at the first warning
            // and not at the later ones. It runs before the answer is given, which places it after
            // the form read the record and before the deletion.
            if (auto act = std::exchange(act_, {}))
                act();
            return recorder_.present(warning);
        }
        std::function<void()> act_;

    private:
        WarningRecorder& recorder_;
    };
    const MDH_TC a { .FECHA = 80000, .TC = 3.5, .TV = 3.6 };
    const MDH_TC b { .FECHA = 80001, .TC = 3.51, .TV = 3.61 };
    const MDH_TC c { .FECHA = 80002, .TC = 3.52, .TV = 3.62 };
    struct Case {
        std::vector<MDH_TC> rewritten; // the table as the other program leaves it
        std::vector<double> left;
        std::vector<int> warnings;
    };
    // In each case the record confirmed is b, with 3.51. In the second case b ends up as record 3
    // and the rows left are 3.52 and 3.5; in the third it is not in the table any more, so both
    // remaining rows stay.
    const Case cases[] = {
        { { b, c }, { 3.52 }, { 32 } }, // the first day removed: the others moved up
        { { c, a, b }, { 3.52, 3.5 }, { 32 } }, // reordered
        { { a, c }, { 3.5, 3.52 }, { 32, 35, 18 } }, // the day itself removed
    };
    for (const auto& k : cases) {
        // Creates the table anew for each case, so b starts as record 2 each time.
        addRates({ a, b, c });
        warnings_->shown.clear();
        // The first Ok confirms the deletion. The other two answers are used in the last case
        // alone: Ok to 35, the record is gone, and No to 18, no further try. What is left over is
        // replaced in the next round.
        warnings_->answers = { WarningButton::Ok, WarningButton::Ok, WarningButton::No };
        ActingPresenter presenter(*warnings_);
        presenter.act_ = [&] { packRates(k.rewritten, 3); };
        ExchangeRateForm* deletion = open<ExchangeRateForm>(Request::Delete, b);
        QCOMPARE(warnings_->ids(), k.warnings);
        // A single warning is the confirmation, so the deletion went through; more than one means
        // that the record was not found and the form answers cancelled.
        QCOMPARE(deletion->answer().response, k.warnings.size() == 1 ? Response::Completed : Response::Cancelled);
        QCOMPARE(buyingRates(), k.left);
    }
}

// The program packed its table while the form was open: the day is changed where it now stands, and the
// day that took its place is left as it is.
void UpdateFormTest::aDbaseRecordTheOtherProgramMovedIsChangedWhereItNowStands()
{
    const MDH_TC a { .FECHA = 80000, .TC = 3.5, .TV = 3.6 };
    const MDH_TC b { .FECHA = 80001, .TC = 3.51, .TV = 3.61 };
    const MDH_TC c { .FECHA = 80002, .TC = 3.52, .TV = 3.62 };
    addRates({ a, b, c });
    ExchangeRateForm* form = open<ExchangeRateForm>(Request::Change, c);
    // The form read c as record 3. After the packing b is record 1, c is record 2 and record 3 is
    // marked deleted, so a write by the old record number would miss c.
    packRates({ b, c }, 3);
    type(form, ExchangeRateForm::Buy, "3.59");
    form->press(form->okButton());
    // Moving a record is not changing it: c holds the same values as when the form read it, so
    // warning 38 must not appear.
    QCOMPARE(warnings_->ids(), std::vector<int> {});
    QCOMPARE(form->answer().response, Response::Completed);
    QCOMPARE(buyingRates(), (std::vector<double> { 3.51, 3.59 }));
}

} // namespace vlm::test

// The class with Q_OBJECT is defined in this source file and not in a header, so the code moc
// makes for it is included below, where the class is already complete.
VELMOR_QT_TEST_MAIN(tst_update_form, vlm::test::UpdateFormTest)
#include "update_form_test.moc"
