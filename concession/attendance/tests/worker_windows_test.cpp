// The worker windows driven as a user drives them: the list and its rights, the form's new worker, its
// leaving rule and its deletion, and the import window when the personnel file is there or not.

// Qt's headers come first: moc cannot read <compare> unless Qt has read it before.
// clang-format off
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTableView>
#include <QTest>
// clang-format on

#include "concession/attendance/personnel_import.h"
#include "concession/attendance/windows/browse_trabajad.h"
#include "concession/attendance/windows/select_trabajad.h"
#include "concession/attendance/windows/subir_trabajadores.h"
#include "concession/attendance/windows/update_trabajad.h"
#include "concession/procedures.h"
#include "dictionary/dbase/dbf_file.h"
#include "dictionary/engine/host_path.h"
#include "dictionary/picture.h"
#include "dictionary/records/asistenc.h"
#include "dictionary/records/listprec.h"
#include "dictionary/records/torval.h"
#include "dictionary/records/trabajad.h"
#include "shell/support/procedure_registry.h"
#include "shell/support/tests/qt_test_program.h"
#include "shell/support/tests/question_recorder.h"
#include "shell/support/tests/shown_whole.h"
#include "shell/support/tests/window_test_bench.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace vlm::test {

using namespace concession;

// Drives the worker windows through their controls and compares the stored records, the messages
// and the answers that result. Each test runs between init, which opens the bench, sets the rights
// and starts recording messages, and cleanup, which undoes this in reverse. A test seeds workers
// or writes a personnel file, opens a form or a list, presses its buttons, then reads the store
// back through stored() or all(). Messages the windows tell collect in questions_ and numbered
// warnings in the bench's warnings_, so a test can check both what was refused and how it was
// said.
class WorkerWindowsTest : public QObject, public WindowTestBench {
    Q_OBJECT

private slots:
    void initTestCase();
    // Qt Test runs init and cleanup around every test function, and around each row of a
    // data-driven one, so no row sees the workers or messages of the row before.
    void init();
    void cleanup();

    void aNewWorkerStartsActiveAsALabourerTodayUnderTheNextCode();
    void cancellingANewWorkerRemovesHisPlaceholder();
    // A slot whose name ends in _data fills a table, and Qt Test then runs the slot of the same
    // name without the ending once per row. The two names must change together, or the test runs
    // without its rows.
    void theLeavingRuleDecidesWhatOkStores_data();
    void theLeavingRuleDecidesWhatOkStores();
    void theHistoryKeyFillsEveryEntryButTheCode();
    void aWorkerWithAttendanceIsNotDeleted();
    void eachRightOfTheListGovernsItsOwnButton_data();
    void eachRightOfTheListGovernsItsOwnButton();
    void theListShowsEveryWorkerInTheTabsOrder();
    void theImportAddsNewWorkersAndNamesWhatItSkipped();
    void aSevenDigitWorkerImportedShowsWholeInTheListsAndTheForm();
    void withoutAReadablePersonnelFileOnlyTheImportIsRefused_data();
    void withoutAReadablePersonnelFileOnlyTheImportIsRefused();
    void aHostileNameTypedIsStoredOnOneLineAndWhole_data();
    void aHostileNameTypedIsStoredOnOneLineAndWhole();
    void theImportTakesNamesOnOneLineAndRefusesAByteItsSetLacks();
    void aCountLoweredAfterTheWindowOpenedIsRefusedAtProcess();

private:
    static void addWorker(const Trabajad& worker);
    // Reads the worker back from the store and not from an open window, so a test sees what was
    // really written.
    static Trabajad stored(Long code);
    static std::filesystem::path personnelPath() { return hostPath(personnelFileName()); }
    static QString dateText(StdDate day) { return QString::fromStdString(Picture::parse("@d06b")->format(day)); }
    // The personnel file with one worker, whose name is `bytes` as the file holds them under the
    // character set `mark` names.
    static void personnelWithName(Long code, const std::string& bytes, char mark);
    // Made anew by init for each test, so told starts empty and a test can count its messages from
    // zero.
    std::unique_ptr<QuestionRecorder> questions_;
};

void WorkerWindowsTest::initTestCase()
{
    // The pick list is later called by its name, "SELECTTRABAJAD", which has to be in the registry
    // by then. The registry is one shared instance, so filling it once serves all the tests.
    registerProcedures(ProcedureRegistry::instance());
}

void WorkerWindowsTest::init()
{
    // The bench comes first: the masks below are set on its rights_, and a test that wants other
    // rights changes them before it opens its window.
    openBench();
    // 0xF sets bits 0 to 3: access, insert, change and delete. The import window gets bit 0,
    // access, alone.
    rights_->masks["BrowseTrabajad"] = 0xF;
    rights_->masks["Subir_Trabajadores"] = 0x1;
    questions_ = std::make_unique<QuestionRecorder>();
}

void WorkerWindowsTest::cleanup()
{
    // The recorder goes before the bench closes, the reverse of the order in init.
    questions_.reset();
    closeBench();
}

