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
#include "dictionary/engine/host_path.h"
#include "dictionary/rounding.h"
#include "dictionary/settings.h"
#include "purchases/procedures.h"
#include "purchases/purchase_register.h"
#include "purchases/windows/winexportar_compras.h"
#include "purchases/windows/winreg_compras.h"
#include "register_documents.h"
#include "shell/support/print_program.h"
#include "shell/support/procedure_registry.h"
#include "shell/support/tests/print_program_stand_in.h"
#include "shell/support/tests/question_recorder.h"
#include "shell/support/tests/window_test_bench.h"

#include <cstdlib>
#include <fstream>
#include <memory>

namespace vlm::test {

using namespace purchases;

class RegisterWindowsTest : public QObject, public WindowTestBench {
    Q_OBJECT

private slots:
    void initTestCase() { purchases::registerProcedures(ProcedureRegistry::instance()); }
    void init();
    void cleanup();

    void eachWindowOpensOnThisMonthUpToToday();
    void anExportSaysSoOnlyOnceWrittenAndCloses();
    void anExportThatCannotWriteSaysWhyAndStays();
    void theRegisterForThePrintProgramWritesTheTableThenStartsIt();
    void aPrintProgramThatCannotStartIsToldAndTheWindowStays();

private:
    template <class W> W* start(std::unique_ptr<W> owned)
    {
        W* window = owned.get();
        return startProcedure(std::move(owned), frame_.get()) ? window : nullptr;
    }
    void typeMarch(RegisterRangeWindow* window)
    {
        type(window, RegisterRangeWindow::From, "01/03/2024");
        type(window, RegisterRangeWindow::To, "31/03/2024");
    }
    static std::vector<REGCOM> table()
    {
        auto read = DbfFile<REGCOM>::readAll(hostPath(RegisterTableName), REGCOM_file);
        return read ? *read : std::vector<REGCOM> {};
    }
    static void usePrintProgram(const std::filesystem::path& program)
    {
        ::setenv("VELMOR_PRINT_PROGRAM", program.c_str(), 1);
        reloadSettings();
    }

    std::unique_ptr<QuestionRecorder> notices_;
    std::unique_ptr<TestCodesInForce> codes_;
};

void RegisterWindowsTest::init()
{
    openBench();
    codes_ = std::make_unique<TestCodesInForce>();
    notices_ = std::make_unique<QuestionRecorder>();
    for (const char* name : { "WinReg_Compras", "WinExportar_Compras", "WinExportar_Compras_Real" })
        rights_->masks[name] = 1;
    RegisterDocuments::addAll();
}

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
    std::vector<RegisterRangeWindow*> windows { start(std::make_unique<WINREG_COMPRAS>()) };
    for (const PurchaseExport& variant : purchaseExports())
        windows.push_back(start(std::make_unique<WINEXPORTAR_COMPRAS>(variant)));
    for (RegisterRangeWindow* window : windows) {
        QVERIFY(window);
        QCOMPARE(window->control<QLineEdit>(RegisterRangeWindow::From)->text(), first);
        QCOMPARE(window->control<QLineEdit>(RegisterRangeWindow::To)->text(), last);
    }
    QCOMPARE(windows[0]->control<QComboBox>(WINREG_COMPRAS::Mode)->currentText(), QString("DOS"));
    QCOMPARE(windows[1]->windowTitle(), QString("EXPORTAR COMPRAS A EXCEL"));
    QCOMPARE(windows[2]->windowTitle(), QString("EXPORTAR COMPRAS REAL A EXCEL"));
}

