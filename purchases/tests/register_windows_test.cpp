// The purchase register window and the two purchase exports, driven as a user drives them.

// Qt's headers come first: moc cannot read <compare> unless Qt has read it before.
// clang-format off
#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QLineEdit>
#include <QTest>
// clang-format on

#include "dictionary/dbase/dbf_file.h"
#include "dictionary/dbase/user_wording.h"
#include "dictionary/engine/host_path.h"
#include "dictionary/globals.h"
#include "dictionary/records/detmov.h"
#include "dictionary/records/kardex.h"
#include "dictionary/rounding.h"
#include "dictionary/settings.h"
#include "purchases/monthly_purchases.h"
#include "purchases/procedures.h"
#include "purchases/purchase_register.h"
#include "purchases/reports/repreg_compras.h"
#include "purchases/windows/query_compras_acumuladas.h"
#include "purchases/windows/winexportar_compras.h"
#include "purchases/windows/winreg_compras.h"
#include "register_documents.h"
#include "shell/support/print_program.h"
#include "shell/support/procedure_registry.h"
#include "shell/support/tests/print_program_stand_in.h"
#include "shell/support/tests/progress_watch.h"
#include "shell/support/tests/qt_test_program.h"
#include "shell/support/tests/question_recorder.h"
#include "shell/support/tests/stopped_run.h"
#include "shell/support/tests/window_test_bench.h"

#include <cstdlib>
#include <fstream>
#include <memory>

namespace vlm::test {

using namespace purchases;

// A test starts a window, types its dates, presses Run and then checks what was told, what was
// written and which procedures were called. QtTest runs init() before and cleanup() after each
// test function and each data row, so the documents are added anew every time. start() takes over
// the window it is given; the plain pointer it returns is still used after the window has
// returned, to ask hasReturned().
class RegisterWindowsTest : public QObject, public WindowTestBench {
    Q_OBJECT

private slots:
    // QtTest calls this once, ahead of the first init(), so the purchase procedures are registered
    // before a window is started.
    void initTestCase() { purchases::registerProcedures(ProcedureRegistry::instance()); }
    void init();
    void cleanup();

    void eachWindowOpensOnThisMonthUpToToday();
    void anExportSaysSoOnlyOnceWrittenAndCloses();
    void anExportThatCannotWriteSaysWhyAndStays();
    void theRegisterForThePrintProgramWritesTheTableThenStartsIt();
    void aPrintProgramThatCannotStartIsToldAndTheWindowStays();
    void theRegisterInThePreviewPrintsTheRowsItPutInTheWorkFile();
    void aWindowUsingAWorkFileStopsTheRunWritingNothing();
    void eachRunStoppedMidwayPrintsAndWritesNothing_data();
    void eachRunStoppedMidwayPrintsAndWritesNothing();
    void aMonthlyRangeAcrossTwoYearsIsRefused();
    void theMonthlyPurchasesFillTheWorkFileThenClose();
    void anUnknownSupplierOpensThePickList();

private:
    void typeMarch(DateRangeWindow* window)
    {
        type(window, DateRangeWindow::From, "01/03/2024");
        type(window, DateRangeWindow::To, "31/03/2024");
    }
    // Reads the table back from disk rather than from the window. A table that cannot be read
    // comes out as no rows, which fails the size checks because they all expect at least one.
    static std::vector<REGCOM> table()
    {
        auto read = DbfFile<REGCOM>::readAll(hostPath(RegisterTableName), REGCOM_file);
        return read ? *read : std::vector<REGCOM> {};
    }
    // Gives each work row as type, space and name in the order of KeyFecha, so one comparison
    // checks both content and order. A row with no name keeps the space: type XX alone reads "XX
    // ".
    static std::vector<std::string> workRows()
    {
        std::vector<std::string> out;
        for (const RepRegCV& r : all<RepRegCV>("KeyFecha"))
            out.push_back(r.DOCCOD.str() + " " + r.CONTACTO.str());
        return out;
    }
    // Adds a header and its single detail line, tied together by the movement number. The one date
    // serves as both entry and document date, and the header's amounts are left unset because the
    // tests that use it check quantities.
    static void monthlyPurchase(Long nromov, StdDate entered, Long supplier, Long article, Real quantity)
    {
        addRecord<CabMov>(
            [&](CabMov& c) { c = RegisterDocuments::document(nromov, entered, entered, "FA", supplier); });
        addRecord<DetMov>([&](DetMov& d) {
            d.NROMOV = nromov;
            d.ARTCOD = article;
            d.CANTID = quantity;
            d.UNDCOD = 1;
        });
    }
    // The environment is changed first and the settings are read again afterwards; without the
    // reload the settings read earlier would stay in force. cleanup() undoes both in the same
    // order.
    static void usePrintProgram(const std::filesystem::path& program)
    {
        ::setenv("VELMOR_PRINT_PROGRAM", program.c_str(), 1);
        reloadSettings();
    }