void WorkerWindowsTest::addWorker(const Trabajad& worker)
{
    // The whole record is replaced, so a field the caller's initializer leaves out is stored with
    // its default value.
    addRecord<Trabajad>([&](Trabajad& r) { r = worker; });
}

Trabajad WorkerWindowsTest::stored(Long code)
{
    for (const Trabajad& worker : all<Trabajad>("KeyTraCod"))
        if (worker.TRACOD == code)
            return worker;
    // A code not in the store gives an empty worker instead of a failure here; the caller's
    // comparison with the expected name or state is what reports it.
    return {};
}

// ---------------------------------------------------------------------------------------------------
// The form

void WorkerWindowsTest::aNewWorkerStartsActiveAsALabourerTodayUnderTheNextCode()
{
    auto* first = open<UPDATETRABAJAD>(Request::Insert);
    QCOMPARE(first->hostWindow()->windowTitle(), QString("Agregando un Trabajador"));
    // The store is empty, so the first code is 1. Entry texts are trimmed before they are
    // compared, so blanks that pad an entry do not matter.
    QCOMPARE(first->control<QLineEdit>(UPDATETRABAJAD::Code)->text().trimmed(), QString("0001"));
    QCOMPARE(first->control<QComboBox>(UPDATETRABAJAD::Type)->currentText(), QString("OBRERO"));
    QCOMPARE(first->control<QComboBox>(UPDATETRABAJAD::Active)->currentText(), QString("SI"));
    QCOMPARE(first->control<QLineEdit>(UPDATETRABAJAD::Entry)->text().trimmed(), dateText(today()));
    QCOMPARE(first->control<QLineEdit>(UPDATETRABAJAD::Leaving)->text().trimmed(), QString());
    type(first, UPDATETRABAJAD::Names, "ÑAHUI CÁRDENAS, ÁNGEL");
    first->press(first->okButton());
    QCOMPARE(first->answer().response, Response::Completed);
    const Trabajad saved = stored(1);
    QCOMPARE(saved.NOMBRES.str(), std::string("ÑAHUI CÁRDENAS, ÁNGEL"));
    QCOMPARE(saved.TIPO.str(), std::string("OBRERO"));
    QCOMPARE(saved.ACTIVO.str(), std::string("SI"));
    QCOMPARE(saved.INGRESO, today());

    // An imported code counts as any other.
    addWorker({ .TRACOD = 4107, .NOMBRES = "IMPORTADO", .EMPRESA = "MINA TORVAL", .ACTIVO = "NO" });
    // Codes 1 and 4107 are stored by now. The next is 4108, one past the highest code, neither the
    // count of workers plus one nor the first free number after 1.
    auto* next = open<UPDATETRABAJAD>(Request::Insert);
    QCOMPARE(next->control<QLineEdit>(UPDATETRABAJAD::Code)->text().trimmed(), QString("4108"));
    next->press(next->cancelButton());
}

void WorkerWindowsTest::cancellingANewWorkerRemovesHisPlaceholder()
{
    addWorker({ .TRACOD = 3, .NOMBRES = "QUISPE", .ACTIVO = "SI" });
    auto* form = open<UPDATETRABAJAD>(Request::Insert);
    // Two records while the form is still open: QUISPE and the new worker's own, written before OK
    // is pressed. That is why cancelling has something to remove.
    QCOMPARE(all<Trabajad>("KeyTraCod").size(), std::size_t(2)); // numbered and stored at once
    type(form, UPDATETRABAJAD::Names, "SE ARREPINTIÓ");
    form->press(form->cancelButton());
    QCOMPARE(form->answer().response, Response::Cancelled);
    const std::vector<Trabajad> left = all<Trabajad>("KeyTraCod");
    QCOMPARE(left.size(), std::size_t(1));
    // The count alone would not tell which record went; the code shows that the one left is the
    // worker who was there before.
    QCOMPARE(left[0].TRACOD, 3);
}

// An imported worker ("NO", no leaving date) is changed; a new one is inserted. OK either refuses with
// the message and the focus on the leaving date, writing nothing, or stores the leaving date shown.
void WorkerWindowsTest::theLeavingRuleDecidesWhatOkStores_data()
{
    // The request travels as an int and is cast back to Request in the test.
    QTest::addColumn<int>("request");
    QTest::addColumn<QString>("active");
    QTest::addColumn<QString>("leaving");
    QTest::addColumn<bool>("refused");
    QTest::addColumn<Long>("storedLeaving");

    // The same day the rows type as "30/06/2026", so a row that accepts the date expects exactly
    // this value in BAJA.
    const StdDate left = toStdDate(2026, 6, 30);
    const int change = int(Request::Change);
    const int insert = int(Request::Insert);
    // In a refused row the last column is not compared, since the test returns before it reaches
    // that check.
    QTest::newRow("imported, saved unchanged") << change << "NO"
                                               << "" << true << Long(0);
    QTest::newRow("imported, a leaving date typed") << change << "NO"
                                                    << "30/06/2026" << false << Long(left);
    QTest::newRow("imported, taken on") << change << "SI"
                                        << "" << false << Long(0);
    // Here a date is typed but 0 is stored: a worker saved as active keeps no leaving date,
    // whatever the entry held.
    QTest::newRow("taken on with a leaving date typed") << change << "SI"
                                                        << "30/06/2026" << false << Long(0);
    QTest::newRow("new, set inactive without a date") << insert << "NO"
                                                      << "" << true << Long(0);
    QTest::newRow("new, inactive with a date") << insert << "NO"
                                               << "30/06/2026" << false << Long(left);
}