void RegisterWindowsTest::anExportSaysSoOnlyOnceWrittenAndCloses()
{
    struct Case {
        const char* procedure;
        std::size_t rows; // the documents and the totals row
        Real total;
    };
    const Case cases[] = { { "WINEXPORTAR_COMPRAS", 7, 437.59 }, { "WINEXPORTAR_COMPRAS_REAL", 8, 449.39 } };
    for (const Case& c : cases) {
        notices_->told.clear();
        const PurchaseExport* variant = nullptr;
        for (const PurchaseExport& v : purchaseExports())
            if (std::string_view(v.procedure) == c.procedure)
                variant = &v;
        QVERIFY(variant);
        auto* window = start(std::make_unique<WINEXPORTAR_COMPRAS>(*variant));
        QVERIFY(window);
        typeMarch(window);
        QVERIFY(window->press(RegisterRangeWindow::Run));
        QCOMPARE(notices_->told.size(), std::size_t { 1 });
        QCOMPARE(notices_->told[0].caption, std::string("A V I S O"));
        QCOMPARE(notices_->told[0].text, std::string(RegisterExported));
        QVERIFY(window->hasReturned());
        const auto rows = table();
        QCOMPARE(rows.size(), c.rows);
        QCOMPARE(rows.back().RAZON.str(), std::string(TotalsRowName));
        QCOMPARE(roundCents(rows.back().TOTAL), c.total);
    }
}

void RegisterWindowsTest::anExportThatCannotWriteSaysWhyAndStays()
{
    const auto excel = hostPath(RegisterTableName).parent_path();
    std::ofstream(excel) << "a file where the folder should be";
    auto* window = start(std::make_unique<WINEXPORTAR_COMPRAS>(purchaseExports()[0]));
    QVERIFY(window);
    typeMarch(window);
    QVERIFY(window->press(RegisterRangeWindow::Run));
    QCOMPARE(notices_->told.size(), std::size_t { 1 });
    QCOMPARE(notices_->told[0].caption, std::string("¡ E R R O R !"));
    QVERIFY(notices_->told[0].text.find("NO SE PUDO CREAR EL ARCHIVO") != std::string::npos);
    QVERIFY(!window->hasReturned());

    std::filesystem::remove(excel);
    QVERIFY(window->press(RegisterRangeWindow::Run));
    QCOMPARE(notices_->told.back().text, std::string(RegisterExported));
    QVERIFY(window->hasReturned());
}

void RegisterWindowsTest::theRegisterForThePrintProgramWritesTheTableThenStartsIt()
{
    const PrintProgramStandIn program(hostPath(".\\Programas de impresion\\pravtex"), hostPath(".\\"));
    usePrintProgram(program.program());
    auto* window = start(std::make_unique<WINREG_COMPRAS>());
    QVERIFY(window);
    typeMarch(window);
    QVERIFY(window->press(RegisterRangeWindow::Run));
    QCOMPARE(program.argumentsReceived(), std::string("[1]\n[01/03/2024]\n[31/03/2024]\n"));
    QVERIFY(notices_->told.empty());
    QVERIFY(!window->hasReturned());
    const auto rows = table();
    QCOMPARE(rows.size(), std::size_t { 6 }); // no totals row
    QCOMPARE(rows[4].RAZON.str(), std::string(AnnulledName));
    QCOMPARE(rows[4].RUC.str(), std::string());

    // A second run replaces the table, and an empty from-date goes to the program as an empty argument.
    type(window, RegisterRangeWindow::From, "");
    type(window, RegisterRangeWindow::To, "01/03/2024");
    QVERIFY(window->press(RegisterRangeWindow::Run));
    QCOMPARE(program.argumentsReceived(), std::string("[1]\n[]\n[01/03/2024]\n"));
    QCOMPARE(table().size(), std::size_t { 2 }); // the last day of February and the first of March
}

void RegisterWindowsTest::aPrintProgramThatCannotStartIsToldAndTheWindowStays()
{
    usePrintProgram(hostPath(".\\PRAVTEX.EXE"));
    auto* window = start(std::make_unique<WINREG_COMPRAS>());
    QVERIFY(window);
    typeMarch(window);
    QVERIFY(window->press(RegisterRangeWindow::Run));
    QCOMPARE(notices_->told.size(), std::size_t { 1 });
    QCOMPARE(notices_->told[0].caption, std::string("¡ E R R O R !"));
    QVERIFY(notices_->told[0].text.find("NO SE PUDO INICIAR EL PROGRAMA DE IMPRESION") != std::string::npos);
    QVERIFY(!window->hasReturned());
    QCOMPARE(table().size(), std::size_t { 6 }); // the table was written before the program was tried
}

} // namespace vlm::test

QTEST_MAIN(vlm::test::RegisterWindowsTest)
#include "register_windows_test.moc"
