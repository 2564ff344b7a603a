// The sales register window, driven as a user drives it from the menu.

// Qt's headers come first: moc cannot read <compare> unless Qt has read it before.
// clang-format off
#include <QComboBox>
#include <QDate>
#include <QLineEdit>
#include <QTest>
// clang-format on

#include "dictionary/dbase/dbf_file.h"
#include "dictionary/engine/host_path.h"
#include "dictionary/globals.h"
#include "dictionary/records/cabmov.h"
#include "dictionary/records/contacto.h"
#include "dictionary/records/regvta.h"
#include "dictionary/records/repregcv.h"
#include "dictionary/settings.h"
#include "sales/admin/reports/sales_kardex_report.h"
#include "sales/admin/windows/winexportar_ventas.h"
#include "sales/admin/windows/winreg_ventas.h"
#include "shell/support/tests/print_program_stand_in.h"
#include "shell/support/tests/progress_watch.h"
#include "shell/support/tests/qt_test_program.h"
#include "shell/support/tests/question_recorder.h"
#include "shell/support/tests/stopped_run.h"
#include "shell/support/tests/window_test_bench.h"

#include <cstdlib>
#include <fstream>

namespace vlm::test {

using sales::WINREG_VENTAS;

// Tests start from the two March sales stored by init() and judge a run by what it leaves: the
// rows of the REGVTA table, the messages in told_, the calls recorded by the bench, and whether
// the window has returned. The mode picks the path. "DOS" writes the table and starts the print
// program, while "WINDOWS" fills the RepRegCV work file and calls REPREG_VENTAS.
class RegisterWindowsTest : public QObject, public WindowTestBench {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void opensOnTheMonthSoFarForThePrintProgram();
    void writesTheTableThenStartsThePrintProgramWithTheDates();
    void aPrintProgramThatCannotStartIsToldAndTheWindowStays();
    void anAmountTooWideIsToldAndNeitherTableNorProgramIsTouched();
    void printsThroughThePreviewFromTheWorkFile();
    void aWorkFileInUseStopsTheRunWritingNothing();
    void eachRunStoppedMidwayPrintsAndWritesNothing_data();
    void eachRunStoppedMidwayPrintsAndWritesNothing();

private:
    // A failed read and a table without rows both come back as an empty vector, so a test that
    // expects no rows has to check for the file itself as well.
    static std::vector<REGVTA> table()
    {
        auto read = DbfFile<REGVTA>::readAll(hostPath(REGVTA_file.literalName), REGVTA_file);
        return read ? *read : std::vector<REGVTA> {};
    }
    // The program path reaches the windows through the settings, so they are reloaded after the
    // variable changes. The variable belongs to the whole process and stays set until cleanup()
    // removes it.
    static void usePrintProgram(const std::filesystem::path& program)
    {
        ::setenv("VELMOR_PRINT_PROGRAM", program.c_str(), 1);
        reloadSettings();
    }
    // Stores a factura of client 1 with base 100, IGV 18 and total 118. The movement number is
    // also used as the document number, so two calls in one test need different numbers.
    static void sale(Long nromov, StdDate day, const char* annulled)
    {
        addRecord<CabMov>([&](CabMov& h) {
            h.NROMOV = nromov, h.FECHA = day, h.TRACOD = 1, h.DOCCOD = "FA", h.SERIE = 1, h.NUMERO = nromov;
            h.CONCOD = 1, h.MONCOD = "MN", h.FLGANU = annulled, h.BIOG = h.SUBTOT = 100, h.IGV = 18, h.TOTAL = 118;
        });
    }
    // Returns null when the window does not start, so callers check the pointer before they use
    // it. The typed range, 1 to 31 March 2024, takes in both sales of init().
    WINREG_VENTAS* startMarch()
    {
        auto* window = startBrowse<WINREG_VENTAS>();
        if (window) {
            type(window, WINREG_VENTAS::FromEntry, "01/03/2024");
            type(window, WINREG_VENTAS::ToEntry, "31/03/2024");
        }
        return window;
    }
    // findText gives -1 for a text the list lacks, and setCurrentIndex(-1) then leaves the combo
    // with nothing chosen, so the mode must be spelled exactly as the window shows it.
    static void chooseMode(WINREG_VENTAS* window, const char* mode)
    {
        auto* combo = window->control<QComboBox>(WINREG_VENTAS::Mode);
        combo->setCurrentIndex(combo->findText(mode));
    }