void WorkerWindowsTest::theLeavingRuleDecidesWhatOkStores()
{
    QFETCH(int, request);
    QFETCH(QString, active);
    QFETCH(QString, leaving);
    QFETCH(bool, refused);
    QFETCH(Long, storedLeaving);

    const Trabajad imported { .TRACOD = 500,
        .INGRESO = toStdDate(2024, 1, 8),
        .NOMBRES = "PEÑA ROJAS, MARÍA",
        .TIPO = "STAFF",
        .EMPRESA = "MINA TORVAL",
        .ACTIVO = "NO",
        .BAJA = 0 };
    // The imported worker is stored for the insert rows too. There he only sets the numbering:
    // with 500 taken, the new worker gets 501, the code looked up below.
    addWorker(imported);
    auto* form = Request(request) == Request::Change ? open<UPDATETRABAJAD>(Request::Change, imported)
                                                     : open<UPDATETRABAJAD>(Request::Insert);
    const Long code = Request(request) == Request::Change ? 500 : 501;
    form->control<QComboBox>(UPDATETRABAJAD::Active)->setCurrentText(active);
    type(form, UPDATETRABAJAD::Leaving, leaving);
    form->press(form->okButton());

    if (refused) {
        // A refusal leaves the form open, so it has no answer yet and the checks on its answer
        // further down would not apply.
        QVERIFY(!form->hasReturned());
        QCOMPARE(questions_->told.size(), std::size_t(1));
        QCOMPARE(questions_->told[0].caption, std::string("BAJA DE TRABAJADOR"));
        QCOMPARE(questions_->told[0].text, std::string("DEBE INGRESAR LA FECHA DE BAJA || "));
        QCOMPARE(questions_->told[0].icon, NoticeIcon::Stop);
        // The focus must land on the leaving date, so the user can type the missing value at once.
        QCOMPARE(QApplication::focusWidget(), form->control(UPDATETRABAJAD::Leaving));
        const Trabajad kept = stored(code);
        // Both expected values are what the record held before OK. The imported worker was "NO"
        // already; the new one's record still has the "SI" it was created with, although the form
        // shows "NO", which proves that nothing was written.
        QCOMPARE(kept.ACTIVO.str(), std::string(Request(request) == Request::Change ? "NO" : "SI"));
        // The refused form is still open and is closed here; for an insert row this also gives up
        // the new worker's record.
        form->press(form->cancelButton());
        return;
    }
    QCOMPARE(form->answer().response, Response::Completed);
    QVERIFY(questions_->told.empty());
    const Trabajad saved = stored(code);
    QCOMPARE(saved.ACTIVO.str(), active.toStdString());
    // For "SI" with a date typed this compares with 0, for "NO" with the date typed.
    QCOMPARE(saved.BAJA, storedLeaving);
}

// Ctrl+' brings back what the last saved worker had in every entry but the code, which is drawn.
void WorkerWindowsTest::theHistoryKeyFillsEveryEntryButTheCode()
{
    // This worker has to be saved with OK: his values are what the history key brings back in the
    // second form.
    auto* first = open<UPDATETRABAJAD>(Request::Insert);
    type(first, UPDATETRABAJAD::Names, "MAMANI TTITO, CÉSAR");
    type(first, UPDATETRABAJAD::Area, "MINA SUBTERRÁNEA");
    first->control<QComboBox>(UPDATETRABAJAD::Type)->setCurrentText("EMPLEADO");
    first->press(first->okButton());
    QCOMPARE(first->answer().response, Response::Completed);

    auto* second = open<UPDATETRABAJAD>(Request::Insert);
    for (int entry : { int(UPDATETRABAJAD::Code), int(UPDATETRABAJAD::Names), int(UPDATETRABAJAD::Area),
             int(UPDATETRABAJAD::Type) }) {
        QWidget* control = second->control(entry);
        // The key acts on the entry that has the focus, so each control is focused before Ctrl+'
        // is sent to it. One press fills one entry, hence the loop.
        control->setFocus();
        QTest::keyClick(control, Qt::Key_Apostrophe, Qt::ControlModifier);
    }
    // The first worker had code 1. Had the key filled this entry as well, it would show 0001.
    QCOMPARE(second->control<QLineEdit>(UPDATETRABAJAD::Code)->text().trimmed(), QString("0002"));
    QCOMPARE(second->control<QLineEdit>(UPDATETRABAJAD::Names)->text().trimmed(), QString("MAMANI TTITO, CÉSAR"));
    QCOMPARE(second->control<QLineEdit>(UPDATETRABAJAD::Area)->text().trimmed(), QString("MINA SUBTERRÁNEA"));
    // A new form starts with OBRERO, so EMPLEADO can only have come from the history.
    QCOMPARE(second->control<QComboBox>(UPDATETRABAJAD::Type)->currentText(), QString("EMPLEADO"));
    second->press(second->cancelButton());
}

