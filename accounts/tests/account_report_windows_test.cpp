// The report windows of the current accounts, driven as a user drives them.

// Qt's headers come first: moc cannot read <compare> unless Qt has read it before.
// clang-format off
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
// clang-format on

#include "accounts/procedures.h"
#include "accounts/reports/account_work_report.h"
#include "accounts/windows/wincartera.h"
#include "accounts/windows/wincheques.h"
#include "accounts/windows/wincobranzas.h"
#include "accounts/windows/winpagos.h"
#include "dictionary/dbase/dbf_file.h"
#include "dictionary/globals.h"
#include "dictionary/records/banco.h"
#include "dictionary/records/cheque.h"
#include "dictionary/records/concepto.h"
#include "dictionary/records/contacto.h"
#include "dictionary/records/kardex.h"
#include "dictionary/records/repcxc01.h"
#include "dictionary/records/vendedor.h"
#include "dictionary/work_file_run.h"
#include "shell/support/procedure_call.h"
#include "shell/support/procedure_registry.h"
#include "shell/support/tests/progress_watch.h"
#include "shell/support/tests/qt_test_program.h"
#include "shell/support/tests/question_recorder.h"
#include "shell/support/tests/report_calls.h"
#include "shell/support/tests/start_named.h"
#include "shell/support/tests/stopped_run.h"
#include "shell/support/tests/window_test_bench.h"

#include <fstream>
#include <memory>

namespace vlm::test {

using namespace vlm::accounts;

// Two suppliers paid today and a client who paid today, in cash and by cheque.
class AccountReportWindowsTest : public QObject, public WindowTestBench {
    Q_OBJECT

private slots:
    // Runs once for the whole program, whereas init() and cleanup() surround each test and each
    // data row.
    void initTestCase();
    void init();
    void cleanup();

    void theWindowsOpenOnTheirDefaults();
    void exportTellsOnlyAfterTheTableIsWrittenAndCloses();
    void aFailedExportIsToldAndTheWindowStays();
    void printLeavesTheRowsForTheListAndTheWindowStays();
    void theSupplierNarrowsBothTheExportAndThePrintedList();
    void aTypedConceptShowsItsName();
    void anUnknownPartyOpensItsPickListOnceAndKeepsTheEntry_data();
    void anUnknownPartyOpensItsPickListOnceAndKeepsTheEntry();
    void theListReadsTheRowsWhileTheRunHoldsThem();
    void aWorkFileInUseIsToldAndNothingIsPrinted();
    void aRunStoppedMidwayPrintsAndWritesNothing_data();
    void aRunStoppedMidwayPrintsAndWritesNothing();
    void eachChequeListStoppedMidwayPrintsNothing_data();
    void eachChequeListStoppedMidwayPrintsNothing();

private:
    // Adds an account whose document number equals its movement number. The contact and the kind
    // are stored here and not on the payment lines, so a report has to go through the account to
    // tell a client's payment from a supplier's.
    static void account(Long nromov, const char* kind, Long contact)
    {
        addRecord<CCtaCte>([&](CCtaCte& a) {
            a.TIPO = kind, a.NROMOV = nromov, a.CONCOD = contact, a.DOCCOD = "FA", a.SERIE = 1, a.NUMERO = nromov;
            a.MONCOD = "MN", a.DEUDA = 1000;
        });
    }
    // Adds a payment dated today to the account with the same NROMOV. Today lies within the
    // opening date range of the windows tested here, so the line is found without typing dates.
    static void line(Long nromov, const char* code, Real amount)
    {
        addRecord<DCtaCte>([&](DCtaCte& d) {
            d.NROMOV = nromov, d.FECHA = today(), d.DOCCOD = code, d.MONCOD = "MN", d.PAGO = d.AMORTIZA = amount;
        });
    }
    // Picks an item of a drop list as the user does.
    static void choose(Procedure* window, int control, const QString& item)
    {
        // Setting the text changes the box without emitting activated(), so the signal a user's
        // click would send is emitted by hand.
        auto* box = window->control<QComboBox>(control);
        box->setCurrentText(item);
        emit box->activated(box->currentIndex());
    }
    static QString shown(Procedure* window, int control)
    {
        return window->control<QLineEdit>(control)->text().trimmed();
    }
    // Writes a date as the entries show it, with day and month filled to two digits: 5 March 2024
    // gives "05/03/2024".
    static QString dayText(StdDate date)
    {
        const auto ymd = fromStdDate(date);
        return QString("%1/%2/%3")
            .arg(static_cast<unsigned>(ymd.day()), 2, 10, QChar('0'))
            .arg(static_cast<unsigned>(ymd.month()), 2, 10, QChar('0'))
            .arg(static_cast<int>(ymd.year()));
    }
    // The rows a printed list found in the work file when it was called, and its call.
    void answerReports()
    {
        recordCalls();
        answer_ = [this](std::string_view, const CallRequest& request) -> std::optional<CallAnswer> {
            // The rows are read at the moment the list is called, while the run's result is in the
            // work file. Reading them later could show the rows of another run. Each call
            // overwrites the earlier rows, so listed_ belongs to the latest list.
            listed_ = all<RepCxC01>("KeyFecha");
            // The call is kept only when the request carries a WorkReportCall; otherwise
            // reportCall_ keeps its former value.
            if (const auto* call = request.recordAs<WorkReportCall>())
                reportCall_ = *call;
            return CallAnswer { Response::Completed, {} };
        };
    }

