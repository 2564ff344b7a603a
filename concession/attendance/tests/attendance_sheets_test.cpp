// The attendance sheets and the meal reports' windows driven as a user drives them, on either store: a
// worker's days or a day's workers listed, their meals marked through the form (and only their meals),
// another station writing while the form is open, and a summary refused while a kitchen order holds
// the station's work file.

// Qt's headers come first: moc cannot read <compare> unless Qt has read it before.
// clang-format off
#include <QApplication>
#include <QCalendarWidget>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>
#include <QToolButton>
// clang-format on

#include "concession/attendance/windows/asistencia_fecha.h"
#include "concession/attendance/windows/asistencia_trabajador.h"
#include "concession/attendance/windows/select_trabajad.h"
#include "concession/attendance/windows/update_asistenc.h"
#include "concession/attendance/windows/winasistencia.h"
#include "concession/procedures.h"
#include "dictionary/picture.h"
#include "dictionary/records/asistenc.h"
#include "dictionary/records/repcnc01.h"
#include "dictionary/records/trabajad.h"
#include "dictionary/work_file_run.h"
#include "shell/support/calendar_popup.h"
#include "shell/support/procedure_registry.h"
#include "shell/support/tests/qt_test_program.h"
#include "shell/support/tests/question_recorder.h"
#include "shell/support/tests/shown_whole.h"
#include "shell/support/tests/window_test_bench.h"

#include <memory>
#include <string>