void WorkerWindowsTest::aWorkerWithAttendanceIsNotDeleted()
{
    const Trabajad withMeals { .TRACOD = 25, .NOMBRES = "CON ASISTENCIA", .ACTIVO = "SI" };
    const Trabajad without { .TRACOD = 26, .NOMBRES = "SIN ASISTENCIA", .ACTIVO = "SI" };
    addWorker(withMeals);
    addWorker(without);
    addRecord<Asistenc>([](Asistenc& r) {
        // The attendance record points at worker 25 through TRACOD; worker 26 has none, and that
        // is the only difference that matters between the two deletions.
        r = Asistenc { .ANO = 2025, .MES = 2, .FECHA = toStdDate(2025, 2, 14), .DIA = "VIERNES", .TRACOD = 25 };
    });

    // The answers are set before the form opens because a deletion runs within open: no button is
    // pressed, and the form has already answered when the call returns.
    warnings_->answers = { WarningButton::Ok, WarningButton::Ok, WarningButton::No };
    auto* refused = open<UPDATETRABAJAD>(Request::Delete, withMeals);
    QCOMPARE(refused->answer().response, Response::Cancelled);
    QVERIFY(warned(13, "Asistenc"));
    // Both workers are still there, so the refusal came before anything was removed.
    QCOMPARE(all<Trabajad>("KeyTraCod").size(), std::size_t(2));

    warnings_->answers = { WarningButton::Ok };
    auto* removal = open<UPDATETRABAJAD>(Request::Delete, without);
    QCOMPARE(removal->answer().response, Response::Completed);
    const std::vector<Trabajad> left = all<Trabajad>("KeyTraCod");
    QCOMPARE(left.size(), std::size_t(1));
    QCOMPARE(left[0].TRACOD, 25);
    // The attendance record outlives both attempts: deleting a worker does not take attendance
    // with it.
    QCOMPARE(all<Asistenc>().size(), std::size_t(1));
}

// ---------------------------------------------------------------------------------------------------
// The list

void WorkerWindowsTest::eachRightOfTheListGovernsItsOwnButton_data()
{
    QTest::addColumn<int>("mask");
    QTest::addColumn<bool>("insert");
    QTest::addColumn<bool>("change");
    QTest::addColumn<bool>("remove");
    // Every row keeps bit 0, for without it the window does not open. Each other row adds one bit,
    // as 0x5 is bits 0 and 2, so a button tied to the wrong bit shows up as a wrong state in two
    // columns.
    QTest::newRow("Access alone") << 0x1 << false << false << false;
    QTest::newRow("Agregar is bit 1") << 0x3 << true << false << false;
    QTest::newRow("Cambiar is bit 2") << 0x5 << false << true << false;
    QTest::newRow("Eliminar is bit 3") << 0x9 << false << false << true;
}

void WorkerWindowsTest::eachRightOfTheListGovernsItsOwnButton()
{
    QFETCH(int, mask);
    QFETCH(bool, insert);
    QFETCH(bool, change);
    QFETCH(bool, remove);
    addWorker({ .TRACOD = 1, .NOMBRES = "ALGUIEN", .ACTIVO = "SI" });
    // Replaces the full rights from init and must come before the window is started.
    rights_->masks["BrowseTrabajad"] = mask;
    auto* browse = startBrowse<BROWSETRABAJAD>();
    QVERIFY(browse);
    QCOMPARE(browse->control<QPushButton>(BROWSETRABAJAD::Insert)->isEnabled(), insert);
    QCOMPARE(browse->control<QPushButton>(BROWSETRABAJAD::Change)->isEnabled(), change);
    QCOMPARE(browse->control<QPushButton>(BROWSETRABAJAD::Delete)->isEnabled(), remove);
    // The list is opened here to maintain workers, not to pick one, so its Select button stays
    // hidden.
    QVERIFY(!browse->control<QPushButton>(BROWSETRABAJAD::Select)->isVisible());

    // With no bit set, access included, the window is refused and startBrowse gives a null
    // pointer.
    rights_->masks["BrowseTrabajad"] = 0;
    QVERIFY(startBrowse<BROWSETRABAJAD>() == nullptr);
}

