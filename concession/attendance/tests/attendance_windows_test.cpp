// The attendance windows driven as a user drives them: a month generated and deleted from its window.

// Qt's headers come first: moc cannot read <compare> unless Qt has read it before.
// clang-format off
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
// clang-format on

#include "concession/attendance/windows/procesar_asistencia.h"
#include "concession/procedures.h"
#include "dictionary/records/asistenc.h"
#include "dictionary/records/trabajad.h"
#include "shell/support/procedure_registry.h"
#include "shell/support/tests/qt_test_program.h"
#include "shell/support/tests/question_recorder.h"
#include "shell/support/tests/window_test_bench.h"

#include <memory>
#include <string>

namespace vlm::test {

using namespace concession;

// Drives the PROCESAR_ASISTENCIA window through its own controls and judges it by what it leaves
// behind: whether it has returned, what it told the user and which attendance rows are stored. Qt
// Test runs initTestCase once, then init and cleanup around each test and each data row, so a test
// starts on a newly opened bench with a new recorder. The tests store workers, start the window,
// fill its fields and press a button, then read the recorder and the table.
class AttendanceWindowsTest : public QObject, public WindowTestBench {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void theMonthWindowOpensOnThisMonthToGenerate();
    void aMonthOrYearTheDatesCannotHoldKeepsTheWindowOpen_data();
    void aMonthOrYearTheDatesCannotHoldKeepsTheWindowOpen();
    void generateThenDeleteAMonth();

private:
    static void addWorker(Long code, const char* active);
    std::unique_ptr<QuestionRecorder> questions_;
};

void AttendanceWindowsTest::initTestCase()
{
    // Once is enough for the whole run, because the registry is a single shared instance that the
    // bench's opening and closing in init and cleanup do not replace here.
    registerProcedures(ProcedureRegistry::instance());
}

void AttendanceWindowsTest::init()
{
    openBench();
    rights_->masks["Procesar_Asistencia"] = 0x1;
    // A new recorder for each data row lets the tests count notices exactly: a notice left from
    // the row before would break the check for one.
    questions_ = std::make_unique<QuestionRecorder>();
}

void AttendanceWindowsTest::cleanup()
{
    // Undone in the reverse order of init: the recorder goes while the bench is still open.
    questions_.reset();
    closeBench();
}

void AttendanceWindowsTest::addWorker(Long code, const char* active)
{
    // ACTIVO decides whether generation gives the worker rows: "NO" leaves him out. Fields not
    // named here keep their defaults.
    addRecord<Trabajad>([&](Trabajad& r) { r = Trabajad { .TRACOD = code, .NOMBRES = "OBRERO", .ACTIVO = active }; });
}

void AttendanceWindowsTest::theMonthWindowOpensOnThisMonthToGenerate()
{
    auto* window = startBrowse<PROCESAR_ASISTENCIA>();
    QVERIFY(window);
    QCOMPARE(window->windowTitle(), QString("PROCESAR ASISTENCIA"));
    const auto now = fromStdDate(today());
    QCOMPARE(window->control<QLineEdit>(PROCESAR_ASISTENCIA::Year)->text().trimmed(),
        QString::number(static_cast<int>(now.year())));
    // The month shows with two digits, June as "06", while the year is compared as a plain number.
    QCOMPARE(window->control<QLineEdit>(PROCESAR_ASISTENCIA::Month)->text().trimmed(),
        QString::asprintf("%02u", static_cast<unsigned>(now.month())));
    QCOMPARE(window->control<QComboBox>(PROCESAR_ASISTENCIA::Operation)->currentText(), QString("GENERAR"));
    QVERIFY(window->press(PROCESAR_ASISTENCIA::Cancel));
    QVERIFY(window->hasReturned());
}

// Qt Test calls this first, then runs the test of the same name once per row. Column names and
// types must match the QFETCH lines there, hence the int() around the control identifiers.
void AttendanceWindowsTest::aMonthOrYearTheDatesCannotHoldKeepsTheWindowOpen_data()
{
    QTest::addColumn<QString>("year");
    QTest::addColumn<QString>("month");
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("focus");
    QTest::newRow("month 0") << "2026"
                             << "0"
                             << "GENERAR"
                             << "ERROR EN EL MES" << int(PROCESAR_ASISTENCIA::Month);
    // Deleting goes through the same month check as generating.
    QTest::newRow("month 13, deleting") << "2026"
                                        << "13"
                                        << "BORRAR"
                                        << "ERROR EN EL MES" << int(PROCESAR_ASISTENCIA::Month);
    // The month is valid here, so only the year can be refused; 1801 is the first year accepted.
    QTest::newRow("a year before the dates begin") << "1800"
                                                   << "12"
                                                   << "GENERAR"
                                                   << "ERROR EN EL AÑO" << int(PROCESAR_ASISTENCIA::Year);
}

void AttendanceWindowsTest::aMonthOrYearTheDatesCannotHoldKeepsTheWindowOpen()
{
    QFETCH(QString, year);
    QFETCH(QString, month);
    QFETCH(QString, operation);
    QFETCH(QString, caption);
    QFETCH(int, focus);
    addWorker(1, "SI");
    // With an active worker and one stored row, a pass that went ahead could show either way:
    // generating would add rows, deleting could take this one.
    addRecord<Asistenc>(
        [](Asistenc& r) { r = Asistenc { .ANO = 2026, .MES = 12, .FECHA = toStdDate(2026, 12, 1), .TRACOD = 1 }; });

    auto* window = startBrowse<PROCESAR_ASISTENCIA>();
    QVERIFY(window);
    type(window, PROCESAR_ASISTENCIA::Year, year);
    type(window, PROCESAR_ASISTENCIA::Month, month);
    window->control<QComboBox>(PROCESAR_ASISTENCIA::Operation)->setCurrentText(operation);
    QVERIFY(window->press(PROCESAR_ASISTENCIA::Process));
    QVERIFY(!window->hasReturned());
    QCOMPARE(questions_->told.size(), std::size_t(1));
    QCOMPARE(QString::fromStdString(questions_->told[0].caption), caption);
    QCOMPARE(questions_->told[0].icon, NoticeIcon::Stop);
    // The focus lands on the field at fault, ready to be corrected.
    QCOMPARE(QApplication::focusWidget(), window->control(focus));
    QCOMPARE(all<Asistenc>().size(), std::size_t(1));
}

void AttendanceWindowsTest::generateThenDeleteAMonth()
{
    addWorker(1, "SI");
    addWorker(2, "NO");
    auto* generation = startBrowse<PROCESAR_ASISTENCIA>();
    QVERIFY(generation);
    type(generation, PROCESAR_ASISTENCIA::Year, "2024");
    type(generation, PROCESAR_ASISTENCIA::Month, "02");
    QVERIFY(generation->press(PROCESAR_ASISTENCIA::Process));
    QVERIFY(generation->hasReturned());
    QVERIFY(questions_->told.empty());
    // February 2024 has 29 days and only worker 1 is active, so 1 x 29 rows; counting worker 2
    // would give 58.
    QCOMPARE(all<Asistenc>().size(), std::size_t(29));

    auto* removal = startBrowse<PROCESAR_ASISTENCIA>();
    QVERIFY(removal);
    type(removal, PROCESAR_ASISTENCIA::Year, "2024");
    // "2" here and "02" above must name the same month, or the rows would remain.
    type(removal, PROCESAR_ASISTENCIA::Month, "2");
    // The window opens on GENERAR, so only the removal has to choose its operation.
    removal->control<QComboBox>(PROCESAR_ASISTENCIA::Operation)->setCurrentText("BORRAR");
    QVERIFY(removal->press(PROCESAR_ASISTENCIA::Process));
    QVERIFY(removal->hasReturned());
    QVERIFY(questions_->asked.empty()); // no question before deleting
    QVERIFY(all<Asistenc>().empty());
}

} // namespace vlm::test

// The class is named in full because this line is outside the namespace. The moc output follows
// because a Q_OBJECT class declared in a .cpp needs it included after the declaration.
VELMOR_QT_TEST_MAIN(tst_attendance_windows, vlm::test::AttendanceWindowsTest)
#include "attendance_windows_test.moc"