    std::unique_ptr<QuestionRecorder> notices_;
    // The test transaction codes are in force while this object lives, so it is created before the
    // documents that carry them and released after the test.
    std::unique_ptr<TestCodesInForce> codes_;
};

// The order matters: the bench comes first, then the codes, and the documents last, since addAll()
// writes to the store in use and takes its transaction codes from those in force.
void RegisterWindowsTest::init()
{
    openBench();
    codes_ = std::make_unique<TestCodesInForce>();
    notices_ = std::make_unique<QuestionRecorder>();
    // A mask is set for each window and for both exports under their own names, as the two exports
    // share one window class but are separate procedures.
    for (const char* name :
        { "WinReg_Compras", "WinExportar_Compras", "WinExportar_Compras_Real", "Query_Compras_Acumuladas" })
        rights_->masks[name] = 1;
    RegisterDocuments::addAll();
}

// The variable is removed before the settings are reloaded, so the next test does not inherit this
// one's print program. The rest is released in the reverse order of init(), with the bench last.
void RegisterWindowsTest::cleanup()
{
    ::unsetenv("VELMOR_PRINT_PROGRAM");
    reloadSettings();
    notices_.reset();
    codes_.reset();
    closeBench();
}

void RegisterWindowsTest::eachWindowOpensOnThisMonthUpToToday()
{
    const auto now = fromStdDate(today());
    const auto first = QDate(int(now.year()), int(unsigned(now.month())), 1).toString("dd/MM/yyyy");
    const auto last = QDate::currentDate().toString("dd/MM/yyyy");
    // The register goes in first and the exports follow in the order of purchaseExports(), which
    // is what the indexes 0, 1 and 2 in the checks below rely on.
    std::vector<DateRangeWindow*> windows { start(std::make_unique<WINREG_COMPRAS>()) };
    for (const PurchaseExport& variant : purchaseExports())
        windows.push_back(start(std::make_unique<WINEXPORTAR_COMPRAS>(variant)));
    for (DateRangeWindow* window : windows) {
        QVERIFY(window);
        QCOMPARE(window->control<QLineEdit>(DateRangeWindow::From)->text(), first);
        QCOMPARE(window->control<QLineEdit>(DateRangeWindow::To)->text(), last);
    }
    QCOMPARE(windows[0]->control<QComboBox>(WINREG_COMPRAS::Mode)->currentText(), QString("DOS"));
    QCOMPARE(windows[1]->windowTitle(), QString("EXPORTAR COMPRAS A EXCEL"));
    QCOMPARE(windows[2]->windowTitle(), QString("EXPORTAR COMPRAS REAL A EXCEL"));
}

// Runs both exports over the same month, where they differ by one document: the factura without a
// document date, which only the second one lists.
void RegisterWindowsTest::anExportSaysSoOnlyOnceWrittenAndCloses()
{
    struct Case {
        const char* procedure;
        std::size_t rows; // the documents and the totals row
        Real total;
    };
    // Six documents and the totals row make 7. Their total is 28.60 + 118.00 + 407.81 - 118.00 +
    // 1.18 = 437.59, with the annulled 59.00 left out. The second export adds the undated factura
    // of 11.80, giving 8 rows and 449.39.
    const Case cases[] = { { "WINEXPORTAR_COMPRAS", 7, 437.59 }, { "WINEXPORTAR_COMPRAS_REAL", 8, 449.39 } };
    for (const Case& c : cases) {
        // Both cases share one recorder, so the first export's notice has to go before the second
        // is checked for exactly one.
        notices_->told.clear();
        const PurchaseExport* variant = nullptr;
        for (const PurchaseExport& v : purchaseExports())
            if (std::string_view(v.procedure) == c.procedure)
                variant = &v;
        QVERIFY(variant);
        auto* window = start(std::make_unique<WINEXPORTAR_COMPRAS>(*variant));
        QVERIFY(window);
        typeMarch(window);
        QVERIFY(window->press(DateRangeWindow::Run));
        QCOMPARE(notices_->told.size(), std::size_t { 1 });
        QCOMPARE(notices_->told[0].caption, std::string("A V I S O"));
        QCOMPARE(notices_->told[0].text, std::string(RegisterExported));
        QVERIFY(window->hasReturned());
        const auto rows = table();
        QCOMPARE(rows.size(), c.rows);
        QCOMPARE(rows.back().RAZON.str(), std::string(TotalsRowName));
        // Compared in cents because the dollar factura comes to 345.60 x 1.18 = 407.808, which a
        // sum may carry with its third decimal.
        QCOMPARE(roundCents(rows.back().TOTAL), c.total);
    }
}

void RegisterWindowsTest::anExportThatCannotWriteSaysWhyAndStays()
{
    const auto excel = hostPath(RegisterTableName).parent_path();
    // A plain file takes the name of the table's folder, so the folder cannot be created and the
    // export fails at that point.
    std::ofstream(excel) << "a file where the folder should be";
    auto* window = start(std::make_unique<WINEXPORTAR_COMPRAS>(purchaseExports()[0]));
    QVERIFY(window);
    typeMarch(window);
    QVERIFY(window->press(DateRangeWindow::Run));
    QCOMPARE(notices_->told.size(), std::size_t { 1 });
    QCOMPARE(notices_->told[0].caption, std::string("¡ E R R O R !"));
    QVERIFY(notices_->told[0].text.find("NO SE PUDO CREAR EL ARCHIVO") != std::string::npos);
    // The table by the installation's own name, never by this machine's folders.
    QVERIFY2(notices_->told[0].text.find(excel.string()) == std::string::npos, notices_->told[0].text.c_str());
    QVERIFY(notices_->told[0].text.find(userFileName(hostPath(RegisterTableName))) != std::string::npos);
    QVERIFY(!window->hasReturned());

    // With the obstacle gone the same window is run again, which shows that a failed run leaves it
    // usable. The earlier error is still in the list, hence the check of the last notice.
    std::filesystem::remove(excel);
    QVERIFY(window->press(DateRangeWindow::Run));
    QCOMPARE(notices_->told.back().text, std::string(RegisterExported));
    QVERIFY(window->hasReturned());
}

// DOS is the mode the window opens with, so none is chosen here. The window stays open after a
// successful run, unlike the exports, and that is what allows the second run further down.
void RegisterWindowsTest::theRegisterForThePrintProgramWritesTheTableThenStartsIt()
{
    const PrintProgramStandIn program(hostPath(".\\Programas de impresion\\pravtex"), hostPath(".\\"));
    usePrintProgram(program.program());
    auto* window = start(std::make_unique<WINREG_COMPRAS>());
    QVERIFY(window);
    typeMarch(window);
    QVERIFY(window->press(DateRangeWindow::Run));
    QCOMPARE(program.argumentsReceived(), std::string("[1]\n[01/03/2024]\n[31/03/2024]\n"));
    QVERIFY(notices_->told.empty());
    QVERIFY(!window->hasReturned());
    const auto rows = table();
    QCOMPARE(rows.size(), std::size_t { 6 }); // no totals row
    // By document date the rows are the 1st, 5th, 10th, 15th, 20th and 31st, so index 4 is the
    // annulled boleta. The table leaves its tax number blank, while the printed report shows the
    // supplier's.
    QCOMPARE(rows[4].RAZON.str(), std::string(AnnulledName));
    QCOMPARE(rows[4].RUC.str(), std::string());

    // A second run replaces the table, and an empty from-date goes to the program as an empty argument.
    type(window, DateRangeWindow::From, "");
    // With no lower limit the range reaches back to the document of 29 February. The factura
    // without a document date is still left out, otherwise there would be three rows.
    type(window, DateRangeWindow::To, "01/03/2024");
    QVERIFY(window->press(DateRangeWindow::Run));
    QCOMPARE(program.argumentsReceived(), std::string("[1]\n[]\n[01/03/2024]\n"));
    QCOMPARE(table().size(), std::size_t { 2 }); // the last day of February and the first of March
}

void RegisterWindowsTest::aPrintProgramThatCannotStartIsToldAndTheWindowStays()
{
    // Nothing in this test puts a program at this path, so the start fails after the table has
    // been written.
    usePrintProgram(hostPath(".\\PRAVTEX.EXE"));
    auto* window = start(std::make_unique<WINREG_COMPRAS>());
    QVERIFY(window);
    typeMarch(window);
    QVERIFY(window->press(DateRangeWindow::Run));
    QCOMPARE(notices_->told.size(), std::size_t { 1 });
    QCOMPARE(notices_->told[0].caption, std::string("¡ E R R O R !"));
    QVERIFY(notices_->told[0].text.find("NO SE PUDO INICIAR EL PROGRAMA DE IMPRESION") != std::string::npos);
    QVERIFY(!window->hasReturned());
    QCOMPARE(table().size(), std::size_t { 6 }); // the table was written before the program was tried
}

// The report is replaced by a recorded call, so the test sees what the window hands over: the rows
// in the work file and the range in the request.
void RegisterWindowsTest::theRegisterInThePreviewPrintsTheRowsItPutInTheWorkFile()
{
    recordCalls();
    std::vector<std::string> rowsTheReportRead;
    RegisterRange handed;
    // The rows are read while the call is being answered, which proves they were in the work file
    // before the report was called and not merely by the end of the run.
    answer_ = [&](std::string_view, const CallRequest& request) -> std::optional<CallAnswer> {
        rowsTheReportRead = workRows();
        // recordAs gives null when the request holds another kind of record; the range then keeps
        // its initial values and the date checks below fail.
        if (const auto* range = request.recordAs<RegisterRange>())
            handed = *range;
        return CallAnswer { Response::Completed, {} };
    };
    auto* window = start(std::make_unique<WINREG_COMPRAS>());
    QVERIFY(window);
    type(window, DateRangeWindow::From, "15/03/2024");
    type(window, DateRangeWindow::To, "31/03/2024");
    auto* mode = window->control<QComboBox>(WINREG_COMPRAS::Mode);
    mode->setCurrentIndex(mode->findText("WINDOWS"));
    QVERIFY(window->press(DateRangeWindow::Run));
    QCOMPARE(calls_, std::vector<std::string> { "REPREG_COMPRAS" });
    // Both ends of the range count: the credit note is dated the 15th and the last document the
    // 31st. The annulled boleta of the 20th appears under ANULADO instead of its supplier.
    QCOMPARE(rowsTheReportRead,
        (std::vector<std::string> { "NC FERRETERÍA PEÑA S.A.C.", "BV ANULADO", "ND FERRETERÍA PEÑA S.A.C." }));
    QCOMPARE(handed.from, toStdDate(2024, 3, 15));
    QCOMPARE(handed.to, toStdDate(2024, 3, 31));
    QVERIFY(notices_->told.empty());
    QVERIFY(!window->hasReturned());
    QVERIFY(!std::filesystem::exists(hostPath(RegisterTableName))); // the preview writes no spreadsheet
}

// Another window using the register's or the monthly purchases' work file stops the run before it
// writes anything: the user is told which file, and the window stays for another try.
void RegisterWindowsTest::aWindowUsingAWorkFileStopsTheRunWritingNothing()
{
    recordCalls();
    // One recognisable row is put in each work file beforehand, so a run that emptied or refilled
    // a file would show in the counts and the 777 checked at the end.
    addRecord<RepRegCV>([](RepRegCV& r) { r.DOCCOD = "XX"; });
    addRecord<Kardex>([](Kardex& k) { k.CONCOD = 777; });
    File<RepRegCV> registerInAnotherWindow;
    File<Kardex> kardexInAnotherWindow;
    QVERIFY(registerInAnotherWindow.open());
    QVERIFY(kardexInAnotherWindow.open());

    auto* preview = start(std::make_unique<WINREG_COMPRAS>());
    QVERIFY(preview);
    typeMarch(preview);
    auto* mode = preview->control<QComboBox>(WINREG_COMPRAS::Mode);
    mode->setCurrentIndex(mode->findText("WINDOWS"));
    QVERIFY(preview->press(DateRangeWindow::Run));

    auto* monthly = start(std::make_unique<QUERY_COMPRAS_ACUMULADAS>());
    QVERIFY(monthly);
    typeMarch(monthly);
    QVERIFY(monthly->press(DateRangeWindow::Run));

    QVERIFY(calls_.empty());
    // One notice for each press, in the order of the presses: the register's file first, then the
    // monthly purchases'.
    QCOMPARE(notices_->told.size(), std::size_t { 2 });
    QVERIFY(notices_->told[0].text.find("RepRegCV") != std::string::npos);
    QVERIFY(notices_->told[1].text.find("Kardex") != std::string::npos);
    QVERIFY(!preview->hasReturned() && !monthly->hasReturned());
    registerInAnotherWindow.close();
    kardexInAnotherWindow.close();
    QCOMPARE(all<RepRegCV>().size(), std::size_t { 1 });
    QCOMPARE(all<Kardex>().front().CONCOD, 777);
}

// Each kind of run walks March's documents under the progress window; "Detener" pressed at the credit
// note, halfway through, leaves the work file and the table as the previous run left them, calls no
// report or print program, and the window stays for another run.
void RegisterWindowsTest::eachRunStoppedMidwayPrintsAndWritesNothing_data()
{
    // The told column holds only the end of the notice; the test puts "PROCESO DETENIDO: " in
    // front of it. It differs by what the run would have produced, a printout or a file.
    QTest::addColumn<QString>("procedure");
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("told");
    QTest::newRow("the register in the preview") << "WINREG_COMPRAS"
                                                 << "WINDOWS"
                                                 << "NO SE IMPRIMIO NADA";
    QTest::newRow("the register for the print program") << "WINREG_COMPRAS"
                                                        << "DOS"
                                                        << "NO SE CREO EL ARCHIVO";
    // The mode is empty because the export branch of the test never reads it.
    QTest::newRow("the export") << "WINEXPORTAR_COMPRAS"
                                << ""
                                << "NO SE CREO EL ARCHIVO";
}

void RegisterWindowsTest::eachRunStoppedMidwayPrintsAndWritesNothing()
{
    QFETCH(QString, procedure);
    QFETCH(QString, mode);
    QFETCH(QString, told);
    recordCalls();
    usePrintProgram(hostPath(".\\PRAVTEX.EXE")); // were it tried, its failure to start would be told too
    addRecord<RepRegCV>([](RepRegCV& r) { r.DOCCOD = "XX"; }); // the previous run's
    std::filesystem::create_directories(hostPath(RegisterTableName).parent_path());
    // The content need not be a real table, since it is only checked for being left as it was.
    std::ofstream(hostPath(RegisterTableName)) << "the previous table";
    DateRangeWindow* window = nullptr;
    if (procedure == "WINREG_COMPRAS") {
        auto* registerWindow = start(std::make_unique<WINREG_COMPRAS>());
        QVERIFY(registerWindow);
        auto* modes = registerWindow->control<QComboBox>(WINREG_COMPRAS::Mode);
        modes->setCurrentIndex(modes->findText(mode));
        window = registerWindow;
    } else {
        window = start(std::make_unique<WINEXPORTAR_COMPRAS>(purchaseExports()[0]));
    }
    QVERIFY(window);
    typeMarch(window);
    QCOMPARE(workRows(), std::vector<std::string> { "XX " });
    // The snapshot is taken after the earlier row and file are in place and before Run is pressed,
    // so any difference found later comes from the stopped run.
    const StoppedRun before = StoppedRun().rows<RepRegCV>().file(hostPath(RegisterTableName));
    // The space after the number keeps movement 3 from matching a longer number such as 30. The
    // watch has to exist before Run is pressed, because the progress window appears during that
    // call.
    ProgressWatch watch(true, QStringLiteral("MOVIMIENTO %1 ").arg(RegisterDocuments::CreditNote));

    QVERIFY(window->press(DateRangeWindow::Run));

    // Compares rows, file, window, notices and calls in one go and returns a description of what
    // differs, empty when nothing does; that text becomes the failure message.
    const QString wrong
        = before.whatWentWrong(watch, *window, notices_->told, QStringLiteral("PROCESO DETENIDO: ") + told, calls_);
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
}

void RegisterWindowsTest::aMonthlyRangeAcrossTwoYearsIsRefused()
{
    // This purchase falls inside the range typed below, so an empty work file at the end is due to
    // the refusal and not to a lack of purchases.
    monthlyPurchase(30, toStdDate(2023, 12, 15), RegisterDocuments::Pena, 10, 1);
    auto* window = start(std::make_unique<QUERY_COMPRAS_ACUMULADAS>());
    QVERIFY(window);
    type(window, DateRangeWindow::From, "01/12/2023");
    type(window, DateRangeWindow::To, "31/01/2024");
    QVERIFY(window->press(DateRangeWindow::Run));
    QCOMPARE(notices_->told.size(), std::size_t { 1 });
    QCOMPARE(notices_->told[0].caption, std::string(MonthlyRangeCaption));
    QCOMPARE(notices_->told[0].text, std::string(MonthlyRangeRefused));
    // The refusal leaves the cursor in the end date, ready to be corrected.
    QCOMPARE(QApplication::focusWidget(), window->control(DateRangeWindow::To));
    QVERIFY(!window->hasReturned());
    QVERIFY(all<Kardex>().empty());
}

// Of the three purchases added here, the one from the other supplier must drop out and the other
// two must meet in a single row. The documents from addAll() add nothing to it, as they have
// headers but no detail lines.
void RegisterWindowsTest::theMonthlyPurchasesFillTheWorkFileThenClose()
{
    monthlyPurchase(30, toStdDate(2024, 3, 15), RegisterDocuments::Pena, 10, 4);
    monthlyPurchase(31, toStdDate(2024, 4, 2), RegisterDocuments::Pena, 10, 6);
    monthlyPurchase(32, toStdDate(2024, 4, 2), RegisterDocuments::Sur, 10, 1);
    auto* window = start(std::make_unique<QUERY_COMPRAS_ACUMULADAS>());
    QVERIFY(window);
    type(window, QUERY_COMPRAS_ACUMULADAS::WarehouseCode, "0");
    type(window, QUERY_COMPRAS_ACUMULADAS::SupplierCode, QString::number(RegisterDocuments::Pena));
    QCOMPARE(window->control<QLineEdit>(QUERY_COMPRAS_ACUMULADAS::SupplierName)->text().trimmed(),
        QString("FERRETERÍA PEÑA S.A.C."));
    type(window, DateRangeWindow::From, "15/03/2024");
    type(window, DateRangeWindow::To, "10/04/2024");
    QVERIFY(window->press(DateRangeWindow::Run));
    QCOMPARE(notices_->told.size(), std::size_t { 1 });
    QCOMPARE(notices_->told[0].text, std::string(MonthlyPurchasesWritten));
    QVERIFY(window->hasReturned());
    const auto rows = all<Kardex>();
    QCOMPARE(rows.size(), std::size_t { 1 });
    QCOMPARE(rows[0].CONCOD, RegisterDocuments::Pena);
    // The 4 bought on 15 March and the 6 bought on 2 April stand in separate month columns, and
    // SALIDA holds their sum of 10. The March purchase lies on the first day of the range, so that
    // day counts.
    QCOMPARE(rows[0].MARCAN, 4.0);
    QCOMPARE(rows[0].ABRCAN, 6.0);
    QCOMPARE(rows[0].SALIDA, 10.0);
}

void RegisterWindowsTest::anUnknownSupplierOpensThePickList()
{
    recordCalls();
    auto* window = start(std::make_unique<QUERY_COMPRAS_ACUMULADAS>());
    QVERIFY(window);
    // Opening the window sets the contact type for the pick list; it is the same type the test
    // suppliers were added with.
    QCOMPARE(Gd_Tipo_Contacto.str(), std::string("PROVEEDOR"));
    type(window, QUERY_COMPRAS_ACUMULADAS::SupplierCode, "99");
    QCOMPARE(calls_, std::vector<std::string> { "SELECTCONTACTO" });
    // No answer has been set up yet, so no supplier is chosen: the name stays blank and the cursor
    // remains on the code.
    QCOMPARE(window->control<QLineEdit>(QUERY_COMPRAS_ACUMULADAS::SupplierName)->text().trimmed(), QString());
    QCOMPARE(QApplication::focusWidget(), window->control(QUERY_COMPRAS_ACUMULADAS::SupplierCode));

    answer_ = [](std::string_view, const CallRequest&) -> std::optional<CallAnswer> {
        Contacto chosen;
        // Only the code is filled in, so the name expected below has to come from the window
        // looking the supplier up.
        chosen.CONCOD = RegisterDocuments::Sur;
        return CallAnswer { Response::Completed, chosen };
    };
    // 98 is unknown as well, so the pick list opens again, this time with the answer set above.
    type(window, QUERY_COMPRAS_ACUMULADAS::SupplierCode, "98");
    QCOMPARE(window->control<QLineEdit>(QUERY_COMPRAS_ACUMULADAS::SupplierName)->text().trimmed(),
        QString("IMPORTADORA SUR E.I.R.L."));
}

} // namespace vlm::test

// Q_OBJECT stands in a class declared in a .cpp file, so moc's output is included after it;
// without that include the class's meta-object would be undefined at link time.
VELMOR_QT_TEST_MAIN(tst_register_windows, vlm::test::RegisterWindowsTest)
#include "register_windows_test.moc"