// Active and inactive workers alike; a leaving date of 0 shows blank; the type tab orders by type and
// then by name, the code tab by code.
void WorkerWindowsTest::theListShowsEveryWorkerInTheTabsOrder()
{
    // The workers are added in the order 7, 2, 5, which none of the tabs shows, so a list that
    // kept the order of entry would fail each check.
    addWorker({ .TRACOD = 7,
        .INGRESO = toStdDate(2024, 3, 1),
        .NOMBRES = "ZEVALLOS",
        .TIPO = "OBRERO",
        .ACTIVO = "NO",
        .BAJA = toStdDate(2025, 12, 31) });
    addWorker({ .TRACOD = 2, .NOMBRES = "ALVAREZ", .TIPO = "STAFF", .ACTIVO = "SI" });
    addWorker({ .TRACOD = 5, .NOMBRES = "BENAVIDES", .TIPO = "OBRERO", .ACTIVO = "SI" });
    auto* browse = startBrowse<BROWSETRABAJAD>();
    QVERIFY(browse);
    // The first tab, shown on opening, runs by name. Columns 7 and 6 below are read in that same
    // order, so the last value of each belongs to ZEVALLOS.
    QCOMPARE(column(*browse, 1), (QStringList { "ALVAREZ", "BENAVIDES", "ZEVALLOS" }));
    QCOMPARE(column(*browse, 7), (QStringList { "", "", "31/12/2025" }));
    QCOMPARE(column(*browse, 6), (QStringList { "SI", "SI", "NO" }));

    auto* tabs = browse->findChild<QTabBar*>();
    QVERIFY(tabs);
    tabs->setCurrentIndex(1);
    // The two OBRERO workers come first, by name between themselves, and ALVAREZ falls to the end
    // because STAFF sorts after OBRERO.
    QCOMPARE(column(*browse, 1), (QStringList { "BENAVIDES", "ZEVALLOS", "ALVAREZ" }));
    tabs->setCurrentIndex(2);
    // The tab before ran 5, 7, 2, so ascending codes show that this tab orders the list anew.
    QCOMPARE(column(*browse, 0), (QStringList { "0002", "0005", "0007" }));
}

// ---------------------------------------------------------------------------------------------------
// The import window

void WorkerWindowsTest::theImportAddsNewWorkersAndNamesWhatItSkipped()
{
    // The folder the setting names must exist before the file can be written in it.
    std::filesystem::create_directories(personnelPath().parent_path());
    // The second record has code 0 and is skipped. The message names it by its place in the file,
    // counted from 1, and by its name, so the user can find it.
    const std::vector<TORVAL> records { { .CODIGO = 44, .NOMBRES = "ÑAÑEZ PÉREZ" },
        { .CODIGO = 0, .NOMBRES = "SIN CODIGO" } };
    QVERIFY(DbfFile<TORVAL>::writeAll(personnelPath(), TORVAL_file, records));

    auto* window = startBrowse<SUBIR_TRABAJADORES>();
    QVERIFY(window);
    QCOMPARE(window->windowTitle(), QString("SUBIR TRABAJADORES"));
    QVERIFY(window->press(SUBIR_TRABAJADORES::Process));
    QVERIFY(window->hasReturned());
    QCOMPARE(stored(44).NOMBRES.str(), std::string("ÑAÑEZ PÉREZ"));
    QCOMPARE(all<Trabajad>("KeyTraCod").size(), std::size_t(1));
    QCOMPARE(questions_->told.size(), std::size_t(1));
    // The text is searched and not compared whole, so other wording in the message may change
    // without breaking this test.
    QVERIFY(questions_->told[0].text.find("REGISTRO 2 (SIN CODIGO)") != std::string::npos);
}

// The personnel file's codes run to seven digits and its names to forty characters: such a worker,
// imported, is listed, offered in the pick list and shown in the form whole.
void WorkerWindowsTest::aSevenDigitWorkerImportedShowsWholeInTheListsAndTheForm()
{
    const std::string fullName = "ÑAUPARI CCAHUANAS DE LA PEÑA, JOSÉ ÁNGEL";
    // Makes sure that the sample name really fills the field. Characters are counted, not bytes:
    // its accented letters take two bytes each in UTF-8.
    QCOMPARE(characterCount(fullName), decltype(TORVAL::NOMBRES)::width);
    std::filesystem::create_directories(personnelPath().parent_path());
    const std::vector<TORVAL> records { { .CODIGO = 9999999, .NOMBRES = fullName },
        { .CODIGO = 1000000, .NOMBRES = "QUISPE" } };
    QVERIFY(DbfFile<TORVAL>::writeAll(personnelPath(), TORVAL_file, records));
    auto* window = startBrowse<SUBIR_TRABAJADORES>();
    QVERIFY(window);
    QVERIFY(window->press(SUBIR_TRABAJADORES::Process));
    QCOMPARE(stored(9999999).NOMBRES.str(), fullName);

    const QString code("9999999");
    auto* browse = startBrowse<BROWSETRABAJAD>();
    QVERIFY(browse);
    // The third tab orders by code, so 1000000 comes before 9999999, the reverse of the order in
    // the file.
    browse->findChild<QTabBar*>()->setCurrentIndex(2);
    QCOMPARE(column(*browse, 0), (QStringList { "1000000", code }));
    QCOMPARE(column(*browse, 1), (QStringList { "QUISPE", QString::fromStdString(fullName) }));
    QVERIFY(columnHoldsWhole(browse->browseList(0).table(), 0, code));

    // The pick list is modal: the call that opens it does not return until it closes. What is to
    // be done inside it is therefore set up first, and has to end by pressing Close.
    driveModalCalls([&](Procedure& procedure) {
        auto& list = static_cast<SELECTTRABAJAD&>(procedure);
        QVERIFY(column(list, 0).contains(code));
        QVERIFY(columnHoldsWhole(list.browseList(0).table(), 0, code));
        list.press(SELECTTRABAJAD::Close);
    });
    callProcedure("SELECTTRABAJAD", { Request::Select, Trabajad {} }, frame_.get());
    // Takes the driver away again. It holds references to this function's locals and casts
    // whatever procedure it gets to the pick list, so it must not meet another modal window.
    driveModalCalls({});

    auto* form = open<UPDATETRABAJAD>(Request::Change, stored(9999999));
    QCOMPARE(form->control<QLineEdit>(UPDATETRABAJAD::Code)->text().trimmed(), code);
    QVERIFY(entryHoldsWhole(form->control<QLineEdit>(UPDATETRABAJAD::Code), code));
}