namespace vlm::test {

using namespace concession;

// Drives the two attendance sheets, the meal form, the worker pick list and a summary window
// through their controls, then checks both what they show and what the store holds. Each test
// starts from init's freshly opened bench, adds workers and days straight into the files, and only
// then starts a window. Results are read back through stored() or all<>(), so a form's own copy of
// a row is not taken as proof that it was written. Calls to other procedures are either recorded
// in calls_ and answered by answer_, or driven while modal. A second File on the same table plays
// the other station.
class AttendanceSheetsTest : public QObject, public WindowTestBench {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void theWorkerSheetListsTheChosenWorkersDays();
    void aWorkerNotOnFileOpensThePickList();
    void aSevenDigitCodeIsTypedAndShownWhole();
    void theDaySheetListsEveryWorkerOfTheDayInCodeOrder();
    void rowsAreNeitherAddedNorDeletedFromTheSheets();
    void theFormWritesOnlyAChangedMeal();
    void aRowAnotherStationChangedShowsItsVersion();
    void aRowWhoseWorkerIsGoneCannotBeSaved();
    void theHistoryKeyCopiesOnlyTheMeals();
    void thePickListOffersEveryWorkerByName();
    void aSummaryRunsThroughTheWorkFileUnlessAKitchenOrderHoldsIt();

private:
    static void addWorker(Long code, const char* names, const char* active = "SI");
    static void addDay(Long worker, StdDate day, const char* breakfast = "NO");
    // Dates are compared as text in the picture the tests expect of the lists, day first: 1
    // February 2024 gives 01/02/2024. The same text is typed into the date entries.
    static QString shown(StdDate day) { return QString::fromStdString(Picture::parse("@d06b")->format(day)); }
    static Asistenc stored(Long worker, StdDate day);
    static void markDinnerElsewhere();
    static void choose(Procedure& form, int group, const char* value);
    static QString chosen(Procedure& form, int group);
    std::unique_ptr<QuestionRecorder> questions_;
    // Read once, when the test object is built, so the rows added and the dates expected from them
    // are counted from the same day.
    const StdDate today_ = today();
};

void AttendanceSheetsTest::initTestCase()
{
    // Qt Test runs this once, before the first init. The procedures have to be registered by then,
    // because the pick list is later called by its name.
    registerProcedures(ProcedureRegistry::instance());
}

void AttendanceSheetsTest::init()
{
    // Runs before every test. The bench comes first, since the rights and the windows of the test
    // belong to it.
    openBench();
    for (const char* right : { "Asistencia_Trabajador", "Asistencia_Fecha", "WinAsistencia_Fecha_Tipo" })
        rights_->masks[right] = 0x1;
    // A new recorder for each test starts with nothing told, which lets the summary test expect
    // first none and then exactly one message.
    questions_ = std::make_unique<QuestionRecorder>();
}

void AttendanceSheetsTest::cleanup()
{
    // Undoes init in reverse order: the recorder goes while the bench is still open.
    questions_.reset();
    closeBench();
}

// The lambda replaces the whole record, so fields not named here take their defaults. The type is
// OBRERO for all workers; a test varies only the code, the name and whether he is active.
void AttendanceSheetsTest::addWorker(Long code, const char* names, const char* active)
{
    addRecord<Trabajad>(
        [&](Trabajad& r) { r = Trabajad { .TRACOD = code, .NOMBRES = names, .TIPO = "OBRERO", .ACTIVO = active }; });
}

// Does not look for the worker, which is how tests get rows whose worker is not on file. Lunch and
// dinner start at NO and the destination at MINA, so a later SI or COM must come from the test's
// own steps or from its breakfast argument.
void AttendanceSheetsTest::addDay(Long worker, StdDate day, const char* breakfast)
{
    // Year and month are taken from the day so that the three fields agree: 29 February 2024 gives
    // ANO 2024 and MES 2. DIA is the fixed text LUNES whatever the date, so no test can draw on
    // the weekday.
    const auto ymd = fromStdDate(day);
    addRecord<Asistenc>([&](Asistenc& r) {
        r = Asistenc { .ANO = static_cast<int>(ymd.year()),
            .MES = static_cast<Long>(static_cast<unsigned>(ymd.month())),
            .FECHA = day,
            .DIA = "LUNES",
            .TRACOD = worker,
            .DESAYUNO = breakfast,
            .ALMUERZO = "NO",
            .DESTINO = "MINA",
            .CENA = "NO" };
    });
}

// Reads the table anew on each call and returns a copy of the matching row. With no match it
// returns a default record, whose fields then fail the comparison with SI or NO.
Asistenc AttendanceSheetsTest::stored(Long worker, StdDate day)
{
    for (const Asistenc& row : all<Asistenc>())
        if (row.TRACOD == worker && row.FECHA == day)
            return row;
    return {};
}

// Another station marks the dinner of the first row.
void AttendanceSheetsTest::markDinnerElsewhere()
{
    // A separate File with its own record buffer, so the open form learns of this write only
    // through the store.
    File<Asistenc> other;
    QVERIFY(other.open());
    // Positions by key and takes the first row. The tests that call this hold a single attendance
    // row, so it is the one their form has open; a second row could sort ahead of it.
    other.set("KeyTrabajador_Fecha");
    // A QVERIFY that fails here leaves only this helper; the calling test goes on, though it is
    // already marked as failed.
    QVERIFY(other.next());
    other.rec.CENA = "SI";
    QVERIFY(other.put());
}

// Clicks the button as a user would instead of setting its state, so whatever the form does on a
// click happens too. The text must match exactly; if no button carries it nothing is clicked, and
// the test's later comparison has to show it.
void AttendanceSheetsTest::choose(Procedure& form, int group, const char* value)
{
    for (QRadioButton* radio : form.control(group)->findChildren<QRadioButton*>())
        if (radio->text() == value)
            radio->click();
}

// Gives the text of the checked button, or an empty string while none in the group is checked.
QString AttendanceSheetsTest::chosen(Procedure& form, int group)
{
    for (QRadioButton* radio : form.control(group)->findChildren<QRadioButton*>())
        if (radio->isChecked())
            return radio->text();
    return {};
}

// Empty until a worker is chosen; then his row of today, his days of a range typed or picked in the
// calendar, and no other worker's.
void AttendanceSheetsTest::theWorkerSheetListsTheChosenWorkersDays()
{
    addWorker(7, "QUISPE ÑAUPA, JOSÉ");
    addWorker(8, "TORRES");
    for (int day = -3; day <= 3; ++day)
        addDay(7, today_ + day);
    // Another worker's row on a day inside every range tried around today: it would add a line if
    // the sheet filtered by date alone.
    addDay(8, today_);
    auto* sheet = startBrowse<ASISTENCIA_TRABAJADOR>();
    QVERIFY(sheet);
    QCOMPARE(sheet->windowTitle(), QString("ASISTENCIA POR TRABAJADOR"));
    QCOMPARE(sheet->browseList(0).table()->model()->rowCount(), 0);

    type(sheet, ASISTENCIA_TRABAJADOR::WorkerEntry, "7");
    // Seven rows exist for worker 7, from three days back to three ahead; only today's shows,
    // because the sheet's range starts as today alone.
    QCOMPARE(column(*sheet, 2), QStringList { shown(today_) });
    QCOMPARE(
        sheet->control<QLineEdit>(ASISTENCIA_TRABAJADOR::WorkerName)->text().trimmed(), QString("QUISPE ÑAUPA, JOSÉ"));

    // Both ends of the range count: from two days back to one day ahead gives four rows.
    type(sheet, ASISTENCIA_TRABAJADOR::From, shown(today_ - 2));
    type(sheet, ASISTENCIA_TRABAJADOR::To, shown(today_ + 1));
    QCOMPARE(
        column(*sheet, 2), (QStringList { shown(today_ - 2), shown(today_ - 1), shown(today_), shown(today_ + 1) }));

    sheet->control<QToolButton>(ASISTENCIA_TRABAJADOR::ToCalendar)->click();
    auto* popup = qobject_cast<CalendarPopup*>(QApplication::activePopupWidget());
    QVERIFY(popup);
    const auto later = fromStdDate(today_ + 3);
    // The calendar's signal is emitted directly with the date's parts, which avoids having to find
    // the day's cell on the screen.
    emit popup->calendar()->clicked(QDate(static_cast<int>(later.year()), static_cast<int>(unsigned(later.month())),
        static_cast<int>(unsigned(later.day()))));
    // The range now runs from today - 2 to today + 3, both included: six rows.
    QCOMPARE(sheet->browseList(0).table()->model()->rowCount(), 6);

    // A whole month, leap day included, and nothing of the days around it.
    for (unsigned day = 1; day <= 29; ++day)
        addDay(7, toStdDate(2024, 2, day));
    addDay(7, toStdDate(2024, 3, 1));
    addDay(7, toStdDate(2024, 1, 31));
    type(sheet, ASISTENCIA_TRABAJADOR::From, "01/02/2024");
    type(sheet, ASISTENCIA_TRABAJADOR::To, "29/02/2024");
    QTableView* list = sheet->browseList(0).table();
    QCOMPARE(column(*sheet, 2).front(), QString("01/02/2024"));
    // The model may hold only part of the 29 rows, so the End key is needed before the last day
    // can be expected at the bottom.
    QTest::keyClick(list, Qt::Key_End);
    QCOMPARE(column(*sheet, 2).back(), QString("29/02/2024"));
    QStringList days;
    // Expected days are counted back from the 29th by as many rows as the model holds, so the test
    // does not depend on the list's height. With 20 rows loaded they run from 10 to 29; with all
    // 29 loaded, from 1.
    for (int day = 29 - list->model()->rowCount() + 1; day <= 29; ++day)
        days << QString("%1/02/2024").arg(day, 2, 10, QChar('0'));
    QCOMPARE(column(*sheet, 2), days);
    QVERIFY(sheet->press(ASISTENCIA_TRABAJADOR::Close));
}

// A typed code no worker has opens the pick list; a cancelled pick keeps the focus on the code, a
// worker picked is listed.
void AttendanceSheetsTest::aWorkerNotOnFileOpensThePickList()
{
    addWorker(8, "TORRES");
    addDay(8, today_);
    recordCalls();
    auto* sheet = startBrowse<ASISTENCIA_TRABAJADOR>();
    QVERIFY(sheet);
    // No answer_ is set yet, so the recorded call brings back no worker and stands for a cancelled
    // pick.
    type(sheet, ASISTENCIA_TRABAJADOR::WorkerEntry, "99");
    QCOMPARE(calls_, std::vector<std::string> { "SELECTTRABAJAD" });
    QCOMPARE(QApplication::focusWidget(), sheet->control(ASISTENCIA_TRABAJADOR::WorkerEntry));

    // From here the pick list is answered with a completed record that carries only the code; the
    // sheet has to find the worker's rows from that.
    answer_ = [](std::string_view, const CallRequest&) {
        return std::optional<CallAnswer>(CallAnswer { Response::Completed, Trabajad { .TRACOD = 8 } });
    };
    QVERIFY(sheet->press(ASISTENCIA_TRABAJADOR::PickWorker));
    QCOMPARE(sheet->LD_TRACOD, 8);
    QCOMPARE(column(*sheet, 2), QStringList { shown(today_) });
}

// A code of the personnel file's seven digits is typed in the worker sheet (an eighth digit is refused,
// saying why) and reaches its worker without the pick list; both sheets and the form show it whole.
void AttendanceSheetsTest::aSevenDigitCodeIsTypedAndShownWhole()
{
    // Exactly fifty characters, the full width of a name, and 56 bytes in UTF-8 because six of its
    // letters take two. A limit counted in bytes would cut it and fail the comparisons below.
    const QString fullName = "ÑAUPARI CCAHUANA DE LA PEÑA, JOSÉ MARÍA ÁNGEL RUÍZ";
    addWorker(9999999, fullName.toStdString().c_str());
    // The smallest code of seven digits beside the largest. They are added in descending order, so
    // the ascending list of the day sheet cannot be mere order of entry.
    addWorker(1000000, "QUISPE");
    addDay(9999999, today_);
    addDay(1000000, today_);
    recordCalls();
    auto* sheet = startBrowse<ASISTENCIA_TRABAJADOR>();
    QVERIFY(sheet);
    type(sheet, ASISTENCIA_TRABAJADOR::WorkerEntry, "9999999");
    QVERIFY(calls_.empty());
    QCOMPARE(sheet->LD_TRACOD, 9999999);
    QCOMPARE(sheet->control<QLineEdit>(ASISTENCIA_TRABAJADOR::WorkerEntry)->text().trimmed(), QString("9999999"));
    QVERIFY(entryHoldsWhole(sheet->control<QLineEdit>(ASISTENCIA_TRABAJADOR::WorkerEntry), "9999999"));
    QCOMPARE(sheet->control<QLineEdit>(ASISTENCIA_TRABAJADOR::WorkerName)->text().trimmed(), fullName);
    QCOMPARE(column(*sheet, 2), QStringList { shown(today_) });

    // Eight digits are refused at the entry itself: the pick list is not called and LD_TRACOD
    // keeps the last good code.
    type(sheet, ASISTENCIA_TRABAJADOR::WorkerEntry, "12345678");
    QVERIFY2(sheet->refusalShown().contains("Hasta 7 cifras"), qPrintable(sheet->refusalShown()));
    QVERIFY(calls_.empty());
    QCOMPARE(sheet->LD_TRACOD, 9999999);

    auto* byDay = startBrowse<ASISTENCIA_FECHA>();
    QVERIFY(byDay);
    QCOMPARE(column(*byDay, 0), (QStringList { "1000000", "9999999" }));
    QCOMPARE(column(*byDay, 1), (QStringList { "QUISPE", fullName }));
    QVERIFY(columnHoldsWhole(byDay->browseList(0).table(), 0, "9999999"));

    auto* form = open<UPDATEASISTENC>(Request::Change, stored(9999999, today_));
    QCOMPARE(form->control<QLineEdit>(UPDATEASISTENC::Worker)->text().trimmed(), QString("9999999"));
    QVERIFY(entryHoldsWhole(form->control<QLineEdit>(UPDATEASISTENC::Worker), "9999999"));
}

// Every worker with a row that day, an inactive one too and one gone from the file (without a name),
// in code order.
void AttendanceSheetsTest::theDaySheetListsEveryWorkerOfTheDayInCodeOrder()
{
    addWorker(30, "ZAPATA");
    addWorker(4, "ÁLVAREZ", "NO");
    addDay(30, today_);
    // No worker 51 is ever added, so this row must be listed with an empty name. The codes are
    // also added out of order: 30, 51, 4.
    addDay(51, today_);
    addDay(4, today_, "SI");
    addDay(4, today_ + 1);
    auto* sheet = startBrowse<ASISTENCIA_FECHA>();
    QVERIFY(sheet);
    QCOMPARE(sheet->windowTitle(), QString("ASISTENCIA POR FECHA"));
    // Code, name, breakfast, lunch, destination and dinner. Short codes are padded to four digits,
    // 4 to 0004, while those of seven digits show as they are.
    QCOMPARE(row(*sheet, 0), (QStringList { "0004", "ÁLVAREZ", "SI", "NO", "MINA", "NO" }));
    QCOMPARE(column(*sheet, 0), (QStringList { "0004", "0030", "0051" }));
    QCOMPARE(column(*sheet, 1), (QStringList { "ÁLVAREZ", "ZAPATA", "" }));

    // Only worker 4 has a row tomorrow. That row was absent from the first list and must now be
    // the only one.
    type(sheet, ASISTENCIA_FECHA::Day, shown(today_ + 1));
    QCOMPARE(column(*sheet, 0), QStringList { "0004" });
}

// Insert and Delete, from the buttons or the keys of either sheet, end in the standard warnings and
// leave the rows as they were.
void AttendanceSheetsTest::rowsAreNeitherAddedNorDeletedFromTheSheets()
{
    addWorker(7, "QUISPE");
    addDay(7, today_);
    auto* byWorker = startBrowse<ASISTENCIA_TRABAJADOR>();
    QVERIFY(byWorker);
    type(byWorker, ASISTENCIA_TRABAJADOR::WorkerEntry, "7");
    auto* byDay = startBrowse<ASISTENCIA_FECHA>();
    QVERIFY(byDay);
    QCOMPARE(byWorker->control<QPushButton>(ASISTENCIA_TRABAJADOR::Insert)->text(), QString("&Insert"));
    QCOMPARE(byDay->control<QPushButton>(ASISTENCIA_FECHA::Delete)->text(), QString("&Delete"));

    QVERIFY(byWorker->press(ASISTENCIA_TRABAJADOR::Insert));
    QVERIFY(byWorker->press(ASISTENCIA_TRABAJADOR::Delete));
    actOn(byDay->browseList(0).table(), "insert", 0);
    actOn(byDay->browseList(0).table(), "delete", 0);
    // The warnings add up in the order of the actions: 19 for an insert and 21 for a delete, first
    // from the buttons of one sheet, then from the list of the other.
    QCOMPARE(warnings_->ids(), (std::vector<int> { 19, 21, 19, 21 }));
    // The store is checked as well as the lists, since a list left unrefreshed would still look
    // right.
    QCOMPARE(all<Asistenc>().size(), std::size_t(1));
    QCOMPARE(column(*byWorker, 2), QStringList { shown(today_) });
    QCOMPARE(column(*byDay, 0), QStringList { "0007" });
}

// The worker and the day are shown, not typed; OK without a change writes nothing (another station's
// change made meanwhile stays, unwarned); a meal changed is written.
void AttendanceSheetsTest::theFormWritesOnlyAChangedMeal()
{
    addWorker(7, "QUISPE ÑAUPA, JOSÉ");
    addDay(7, today_);
    auto* form = open<UPDATEASISTENC>(Request::Change, stored(7, today_));
    QVERIFY(form->hostWindow());
    QCOMPARE(form->windowTitle(), QString("Cambiando la Asistencia"));
    for (int shownOnly : { UPDATEASISTENC::Worker, UPDATEASISTENC::Year, UPDATEASISTENC::Month, UPDATEASISTENC::Date,
             UPDATEASISTENC::Day })
        QVERIFY(form->control<QLineEdit>(shownOnly)->isReadOnly());
    QCOMPARE(form->control<QLineEdit>(UPDATEASISTENC::WorkerName)->text().trimmed(), QString("QUISPE ÑAUPA, JOSÉ"));
    // Written after the form has read its row, so the form still holds NO for the dinner. If OK
    // wrote the unchanged row back, the SI checked below would be lost.
    markDinnerElsewhere();
    QVERIFY(form->press(form->okButton()));
    QVERIFY(form->hasReturned());
    QVERIFY(warnings_->shown.empty());
    QCOMPARE(stored(7, today_).CENA.str(), std::string("SI"));

    // Opened on a fresh read, so this form starts with the other station's dinner and its save
    // must keep it.
    auto* second = open<UPDATEASISTENC>(Request::Change, stored(7, today_));
    choose(*second, UPDATEASISTENC::Breakfast, "SI");
    choose(*second, UPDATEASISTENC::Destination, "COM");
    QVERIFY(second->press(second->okButton()));
    QVERIFY(second->hasReturned());
    const Asistenc written = stored(7, today_);
    QCOMPARE(written.DESAYUNO.str(), std::string("SI"));
    QCOMPARE(written.DESTINO.str(), std::string("COM"));
    QCOMPARE(written.CENA.str(), std::string("SI"));
    // Still one row: the change was written over the existing record, not added beside it.
    QCOMPARE(all<Asistenc>().size(), std::size_t(1));
}

// Another station marks the dinner while the form is open: OK shows its version and stays; a second
// OK writes what is shown.
void AttendanceSheetsTest::aRowAnotherStationChangedShowsItsVersion()
{
    addWorker(7, "QUISPE");
    addDay(7, today_);
    auto* form = open<UPDATEASISTENC>(Request::Change, stored(7, today_));
    // The lunch is marked before the other station writes, so the form has a change of its own to
    // save and OK meets the conflict instead of returning quietly.
    choose(*form, UPDATEASISTENC::Lunch, "SI");
    markDinnerElsewhere();
    QVERIFY(form->press(form->okButton()));
    QVERIFY(!form->hasReturned());
    QCOMPARE(warnings_->ids(), std::vector<int> { 38 });
    QCOMPARE(chosen(*form, UPDATEASISTENC::Dinner), QString("SI"));
    // The reload replaces the whole row, so the user's lunch is back to NO and has to be marked
    // again before the second OK.
    QCOMPARE(chosen(*form, UPDATEASISTENC::Lunch), QString("NO"));
    choose(*form, UPDATEASISTENC::Lunch, "SI");
    QVERIFY(form->press(form->okButton()));
    QVERIFY(form->hasReturned());
    QCOMPARE(stored(7, today_).ALMUERZO.str(), std::string("SI"));
    QCOMPARE(stored(7, today_).CENA.str(), std::string("SI"));
}

// A row can outlive its worker, and the form still opens on it. Saving a changed meal is then
// refused with warning 11 naming the worker's code, the form stays open and the stored breakfast
// remains NO.
void AttendanceSheetsTest::aRowWhoseWorkerIsGoneCannotBeSaved()
{
    addDay(66, today_);
    auto* form = open<UPDATEASISTENC>(Request::Change, stored(66, today_));
    choose(*form, UPDATEASISTENC::Breakfast, "SI");
    QVERIFY(form->press(form->okButton()));
    QVERIFY(!form->hasReturned());
    QVERIFY(warned(11, "Codigo del Trabajador"));
    QCOMPARE(stored(66, today_).DESAYUNO.str(), std::string("NO"));
    // The refused form is still open, so it is left through Cancel, which must work even when OK
    // does not.
    QVERIFY(form->press(form->cancelButton()));
}

// Ctrl+' takes back the meals of the last row saved, never its worker or day.
void AttendanceSheetsTest::theHistoryKeyCopiesOnlyTheMeals()
{
    addWorker(7, "QUISPE");
    addWorker(8, "TORRES");
    addDay(7, today_);
    // Both worker and day differ from the first row, so a copy of either by the history key would
    // show.
    addDay(8, today_ - 1);
    auto* first = open<UPDATEASISTENC>(Request::Change, stored(7, today_));
    choose(*first, UPDATEASISTENC::Dinner, "SI");
    // This save makes the row the one the history key copies from; the key has nothing of this
    // test's to bring back before it.
    QVERIFY(first->press(first->okButton()));

    auto* second = open<UPDATEASISTENC>(Request::Change, stored(8, today_ - 1));
    // Whichever button of the group comes first will do: it only has to receive the key, not to be
    // the one chosen.
    QRadioButton* dinner = second->control(UPDATEASISTENC::Dinner)->findChildren<QRadioButton*>().front();
    // The key is tried on the two shown-only fields as well as on a meal, with the focus moved
    // first as a user would do it.
    for (QWidget* control : { second->control(UPDATEASISTENC::Worker), second->control(UPDATEASISTENC::Date),
             static_cast<QWidget*>(dinner) }) {
        control->setFocus();
        QTest::keyClick(control, Qt::Key_Apostrophe, Qt::ControlModifier);
    }
    QCOMPARE(second->control<QLineEdit>(UPDATEASISTENC::Worker)->text().trimmed(), QString("0008"));
    QCOMPARE(chosen(*second, UPDATEASISTENC::Dinner), QString("SI"));
    QVERIFY(second->press(second->okButton()));
    // Looked up by worker 8 and his own day: had either been overwritten, stored() would find no
    // such row and return a blank dinner.
    QCOMPARE(stored(8, today_ - 1).CENA.str(), std::string("SI"));
    QCOMPARE(all<Asistenc>().size(), std::size_t(2));
    QCOMPARE(stored(7, today_).CENA.str(), std::string("SI"));
}

// The list runs by name, ALVAREZ, MENDOZA, ZAPATA, hence codes 9, 5, 3, and the inactive worker is
// among them.
void AttendanceSheetsTest::thePickListOffersEveryWorkerByName()
{
    addWorker(3, "ZAPATA");
    addWorker(9, "ALVAREZ ÑAUPA, RAÚL", "NO");
    addWorker(5, "MENDOZA");
    // The call below does not return until the list closes, so the checks and the press that ends
    // it are handed over beforehand to run inside it.
    driveModalCalls([](Procedure& procedure) {
        auto& list = static_cast<SELECTTRABAJAD&>(procedure);
        QCOMPARE(column(list, 0), (QStringList { "0009", "0005", "0003" }));
        QVERIFY(list.control<QPushButton>(SELECTTRABAJAD::Select)->isDefault());
        list.press(SELECTTRABAJAD::Select);
    });
    // The request carries worker 5, yet the answer expected is 9: Select takes the current row,
    // which is the first by name when nothing has been moved.
    const CallAnswer answer
        = callProcedure("SELECTTRABAJAD", { Request::Select, Trabajad { .TRACOD = 5 } }, frame_.get());
    // Removes the driver, which casts whatever procedure it is given to the pick list and would be
    // wrong for another modal window.
    driveModalCalls({});
    QVERIFY(answer.completed());
    QCOMPARE(answer.recordAs<Trabajad>()->TRACOD, 9);
}

// The summary counts into the station's work file and calls its report; while a kitchen order holds
// the file the user is told, nothing prints, and the kitchen order's rows stay.
void AttendanceSheetsTest::aSummaryRunsThroughTheWorkFileUnlessAKitchenOrderHoldsIt()
{
    addWorker(7, "QUISPE");
    addDay(7, today_, "SI");
    recordCalls();
    std::vector<Long> reported;
    // Stands in for the report and reads the work file at the moment the report would, while the
    // summary's rows are there.
    answer_ = [&](std::string_view, const CallRequest&) {
        for (const RepCNC01& row : all<RepCNC01>())
            reported.push_back(row.DESAYUNO);
        return std::optional<CallAnswer>(CallAnswer {});
    };
    auto owned = std::make_unique<WINASISTENCIA>(MealReports[1]);
    // Ownership passes to startProcedure on the next line, so a plain pointer is kept to go on
    // driving the window.
    WINASISTENCIA* window = owned.get();
    QVERIFY(startProcedure(std::move(owned), frame_.get()));
    QCOMPARE(window->windowTitle(), QString("REPORTE DE ASISTENCIA X FECHA X TIPO"));
    QVERIFY(window->press(WINASISTENCIA::Print));
    QCOMPARE(calls_, std::vector<std::string> { "REPASISTENCIA_FECHA_TIPO" });
    // One worker with one breakfast marked SI makes a single row with a count of 1.
    QCOMPARE(reported, std::vector<Long> { 1 });
    QVERIFY(questions_->told.empty());

    File<RepCNC01> kitchen;
    {
        // The run is held only within this block; the second Print has to happen inside it to be
        // refused.
        WorkFileRun held({ &kitchen });
        QVERIFY(held.start());
        // ARTCOD 100 marks the row as the kitchen order's, so it can be told from a summary row
        // afterwards.
        kitchen.rec = RepCNC01 { .ARTCOD = 100, .CANTIDAD = 2.5 };
        QVERIFY(kitchen.add());
        QVERIFY(held.flush());
        // Forgets the first Print's call, so an empty list means that the second one called no
        // report.
        calls_.clear();
        QVERIFY(window->press(WINASISTENCIA::Print));
        QVERIFY(calls_.empty());
        QCOMPARE(questions_->told.size(), std::size_t(1));
        QCOMPARE(QString::fromStdString(questions_->told[0].caption), QString("REPORTE DE ASISTENCIA X FECHA X TIPO"));
        QVERIFY(!window->hasReturned());
    }
    // Exactly one row, still with ARTCOD 100, shows that the refused summary neither emptied the
    // file nor added to it.
    const std::vector<RepCNC01> left = all<RepCNC01>();
    QCOMPARE(left.size(), std::size_t(1));
    QCOMPARE(left[0].ARTCOD, 100);
}

} // namespace vlm::test

// The class with Q_OBJECT is defined in a .cpp, so moc's code for it is included below, after the
// full definition it needs.
VELMOR_QT_TEST_MAIN(tst_attendance_sheets, vlm::test::AttendanceSheetsTest)
#include "attendance_sheets_test.moc"