    // Held by pointer so that init() can make a fresh recorder for each test and cleanup() can
    // drop it before the bench closes.
    std::unique_ptr<QuestionRecorder> questions_;
    std::vector<RepCxC01> listed_;
    WorkReportCall reportCall_;
};

void AccountReportWindowsTest::initTestCase()
{
    // Uses the shared registry, since startNamed() and the windows find procedures there by name.
    // Registering once is enough because the registry lasts as long as the program.
    accounts::registerProcedures(ProcedureRegistry::instance());
}

void AccountReportWindowsTest::init()
{
    openBench();
    // Grants the rights of the windows started below; a window without its right would not open.
    for (const char* right :
        { "WinCobranzas", "WinPagos", "WinCartera", "WinDisponibilidad", "WinCheques", "WinCheques_Banco" })
        rights_->masks[right] = 1;
    questions_ = std::make_unique<QuestionRecorder>();
    addRecord<Contacto>([](Contacto& c) { c.CONCOD = 601, c.CONTIPO = "PROVEEDOR", c.CONRAZ = "FÉRREOS PEÑA S.R.L."; });
    addRecord<Contacto>([](Contacto& c) { c.CONCOD = 602, c.CONTIPO = "PROVEEDOR", c.CONRAZ = "IMPORTADORA ÉBANO"; });
    // Accounts 1 and 2 belong to suppliers and account 3 to a client. The lines that follow give
    // the counts the tests expect: two payments (400 by "CH", 120 by "TR") and two collections on
    // account 3 (300 by "EF", 200 by "CH"). Another line dated today would change those counts.
    account(1, "COMPRAS", 601);
    account(2, "COMPRAS", 602);
    account(3, "VENTAS", 501);
    line(1, "CH", 400);
    line(2, "TR", 120);
    line(3, "EF", 300);
    line(3, "CH", 200);
}

void AccountReportWindowsTest::cleanup()
{
    questions_.reset();
    // The payments window sets this global to "PROVEEDOR" when it opens, and it would otherwise
    // carry over into the next test.
    Gd_Tipo_Contacto = "";
    closeBench();
}

void AccountReportWindowsTest::theWindowsOpenOnTheirDefaults()
{
    const QString todayText = dayText(today());
    // Goes back by the day of the month and forward by one, which gives the first of the month: on
    // the 17th, minus 17 plus 1 is the 1st, and on the 1st the date stays as it is.
    const QString firstText
        = dayText(today() - static_cast<int>(static_cast<unsigned>(fromStdDate(today()).day())) + 1);

    auto* collections = start<WINCOBRANZAS>();
    QVERIFY(collections);
    QCOMPARE(shown(collections, WINCOBRANZAS::From), todayText);
    QCOMPARE(shown(collections, WINCOBRANZAS::To), todayText);
    QCOMPARE(collections->control<QComboBox>(WINCOBRANZAS::Order)->currentText(), QString("FECHA"));
    QCOMPARE(collections->control<QComboBox>(WINCOBRANZAS::Kind)->currentText(), QString("REAL"));
    // Zero stands for no salesman chosen, so collections open unfiltered.
    QCOMPARE(collections->LD_VENCOD, 0);

    auto* payments = start<WINPAGOS>();
    QVERIFY(payments);
    // Opening the window sets the contact type, so that its pick list deals with suppliers.
    QCOMPARE(Gd_Tipo_Contacto.str(), std::string("PROVEEDOR"));
    QCOMPARE(shown(payments, WINPAGOS::From), todayText);
    QCOMPARE(payments->control<QComboBox>(WINPAGOS::Order)->currentText(), QString("FECHA"));

    auto* portfolio = start<WINCARTERA>();
    QVERIFY(portfolio);
    // The portfolio window has a single date as well as a range; the date opens on today, the
    // range on the month so far.
    QCOMPARE(shown(portfolio, WINCARTERA::Date), todayText);
    QCOMPARE(shown(portfolio, WINCARTERA::From), firstText);
    QCOMPARE(shown(portfolio, WINCARTERA::To), todayText);

    auto* toPay = start<WINCHEQUES>();
    QVERIFY(toPay);
    QCOMPARE(toPay->control<QComboBox>(WINCHEQUES::Type)->currentText(), QString("TODOS"));
    QCOMPARE(shown(toPay, WINCHEQUES::From), todayText);
    // Cheques to pay look ahead thirty days, while the list by bank below looks back to the first
    // of the month.
    QCOMPARE(shown(toPay, WINCHEQUES::To), dayText(today() + 30));

    auto* byBank = start<WINCHEQUES_BANCO>();
    QVERIFY(byBank);
    // The window proposes bank 1, but this test puts no bank on file, so the name beside the code
    // stays blank.
    QCOMPARE(byBank->LD_BANCOD, 1);
    QCOMPARE(shown(byBank, WINCHEQUES_BANCO::BankName), QString());
    QCOMPARE(shown(byBank, WINCHEQUES_BANCO::CurrencyEntry), QString());
    QCOMPARE(byBank->control<QComboBox>(WINCHEQUES_BANCO::Type)->currentText(), QString("TODOS"));
    QCOMPARE(byBank->LD_CODCON, 0);
    QCOMPARE(shown(byBank, WINCHEQUES_BANCO::From), firstText);
    QCOMPARE(shown(byBank, WINCHEQUES_BANCO::To), todayText);
}

void AccountReportWindowsTest::exportTellsOnlyAfterTheTableIsWrittenAndCloses()
{
    auto* window = start<WINCOBRANZAS>();
    QVERIFY(window);
    // Nothing is typed or chosen: the defaults cover today and both ways of paying, so the two
    // lines of account 3 are exported and the suppliers' lines are not.
    QVERIFY(window->press(WINCOBRANZAS::Export));
    QCOMPARE(questions_->told.size(), std::size_t(1));
    QCOMPARE(questions_->told[0].caption, std::string("A V I S O"));
    QCOMPARE(questions_->told[0].text, std::string("     SE HA CREADO EL ARCHIVO EN .\\EXCEL\\COBROS.DBF ||"));
    QVERIFY(window->hasReturned());
    // The table is read back from disk, so the message is checked against a file that really holds
    // the rows.
    const auto rows = DbfFile<COBROS>::readAll(WINCOBRANZAS::tablePath(), COBROS_file);
    QVERIFY(rows);
    QCOMPARE(rows->size(), std::size_t(2));
}

void AccountReportWindowsTest::aFailedExportIsToldAndTheWindowStays()
{
    const std::filesystem::path folder = WINPAGOS::tablePath().parent_path();
    std::filesystem::remove_all(folder);
    // With a plain file in the folder's place, the folder cannot be made and the table cannot be
    // written. The unnamed stream closes at the end of the statement, so the file exists before
    // the window starts.
    std::ofstream(folder) << "a file where the folder should be";
    auto* window = start<WINPAGOS>();
    QVERIFY(window);
    QVERIFY(window->press(WINPAGOS::Export));
    QCOMPARE(questions_->told.size(), std::size_t(1));
    // Exactly one message is told, and it must not be the one announcing success.
    QVERIFY(questions_->told[0].text.find("SE HA CREADO") == std::string::npos);
    QVERIFY(!window->hasReturned());
    // Removes the obstacle, so that later exports can make their folder again.
    std::filesystem::remove(folder);
}

void AccountReportWindowsTest::printLeavesTheRowsForTheListAndTheWindowStays()
{
    answerReports();
    auto* window = start<WINCOBRANZAS>();
    QVERIFY(window);
    // The order chosen decides which list is called: "CLIENTE" leads to REPCOBRANZAS_CLIENTE.
    choose(window, WINCOBRANZAS::Order, "CLIENTE");
    QVERIFY(window->press(WINCOBRANZAS::Print));
    QCOMPARE(calls_, std::vector<std::string> { "REPCOBRANZAS_CLIENTE" });
    QCOMPARE(listed_.size(), std::size_t(2));
    QCOMPARE(listed_[0].NROMOV, 3);
    // The range typed in the window also travels with the call, apart from the rows.
    QCOMPARE(reportCall_.from, today());
    QVERIFY(!window->hasReturned());
    QVERIFY(questions_->told.empty());

    // A second run replaces the first's rows.
    choose(window, WINCOBRANZAS::Kind, "CHEQUES");
    QVERIFY(window->press(WINCOBRANZAS::Print));
    QCOMPARE(listed_.size(), std::size_t(1));
    QCOMPARE(listed_[0].DOCCOD.str(), std::string("CH"));
}

void AccountReportWindowsTest::theSupplierNarrowsBothTheExportAndThePrintedList()
{
    answerReports();
    auto* window = start<WINPAGOS>();
    QVERIFY(window);
    // Supplier 602 has one payment, the 120 on account 2, so one row is expected in the list and
    // one in the table; without the filter there would be two.
    type(window, WINPAGOS::SupplierEntry, "602");
    QCOMPARE(shown(window, WINPAGOS::SupplierName), QString("IMPORTADORA ÉBANO"));
    choose(window, WINPAGOS::Order, "PROVEEDOR");
    QVERIFY(window->press(WINPAGOS::Print));
    QCOMPARE(calls_, std::vector<std::string> { "REPPAGOS_PROVEEDOR" });
    QCOMPARE(listed_.size(), std::size_t(1));
    QCOMPARE(listed_[0].CONCOD, 602);

    // Possible on the same window because printing left it open, with the supplier still filled
    // in.
    QVERIFY(window->press(WINPAGOS::Export));
    const auto rows = DbfFile<PAGOS>::readAll(WINPAGOS::tablePath(), PAGOS_file);
    QVERIFY(rows);
    QCOMPARE(rows->size(), std::size_t(1));
    // Comparing a name with an accent also shows that it survives being written to the table and
    // read back.
    QCOMPARE((*rows)[0].PROVEEDOR.str(), std::string("IMPORTADORA ÉBANO"));
}

void AccountReportWindowsTest::aTypedConceptShowsItsName()
{
    addRecord<Concepto>([](Concepto& c) { c.CODCON = 4, c.NOMBRE = "ALQUILERES"; });
    auto* window = start<WINCHEQUES_BANCO>();
    QVERIFY(window);
    type(window, WINCHEQUES_BANCO::ConceptEntry, "4");
    QCOMPARE(shown(window, WINCHEQUES_BANCO::ConceptName), QString("ALQUILERES"));
    // Code 0 means no concept: the name from the previous entry has to go, not linger beside it.
    type(window, WINCHEQUES_BANCO::ConceptEntry, "0");
    QCOMPARE(shown(window, WINCHEQUES_BANCO::ConceptName), QString());
}

void AccountReportWindowsTest::anUnknownPartyOpensItsPickListOnceAndKeepsTheEntry_data()
{
    QTest::addColumn<QString>("procedure");
    QTest::addColumn<QString>("pickList");
    QTest::addColumn<QString>("known");
    QTest::addColumn<QString>("name");
    // The two windows differ in whom the code names: a salesman for collections, a supplier for
    // payments. The known supplier comes from init(), the known salesman is added by the test
    // itself.
    QTest::newRow("collections") << "WINCOBRANZAS"
                                 << "BROWSEVENDEDOR"
                                 << "7"
                                 << "ÑAUPARI PEÑA, JOSÉ";
    QTest::newRow("payments") << "WINPAGOS"
                              << "SELECTCONTACTO"
                              << "601"
                              << "FÉRREOS PEÑA S.R.L.";
}

// The user has moved on to the dates when the code is taken: a code naming nothing opens the pick list
// once, a cancelled pick blanks the name and puts the focus back on the code; a known code shows its name.
void AccountReportWindowsTest::anUnknownPartyOpensItsPickListOnceAndKeepsTheEntry()
{
    QFETCH(QString, procedure);
    QFETCH(QString, pickList);
    QFETCH(QString, known);
    QFETCH(QString, name);
    addRecord<Vendedor>([](Vendedor& v) { v.VENCOD = 7, v.VENNOM = "ÑAUPARI PEÑA, JOSÉ"; });
    recordCalls();
    Procedure* window = startNamed(procedure.toStdString(), *frame_);
    QVERIFY(window);
    // Both windows answer to the control numbers of PaidLinesWindow, which lets one test body
    // drive either of them through a Procedure pointer.
    type(window, PaidLinesWindow::PartyEntry, known);
    QCOMPARE(shown(window, PaidLinesWindow::PartyName), name);
    QVERIFY(calls_.empty());
    // Moves the focus away from the code, so that finding it there at the end proves the window
    // put it back.
    window->control(PaidLinesWindow::From)->setFocus();

    type(window, PaidLinesWindow::PartyEntry, "999");

    QCOMPARE(calls_, std::vector<std::string> { pickList.toStdString() });
    QCOMPARE(shown(window, PaidLinesWindow::PartyName), QString());
    QCOMPARE(shown(window, PaidLinesWindow::PartyEntry), QString("999"));
    QCOMPARE(QApplication::focusWidget(), window->control(PaidLinesWindow::PartyEntry));
}

// Not answered by the test: the list itself opens the work file the run still holds, and shows a page.
void AccountReportWindowsTest::theListReadsTheRowsWhileTheRunHoldsThem()
{
    std::vector<int> shown;
    // The vector receives the page count of each preview shown, so the single 1 expected below
    // means one preview of one page.
    countShownPages(shown);
    auto* window = start<WINDISPONIBILIDAD>();
    QVERIFY(window);
    QVERIFY(window->press(WINDISPONIBILIDAD::Print));
    // Takes the page counter away again while the vector it fills still exists.
    ReportProcedure::useKit({});
    QCOMPARE(shown, std::vector<int> { 1 });
    QVERIFY(questions_->told.empty());
    QVERIFY(!window->hasReturned());
    QCOMPARE(all<Kardex>().size(), std::size_t(1)); // the one account collected today
}

// Another window's run holds the work file: this run says so, prints nothing and leaves that run's rows.
void AccountReportWindowsTest::aWorkFileInUseIsToldAndNothingIsPrinted()
{
    answerReports();
    File<RepCxC01> held;
    // Holds the file as a real run does: start() takes it, and flush() makes the added row visible
    // to other readers. Row 77 serves as a marker that no fixture record would produce.
    WorkFileRun other({ &held });
    QVERIFY(other.start());
    held.rec.NUMERO = 77;
    QVERIFY(held.add());
    QVERIFY(other.flush());

    auto* window = start<WINCARTERA>();
    QVERIFY(window);
    QVERIFY(window->press(WINCARTERA::Print));
    QVERIFY(calls_.empty());
    QCOMPARE(questions_->told.size(), std::size_t(1));
    QVERIFY(questions_->told[0].text.find("RepCxC01") != std::string::npos);
    QVERIFY(!window->hasReturned());
    // The other run still holds the file here, so reading it is allowed while starting a new run
    // on it is not. Finding only row 77 shows that the refused run neither emptied nor added to
    // the file.
    const auto rows = all<RepCxC01>();
    QCOMPARE(rows.size(), std::size_t(1));
    QCOMPARE(rows[0].NUMERO, 77);
}

// The payments walked under the progress window, "Detener" pressed at the second account's line: the
// list's work file and the table stay as the previous run left them, and the window stays.
void AccountReportWindowsTest::aRunStoppedMidwayPrintsAndWritesNothing_data()
{
    QTest::addColumn<int>("button");
    QTest::addColumn<QString>("told");
    // The same walk serves both buttons, but the message differs, since one leaves nothing printed
    // and the other no table.
    QTest::newRow("the list") << int(WINPAGOS::Print) << "PROCESO DETENIDO: NO SE IMPRIMIO NADA";
    QTest::newRow("the export") << int(WINPAGOS::Export) << "PROCESO DETENIDO: NO SE CREO EL ARCHIVO";
}

void AccountReportWindowsTest::aRunStoppedMidwayPrintsAndWritesNothing()
{
    QFETCH(int, button);
    QFETCH(QString, told);
    answerReports();
    addRecord<RepCxC01>([](RepCxC01& r) { r.NUMERO = 77; }); // the previous run's
    // The folder may be missing, for instance after the failed export test has removed it, and the
    // stream below does not create folders.
    std::filesystem::create_directories(WINPAGOS::tablePath().parent_path());
    std::ofstream(WINPAGOS::tablePath()) << "la tabla anterior";
    auto* window = start<WINPAGOS>();
    QVERIFY(window);
    QCOMPARE(window->windowTitle(), QStringLiteral("REPORTE DE PAGOS"));
    // The picture of the rows and the table is taken after the old contents are in place and
    // before the button is pressed; taken any later it would compare the run with itself.
    const StoppedRun before = StoppedRun().rows<RepCxC01>().file(WINPAGOS::tablePath());
    // The watch has to exist before the press, because the run goes from start to stop inside
    // press(). Account 2 is the second supplier's, so one payment has already been handled when
    // the stop comes.
    ProgressWatch watch(true, QStringLiteral("CUENTA 2 "));

    QVERIFY(window->press(button));

    // Gives an empty text when all went as expected, otherwise a description that becomes the
    // failure message.
    const QString wrong = before.whatWentWrong(watch, *window, questions_->told, told, calls_);
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
}

// Each list of cheques or collections walks them under the progress window; "Detener" pressed at the
// second cheque, or at the client's account after the suppliers' lines, leaves the previous run's work
// file, calls no list, and the window stays for another run.
void AccountReportWindowsTest::eachChequeListStoppedMidwayPrintsNothing_data()
{
    QTest::addColumn<QString>("procedure");
    QTest::addColumn<int>("button");
    QTest::addColumn<QString>("stopAt");
    // Each row names where to stop. The two cheque windows walk cheques 11 and 12 and stop at the
    // second; the other two walk accounts and stop at 3, the client's. In each case some work is
    // done before the stop, which is what makes leftover rows possible.
    QTest::newRow("cheques to pay") << "WINCHEQUES" << int(WINCHEQUES::Print) << "CHEQUE 12 ";
    QTest::newRow("cheques by bank") << "WINCHEQUES_BANCO" << int(WINCHEQUES_BANCO::Print) << "CHEQUE 12 ";
    QTest::newRow("availability") << "WINDISPONIBILIDAD" << int(WINDISPONIBILIDAD::Print) << "CUENTA 3 ";
    QTest::newRow("portfolio") << "WINCARTERA" << int(WINCARTERA::Print) << "CUENTA 3 ";
}

void AccountReportWindowsTest::eachChequeListStoppedMidwayPrintsNothing()
{
    QFETCH(QString, procedure);
    QFETCH(int, button);
    QFETCH(QString, stopAt);
    // Bank 1 is the code the window by bank opens with, so the cheques below match it without
    // typing.
    addRecord<Banco>([](Banco& b) { b.CODBAN = 1, b.NOMBRE = "BANCO DE CRÉDITO DEL PERÚ"; });
    for (const Long number : { 11, 12 })
        addRecord<Cheque>([&](Cheque& c) {
            // Issued today and payable tomorrow: the issue date lies in the range of the window by
            // bank, from the first of the month to today, and both dates lie in that of the
            // cheques to pay, from today to thirty days on.
            c.EMITIDO = today(), c.DIFERIDO = today() + 1, c.CODBAN = 1, c.MONCOD = "MN", c.CHEQUE = number;
            c.MONTO = 150, c.TIPO = "COMERCIAL";
        });
    answerReports();
    addRecord<RepCxC01>([](RepCxC01& r) { r.NUMERO = 77; }); // the previous run's
    Procedure* window = startNamed(procedure.toStdString(), *frame_);
    QVERIFY(window);
    // No table is watched here, as these windows are only asked to print.
    const StoppedRun before = StoppedRun().rows<RepCxC01>();
    ProgressWatch watch(true, stopAt);

    QVERIFY(window->press(button));

    const QString wrong = before.whatWentWrong(
        watch, *window, questions_->told, QStringLiteral("PROCESO DETENIDO: NO SE IMPRIMIO NADA"), calls_);
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
}

} // namespace vlm::test

// As the test class is declared in this source file, its .moc has to be included below for the
// slots to be found.
VELMOR_QT_TEST_MAIN(tst_account_report_windows, vlm::test::AccountReportWindowsTest)
#include "account_report_windows_test.moc"