void WorkerWindowsTest::withoutAReadablePersonnelFileOnlyTheImportIsRefused_data()
{
    // The state picks how the test prepares the path. The other two columns are the number of the
    // warning and the reason it must contain.
    QTest::addColumn<QString>("state");
    QTest::addColumn<int>("warning");
    QTest::addColumn<QString>("told"); // what the dBase layer said of the file, as the box shows it
    QTest::newRow("no file") << "missing" << 4 << "NO EXISTE";
    QTest::newRow("a folder in its place") << "folder" << 30 << "ES UNA CARPETA";
    QTest::newRow("no read permission") << "unreadable" << 30 << "NO HAY PERMISO";
    QTest::newRow("not a dBase table") << "text" << 30 << "ESTA DAÑADO O NO TIENE LA FORMA DE UNA TABLA";
    QTest::newRow("columns that do not fit") << "other layout" << 1 << "SUS COLUMNAS NO SON LAS QUE ESPERA EL SISTEMA";
    QTest::newRow("a header counting fewer records")
        << "count" << 30 << "ESTA DAÑADO: SU CABECERA CUENTA 2 REGISTROS PERO EL ARCHIVO TIENE 5";
    QTest::newRow("a character set the system does not know")
        << "code page" << 30
        << "ESTA ESCRITO EN UN JUEGO DE CARACTERES QUE EL SISTEMA NO CONOCE (MARCA 0x4D DE SU CABECERA)";
}

void WorkerWindowsTest::withoutAReadablePersonnelFileOnlyTheImportIsRefused()
{
    QFETCH(QString, state);
    QFETCH(int, warning);
    QFETCH(QString, told);
    const std::filesystem::path path = personnelPath();
    std::filesystem::create_directories(path.parent_path());
    if (state == "folder") {
        // Creates a folder at the very path where the file should be, so the path exists but
        // cannot be read as a file.
        std::filesystem::create_directories(path);
    } else if (state == "unreadable") {
        if (::geteuid() == 0)
            QSKIP("the administrator reads any file: no permission can be taken away from him");
        // The table is a proper one without records, so the missing permission is the only reason
        // left to refuse it.
        QVERIFY(DbfFile<TORVAL>::writeAll(path, TORVAL_file, std::vector<TORVAL> {}));
        std::filesystem::permissions(path, std::filesystem::perms::none);
    } else if (state == "text") {
        std::ofstream(path) << "CODIGO;NOMBRES\n10;PÉREZ\n";
    } else if (state == "other layout") {
        // A well-formed dBase table with the columns of another record type: it can be read as a
        // table, and only the comparison of columns can turn it away.
        QVERIFY(DbfFile<LISTPREC>::writeAll(path, LISTPREC_file, std::vector<LISTPREC> { {} })); // another export
    } else if (state == "count" || state == "code page") {
        const std::vector<TORVAL> five(5, TORVAL { .CODIGO = 9, .NOMBRES = "QUISPE" });
        QVERIFY(DbfFile<TORVAL>::writeAll(path, TORVAL_file, five));
        // Opened for reading and writing so that the rest of the table is kept; opening for
        // writing alone would empty it. The stream closes at the end of this branch, before the
        // window reads the file.
        std::fstream file(path, std::ios::binary | std::ios::in | std::ios::out);
        // In a dBase header the record count starts at byte 4, lowest byte first, and the
        // character set mark is byte 29. Five records make the count 5, 0, 0, 0, so changing the
        // first byte to 2 makes the header say 2.
        file.seekp(state == "count" ? 4 : 29);
        file.put(state == "count" ? '\x02' : '\x4D');
    }

    // A worker being typed in another window.
    auto* form = open<UPDATETRABAJAD>(Request::Insert);
    // This form stays open with unsaved text while the import is refused; the checks below show
    // that the refusal neither closes it nor touches what was typed.
    type(form, UPDATETRABAJAD::Names, "A MEDIO ESCRIBIR");

    QVERIFY(startBrowse<SUBIR_TRABAJADORES>() == nullptr);
    // The file as the setting names it, the same on every station, and the setting to look at; never
    // where it lands on this machine.
    QVERIFY2(warned(warning, personnelFileName()) && warned(warning, std::string(PersonnelFileSetting)),
        warnings_->shown.empty() ? "no warning" : warnings_->shown.back().text.c_str());
    // The bench's folder is this machine's part of the path and must not reach the user.
    QVERIFY2(!warned(warning, folder_->path().string()), warnings_->shown.back().text.c_str());
    QVERIFY2(warned(warning, told.toStdString()), warnings_->shown.back().text.c_str());
    QVERIFY(end_->ends.empty());
    QVERIFY(!form->hasReturned());
    QCOMPARE(form->control<QLineEdit>(UPDATETRABAJAD::Names)->text().trimmed(), QString("A MEDIO ESCRIBIR"));
    QCOMPARE(all<Trabajad>("KeyTraCod").size(), std::size_t(1)); // only the form's own new worker
    form->press(form->cancelButton());
    std::error_code ignored; // the bench's folder is removed after the test, whatever stands there
    // Gives the owner his rights back so that the folder can be removed. In the "missing" row
    // nothing stands at the path, and the overload with an error code keeps that from throwing.
    std::filesystem::permissions(path, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ignored);
}