    // Made anew for each test, so the counts of messages start from zero.
    std::unique_ptr<QuestionRecorder> told_;
};

// Both sales point at client 1, so that client is stored too. Its name carries Ñ, which the
// preview test compares letter by letter after the name has passed through the work file.
void RegisterWindowsTest::init()
{
    openBench();
    // A program-wide value, set back to 0 in cleanup() so that it does not carry over into the
    // next test.
    Gd_CFG_Venta = 1;
    rights_->masks["WinReg_Ventas"] = 1;
    rights_->masks["WinExportar_Ventas"] = 1;
    addRecord<Contacto>(
        [](Contacto& c) { c.CONCOD = 1, c.CONRAZ = "PEÑA Y MUÑOZ E.I.R.L.", c.CONRUC = "20123456789"; });
    sale(1, toStdDate(2024, 3, 4), "NO");
    // The annulled sale is still inside the range and gets a row of its own, marked ANULADO, which
    // is why the tests expect two rows and not one.
    sale(2, toStdDate(2024, 3, 5), "SI");
    told_ = std::make_unique<QuestionRecorder>();
}

void RegisterWindowsTest::cleanup()
{
    ::unsetenv("VELMOR_PRINT_PROGRAM");
    reloadSettings();
    told_.reset();
    closeBench();
    Gd_CFG_Venta = 0;
}

void RegisterWindowsTest::opensOnTheMonthSoFarForThePrintProgram()
{
    auto* window = startBrowse<WINREG_VENTAS>();
    QVERIFY(window);
    QCOMPARE(window->windowTitle(), QString("REGISTRO DE VENTAS"));
    const QDate now = QDate::currentDate();
    // Opened on 17 May 2024, for example, the window would show 01/05/2024 and 17/05/2024.
    QCOMPARE(window->control<QLineEdit>(WINREG_VENTAS::FromEntry)->text(),
        QDate(now.year(), now.month(), 1).toString("dd/MM/yyyy"));
    QCOMPARE(window->control<QLineEdit>(WINREG_VENTAS::ToEntry)->text(), now.toString("dd/MM/yyyy"));
    // The tests that expect the table and the print program rely on this default, since they do
    // not choose a mode.
    QCOMPARE(window->control<QComboBox>(WINREG_VENTAS::Mode)->currentText(), QString("DOS"));
}

// The program gets the mode and each date as an argument of its own once the table is written; an
// empty range still writes an empty table and starts it. No message, and the window stays.
void RegisterWindowsTest::writesTheTableThenStartsThePrintProgramWithTheDates()
{
    const PrintProgramStandIn program(hostPath(".\\Programas de impresión\\pravtex"), hostPath(".\\"));
    usePrintProgram(program.program());
    auto* window = startMarch();
    QVERIFY(window);
    QVERIFY(window->press(WINREG_VENTAS::Print));
    // Each argument stands in brackets on its own line, so a mode and a date joined into one
    // argument would show here as a single bracket.
    QCOMPARE(program.argumentsReceived(), std::string("[2]\n[01/03/2024]\n[31/03/2024]\n"));
    QVERIFY(told_->told.empty());
    QVERIFY(!window->hasReturned());
    const auto rows = table();
    QCOMPARE(rows.size(), std::size_t { 2 });
    // Sale 2 has the same client as sale 1, so ANULADO here shows that the annulled flag takes the
    // place of the client's name.
    QCOMPARE(rows[1].RAZON.str(), std::string("ANULADO"));
    QCOMPARE(Gd_Fecha_Desde, toStdDate(2024, 3, 1)); // left for the windows opened later

    // No sale falls in April. The same window runs again, and the March rows must give way to an
    // empty table.
    type(window, WINREG_VENTAS::FromEntry, "01/04/2024");
    type(window, WINREG_VENTAS::ToEntry, "30/04/2024");
    QVERIFY(window->press(WINREG_VENTAS::Print));
    QCOMPARE(program.argumentsReceived(), std::string("[2]\n[01/04/2024]\n[30/04/2024]\n"));
    QVERIFY(table().empty());
    // table() is also empty when the file is missing, so only this check shows that an empty table
    // was written.
    QVERIFY(std::filesystem::exists(hostPath(REGVTA_file.literalName)));
}

void RegisterWindowsTest::aPrintProgramThatCannotStartIsToldAndTheWindowStays()
{
    // The test puts no program at this path, so the start fails after the table is written.
    usePrintProgram(hostPath(".\\PRAVTEX.EXE"));
    auto* window = startMarch();
    QVERIFY(window);
    QVERIFY(window->press(WINREG_VENTAS::Print));
    QCOMPARE(told_->told.size(), std::size_t { 1 });
    QVERIFY(told_->told[0].text.find("NO SE PUDO INICIAR EL PROGRAMA DE IMPRESION") != std::string::npos);
    QVERIFY(!window->hasReturned());
    QCOMPARE(table().size(), std::size_t { 2 }); // written before the program was tried
}

// D40: the document and the column are named, the table of the run before stays, and the print
// program is not started on it (only the refusal is told, not a failed start).
void RegisterWindowsTest::anAmountTooWideIsToldAndNeitherTableNorProgramIsTouched()
{
    usePrintProgram(hostPath(".\\PRAVTEX.EXE"));
    auto* window = startMarch();
    QVERIFY(window);
    QVERIFY(window->press(WINREG_VENTAS::Print));
    const auto before = table();
    QCOMPARE(before.size(), std::size_t { 2 });
    // The first run already told of one failed start. Clearing it leaves the refusal of the second
    // run as the single message to count.
    told_->told.clear();
    // Series 1 and number 3 are what the message spells as 001-0000003. The amount of 1e13 stands
    // in BIOG as well as in TOTAL, and BIOG is the column the message names.
    addRecord<CabMov>([](CabMov& h) {
        h.NROMOV = 3, h.FECHA = toStdDate(2024, 3, 6), h.TRACOD = 1, h.DOCCOD = "FA", h.SERIE = 1, h.NUMERO = 3;
        h.CONCOD = 1, h.MONCOD = "MN", h.FLGANU = "NO", h.BIOG = h.TOTAL = 1e13;
    });
    QVERIFY(window->press(WINREG_VENTAS::Print));
    QCOMPARE(told_->told.size(), std::size_t { 1 });
    QVERIFY2(told_->told[0].text.find("FA 001-0000003 (MOVIMIENTO 3) TIENE UN IMPORTE QUE NO CABE EN LA COLUMNA BIOG")
            != std::string::npos,
        told_->told[0].text.c_str());
    // March now holds three sales, so a table written again would have three rows. Two show that
    // the earlier one was kept.
    QCOMPARE(table().size(), before.size());
    QVERIFY(!window->hasReturned());
}

void RegisterWindowsTest::printsThroughThePreviewFromTheWorkFile()
{
    recordCalls();
    std::vector<std::string> readByTheReport;
    sales::SalesReportRange handed;
    // Takes the place of the report and reads the work file while the call is being answered, so
    // it sees the rows as the report would find them.
    answer_ = [&](std::string_view, const CallRequest& request) -> std::optional<CallAnswer> {
        for (const RepRegCV& r : all<RepRegCV>("KeyFecha"))
            readByTheReport.push_back(r.CONTACTO.str() + " " + r.ANULADO.str());
        if (const auto* range = request.recordAs<sales::SalesReportRange>())
            handed = *range;
        return CallAnswer { Response::Completed, {} };
    };
    auto* window = startMarch();
    QVERIFY(window);
    chooseMode(window, "WINDOWS");
    QVERIFY(window->press(WINREG_VENTAS::Print));
    QCOMPARE(calls_, std::vector<std::string> { "REPREG_VENTAS" });
    // Each text is the client, a blank and the ANULADO field. The good sale therefore ends in a
    // blank, its field being empty, and the annulled one reads ANULADO twice.
    QCOMPARE(readByTheReport, (std::vector<std::string> { "PEÑA Y MUÑOZ E.I.R.L. ", "ANULADO ANULADO" }));
    QCOMPARE(handed.from, toStdDate(2024, 3, 1));
    QCOMPARE(handed.to, toStdDate(2024, 3, 31));
    QVERIFY(told_->told.empty());
    QVERIFY(!window->hasReturned());
    // init() leaves no table behind, so its absence shows that the preview path does not write the
    // one meant for the print program.
    QVERIFY(!std::filesystem::exists(hostPath(REGVTA_file.literalName)));
}

// Another window holding the work file: the run is refused with the file named, the rows of the other
// run stay, and the window stays for another try (D10, D24).
void RegisterWindowsTest::aWorkFileInUseStopsTheRunWritingNothing()
{
    recordCalls();
    // The row has a code that no sale of init() uses, so it can be told from rows this run might
    // have written.
    addRecord<RepRegCV>([](RepRegCV& r) { r.DOCCOD = "XX"; });
    // Stays open while the window runs, which is what makes the work file in use. It is closed
    // only before the rows are read back.
    File<RepRegCV> inAnotherWindow;
    QVERIFY(inAnotherWindow.open());
    auto* window = startMarch();
    QVERIFY(window);
    chooseMode(window, "WINDOWS");
    QVERIFY(window->press(WINREG_VENTAS::Print));
    QVERIFY(calls_.empty());
    QCOMPARE(told_->told.size(), std::size_t { 1 });
    QVERIFY(told_->told[0].text.find("RepRegCV") != std::string::npos);
    QVERIFY(!window->hasReturned());
    inAnotherWindow.close();
    const auto left = all<RepRegCV>();
    QCOMPARE(left.size(), std::size_t { 1 });
    QCOMPARE(left[0].DOCCOD.str(), std::string("XX"));
}

// Each kind of run walks March's sales under the progress window; "Detener" pressed at the second
// document leaves the work file and the table as the previous run left them, calls no report or print
// program, and the window stays for another run.
void RegisterWindowsTest::eachRunStoppedMidwayPrintsAndWritesNothing_data()
{
    // The "told" column holds only the end of the message, as the test puts "PROCESO DETENIDO: "
    // before it. The export row has an empty mode because that branch does not choose one.
    QTest::addColumn<bool>("exporting");
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("told");
    QTest::newRow("the register in the preview") << false << "WINDOWS"
                                                 << "NO SE IMPRIMIO NADA";
    QTest::newRow("the register for the print program") << false << "DOS"
                                                        << "NO SE CREO EL ARCHIVO";
    QTest::newRow("the export") << true << ""
                                << "NO SE CREO EL ARCHIVO";
}

// Lays down the traces of an earlier run, opens the window of the row, takes a snapshot, presses
// the run with the stop armed, and lets the snapshot report any difference as text.
void RegisterWindowsTest::eachRunStoppedMidwayPrintsAndWritesNothing()
{
    QFETCH(bool, exporting);
    QFETCH(QString, mode);
    QFETCH(QString, told);
    recordCalls();
    usePrintProgram(hostPath(".\\PRAVTEX.EXE")); // were it tried, its failure to start would be told too
    addRecord<RepRegCV>([](RepRegCV& r) { r.DOCCOD = "XX"; }); // the previous run's
    const std::filesystem::path tablePath = hostPath(REGVTA_file.literalName);
    std::filesystem::create_directories(tablePath.parent_path());
    // An ofstream does not make folders, hence the call above. The unnamed stream closes at the
    // end of this statement, so the text is on disk before the snapshot is taken.
    std::ofstream(tablePath) << "la tabla anterior";
    // A pointer to the common base lets the press and the final check serve both kinds of window.
    QueryWindow* window = nullptr;
    int run = 0;
    if (exporting) {
        window = startBrowse<sales::WINEXPORTAR_VENTAS>();
        run = sales::WINEXPORTAR_VENTAS::Export;
        QVERIFY(window);
        type(window, sales::WINEXPORTAR_VENTAS::FromEntry, "01/03/2024");
        type(window, sales::WINEXPORTAR_VENTAS::ToEntry, "31/03/2024");
    } else {
        auto* registerWindow = startMarch();
        QVERIFY(registerWindow);
        chooseMode(registerWindow, mode.toLatin1().constData());
        window = registerWindow;
        run = WINREG_VENTAS::Print;
    }
    // Taken once the window is open and the dates are typed, so only what the run itself does can
    // count as a change.
    const StoppedRun before = StoppedRun().rows<RepRegCV>().file(tablePath);
    // The blank after the 2 keeps the text from matching a movement such as 20. Sales 1 and 2 are
    // the whole of March here, so the stop falls after one document has been handled.
    ProgressWatch watch(true, QStringLiteral("MOVIMIENTO 2 "));

    QVERIFY(window->press(run));

    const QString wrong
        = before.whatWentWrong(watch, *window, told_->told, QStringLiteral("PROCESO DETENIDO: ") + told, calls_);
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
}

} // namespace vlm::test

// The Q_OBJECT class is declared in this .cpp, so moc's output is included after it. Without that
// include the class would have no meta-object to link with.
VELMOR_QT_TEST_MAIN(tst_sales_register_windows, vlm::test::RegisterWindowsTest)
#include "register_windows_test.moc"