// Writes a proper table with a placeholder name, then swaps the raw bytes in, so a test can leave
// bytes in the file exactly as another program would. The bytes may number at most 40: beyond that
// the padding length wraps round below zero.
void WorkerWindowsTest::personnelWithName(Long code, const std::string& bytes, char mark)
{
    const std::filesystem::path path = personnelPath();
    std::filesystem::create_directories(path.parent_path());
    const std::string placeholder(40, 'X');
    QVERIFY(DbfFile<TORVAL>::writeAll(
        path, TORVAL_file, std::vector { TORVAL { .CODIGO = double(code), .NOMBRES = placeholder } }));
    std::ifstream in(path, std::ios::binary);
    std::string table((std::istreambuf_iterator<char>(in)), {});
    in.close();
    // The name is padded with blanks to the 40 bytes it replaces, so the record keeps its length
    // and nothing after it shifts. A name of 11 bytes gets 29 blanks.
    table.replace(table.find(placeholder), placeholder.size(), bytes + std::string(40 - bytes.size(), ' '));
    table[29] = mark;
    // The stream is a temporary, closed at the end of this statement, so the file is complete when
    // the window opens it.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << table;
}

// Names typed or pasted into the worker's form: no control character is stored (each a blank), and the
// fifty characters the name holds are cut at a whole character, never inside a letter with its accent,
// a flag or a joined emoji.
void WorkerWindowsTest::aHostileNameTypedIsStoredOnOneLineAndWhole_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored");
    // In C++20 a u8 literal is made of char8_t, while fromUtf8 takes char, hence the cast.
    const auto text = [](const char8_t* utf8) { return QString::fromUtf8(reinterpret_cast<const char*>(utf8)); };
    const QString fortyNine = QString(49, QLatin1Char('N'));
    QTest::newRow("a tab and a line feed") << text(u8"ÑAHUI\tCÁRDENAS\nÁNGEL") << text(u8"ÑAHUI CÁRDENAS ÁNGEL");
    // A carriage return and line feed together give one blank, not two.
    QTest::newRow("a carriage return") << text(u8"ÑAHUI\r\nCÁRDENAS") << text(u8"ÑAHUI CÁRDENAS");
    QTest::newRow("U+2028 and U+2029") << text(u8"ÑAHUI\u2028CÁRDENAS\u2029ÁNGEL") << text(u8"ÑAHUI CÁRDENAS ÁNGEL");
    QTest::newRow("U+0085") << text(u8"ÑAHUI\u0085CÁRDENAS") << text(u8"ÑAHUI CÁRDENAS");
    // The letter and its accent are two code points, so 49 + 2 = 51 passes the fifty. Cutting at
    // fifty would keep a bare E; the whole letter goes instead and 49 characters stay.
    QTest::newRow("an accent at the cut") << fortyNine + text(u8"E\u0301") << fortyNine;
    QTest::newRow("a flag at the cut") << fortyNine + text(u8"\U0001F1F5\U0001F1EA") << fortyNine;
    // The emoji is three code points, a woman, a joiner and a wrench, so 48 + 3 = 51. A plain cut
    // would leave the first two, so all three are dropped and the name ends at 48.
    QTest::newRow("a joined emoji at the cut")
        << fortyNine.left(48) + text(u8"\U0001F469\u200D\U0001F527") << fortyNine.left(48);
    QString fifty;
    for (int i = 0; i < 50; ++i)
        fifty += text(u8"\U0001F600");
    // Each of these emoji is one code point but two UTF-16 units and four UTF-8 bytes. Fifty of
    // them are kept, so the limit counts characters and not units or bytes; only the fifty-first
    // is cut.
    QTest::newRow("fifty emoji") << fifty + text(u8"\U0001F600") << fifty;
}

void WorkerWindowsTest::aHostileNameTypedIsStoredOnOneLineAndWhole()
{
    QFETCH(QString, typed);
    QFETCH(QString, stored);
    auto* form = open<UPDATETRABAJAD>(Request::Insert);
    // The text goes in at one stroke, as a paste does, so control characters reach the entry as
    // part of the text and not as key presses.
    form->control<QLineEdit>(UPDATETRABAJAD::Names)->insert(typed);
    form->press(form->okButton());
    QCOMPARE(form->answer().response, Response::Completed);
    // The local string called stored hides the member function, so the call needs the class name.
    QCOMPARE(QString::fromStdString(WorkerWindowsTest::stored(1).NOMBRES.str()), stored);
}

// The import window over names as the mine's programs may leave them: a tab comes in as a blank; a byte
// the file's marked character set leaves undefined is told naming the record and the column, and no
// worker is added.
void WorkerWindowsTest::theImportTakesNamesOnOneLineAndRefusesAByteItsSetLacks()
{
    // The bytes D1 and C9 must come in as Ñ and É under this mark. A hex escape takes in every hex
    // digit that follows it, so a letter from A to F may not come straight after one in these
    // literals.
    personnelWithName(61, "\xD1UFLO\tP\xC9REZ", '\x03');
    auto* window = startBrowse<SUBIR_TRABAJADORES>();
    QVERIFY(window);
    QVERIFY(window->press(SUBIR_TRABAJADORES::Process));
    QCOMPARE(stored(61).NOMBRES.str(), std::string("ÑUFLO PÉREZ"));

    // Replaces the file of the first import. The byte 81 has no character under the same mark.
    personnelWithName(62, "\xD1UFLO P\xC9REZ \x81", '\x03');
    window = startBrowse<SUBIR_TRABAJADORES>();
    QVERIFY(window);
    QVERIFY(window->press(SUBIR_TRABAJADORES::Process));
    // One message over both imports: the first, with its tab turned into a blank, told nothing.
    QCOMPARE(questions_->told.size(), std::size_t(1));
    QVERIFY2(
        questions_->told[0].text.find("NO SE CARGO NINGUN TRABAJADOR: EL REGISTRO 1 DEL ARCHIVO " + personnelFileName()
            + ": COLUMNA NOMBRES: TIENE UN BYTE QUE EL JUEGO DE CARACTERES DEL ARCHIVO NO DEFINE")
            != std::string::npos,
        questions_->told[0].text.c_str());
    // The one worker is 61 from the first import; 62 was not added.
    QCOMPARE(all<Trabajad>("KeyTraCod").size(), std::size_t(1));
}

// The window holds the file from its opening: a header count another program lowers meanwhile is
// refused at "Procesar" as at the opening, naming both counts, and no worker is added.
void WorkerWindowsTest::aCountLoweredAfterTheWindowOpenedIsRefusedAtProcess()
{
    const std::filesystem::path path = personnelPath();
    std::filesystem::create_directories(path.parent_path());
    std::vector<TORVAL> five;
    for (int i = 1; i <= 5; ++i)
        five.push_back({ .CODIGO = double(70 + i), .NOMBRES = "QUISPE" });
    QVERIFY(DbfFile<TORVAL>::writeAll(path, TORVAL_file, five));
    auto* window = startBrowse<SUBIR_TRABAJADORES>();
    QVERIFY(window);
    {
        std::fstream file(path, std::ios::binary | std::ios::in | std::ios::out);
        file.seekp(4);
        // The count was 5 when the window opened and is 2 from here on, while the five records
        // stay in the file.
        file.put('\x02');
    }
    QVERIFY(window->press(SUBIR_TRABAJADORES::Process));
    QCOMPARE(questions_->told.size(), std::size_t(1));
    QVERIFY2(questions_->told[0].text.find("NO SE CARGO NINGUN TRABAJADOR: EL ARCHIVO " + personnelFileName()
                 + " ESTA DAÑADO: SU CABECERA CUENTA 2 REGISTROS PERO EL ARCHIVO TIENE 5")
            != std::string::npos,
        questions_->told[0].text.c_str());
    // Not even the two records the header still counts are taken: the import is refused whole.
    QVERIFY(all<Trabajad>("KeyTraCod").empty());
}

} // namespace vlm::test

// The class is declared in this source file and not in a header, so the moc output for its
// Q_OBJECT has to be included after it, as the next line does.
VELMOR_QT_TEST_MAIN(tst_worker_windows, vlm::test::WorkerWindowsTest)
#include "worker_windows_test.moc"
