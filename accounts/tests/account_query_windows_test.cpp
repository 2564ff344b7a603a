// The filter windows of the payables and receivables reports, started as the menu starts them.

// Qt's headers come first: moc cannot read <compare> unless Qt has read it before.
// clang-format off
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
// clang-format on

#include "accounts/procedures.h"
#include "accounts/reports/account_report_call.h"
#include "accounts/windows/query_ctacte.h"
#include "dictionary/globals.h"
#include "dictionary/records/cctacte.h"
#include "dictionary/records/repcxc01.h"
#include "shell/support/procedure_call.h"
#include "shell/support/procedure_registry.h"
#include "shell/support/tests/qt_test_program.h"
#include "shell/support/tests/question_recorder.h"
#include "shell/support/tests/window_test_bench.h"

namespace vlm::test {

using accounts::AccountQueryVariant;
using accounts::AccountReportCall;
using accounts::QUERY_CTACTE;

// Qt Test runs the private slots as tests, with init() before and cleanup() after each test and
// each data row, so no test relies on what another one left behind. start() goes through the same
// entry point as the menu, while requests_ stands in for the reports and pick lists: the windows'
// calls end there instead of opening anything.
class AccountQueryWindowsTest : public QObject, public WindowTestBench {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void opensWithTodaysMonthAndTheLastContactAndDocument();
    void payablesHideTheSalesmanAndTheCollectorsFilters();
    void aCodeNotOnFileOpensItsListAndCancellingKeepsTheFocus_data();
    void aCodeNotOnFileOpensItsListAndCancellingKeepsTheFocus();
    void printCallsTheChosenReportThenTheControlSheetAndStaysOpen();
    void aWorkFileInUseIsNamedAndNothingPrints();
    void withoutAccessThereIsNoWindow();
    void theMenuEntriesAndReportsAreRegistered();

private:
    // Looks up the table row whose procedure name matches. An unknown name throws, so a misspelt
    // name ends the test instead of quietly testing another variant. The result refers into the
    // range that accountQueryVariants() yields, so that range has to outlive the call.
    static const AccountQueryVariant& variant(std::string_view procedure)
    {
        for (const AccountQueryVariant& v : accounts::accountQueryVariants())
            if (procedure == v.procedure)
                return v;
        throw std::invalid_argument(std::string(procedure));
    }
    // Started as its menu entry starts it; nullptr when it did not open.
    QUERY_CTACTE* start(std::string_view procedure)
    {
        // The plain pointer is taken before the window is moved into startProcedure(), because
        // owned is empty afterwards. Tests may use the pointer but must not delete it.
        const AccountQueryVariant& v = variant(procedure);
        auto owned = std::make_unique<QUERY_CTACTE>(v, v.mode);
        QUERY_CTACTE* window = owned.get();
        return startProcedure(std::move(owned), frame_.get()) ? window : nullptr;
    }
    // Trimmed, so that padding in a field does not decide a comparison.
    static QString text(Procedure* window, int control)
    {
        return window->control<QLineEdit>(control)->text().trimmed();
    }

    QuestionRecorder questions_;
    std::vector<std::pair<std::string, CallRequest>> requests_;
};

void AccountQueryWindowsTest::init()
{
    // The bench is opened first; the rights and the records set up below belong to it.
    openBench();
    // Gives access to every variant, so a test about refusal has to take a right away itself.
    for (const AccountQueryVariant& v : accounts::accountQueryVariants())
        rights_->masks[v.rights] = 1;
    addRecord<Contacto>([](Contacto& c) { c.CONCOD = 40, c.CONRAZ = "BODEGA NORTE", c.CONTIPO = "CLIENTE"; });
    addRecord<Document>([](Document& d) { d.DOCCOD = "FA", d.DOCNOM = "FACTURA"; });
    addRecord<Moneda>([](Moneda& m) { m.MONCOD = "ME", m.MONNOM = "DOLARES"; });
    // The one receivable has a balance of 10 and falls due in three days, inside the window's
    // opening range of today to today + 30. Tests that print count on it being selected without
    // touching the dates.
    addRecord<CCtaCte>([](CCtaCte& a) {
        a.TIPO = "VENTAS", a.NROMOV = 1, a.CONCOD = 40, a.MONCOD = "MN", a.DEUDA = a.SALDO = 10;
        a.FCHVEN = today() + 3;
    });
    // These globals outlive a window and are read when the next one opens, so a value left by an
    // earlier test would fill in the contact or document.
    Gd_Contacto = 0;
    Gd_Documento = "";
    recordCalls();
    requests_.clear();
    // Keeps a copy of each request for later checks and gives back an empty answer, which a window
    // that opened a pick list takes as a cancelled choice.
    answer_ = [this](std::string_view name, const CallRequest& request) {
        requests_.emplace_back(std::string(name), request);
        return CallAnswer {};
    };
}

void AccountQueryWindowsTest::cleanup()
{
    closeBench();
}

void AccountQueryWindowsTest::opensWithTodaysMonthAndTheLastContactAndDocument()
{
    // Set before start(), since the window takes its first contact and document from the globals
    // while opening.
    Gd_Contacto = 40;
    Gd_Documento = "FA";
    QUERY_CTACTE* window = start("QUERY_CTACTE_VTAS");
    QVERIFY(window && window->hostWindow());
    QCOMPARE(window->hostWindow()->windowTitle(), QStringLiteral("REPORTES DE CUENTAS POR COBRAR - VENCIMIENTO"));
    QCOMPARE(window->LD_DESDE, today());
    QCOMPARE(window->LD_HASTA, today() + 30);
    QCOMPARE(text(window, QUERY_CTACTE::BalanceEntry), QStringLiteral("0.00"));
    QCOMPARE(window->control<QComboBox>(QUERY_CTACTE::OrderList)->currentText(), QStringLiteral("CONTACTO"));
    // The contact code is shown filled with zeros to four digits: 40 becomes "0040".
    QCOMPARE(text(window, QUERY_CTACTE::ContactEntry), QStringLiteral("0040"));
    QCOMPARE(text(window, QUERY_CTACTE::ContactName), QStringLiteral("BODEGA NORTE"));
    QCOMPARE(text(window, QUERY_CTACTE::DocumentName), QStringLiteral("FACTURA"));
    QCOMPARE(window->control(QUERY_CTACTE::FromEntry)->toolTip(), QStringLiteral("Desde que fecha de Vencimiento"));
    for (int c : { QUERY_CTACTE::SalesmanEntry, QUERY_CTACTE::WeekdayList, QUERY_CTACTE::GroupEntry })
        QVERIFY(!window->control(c)->isHidden());
    // The collector's report has one order only: no "ORDENADO :" prompt and list.
    QCOMPARE(start("QUERY_CTACTE_VTAS_NORMAL")->controlCount(), window->controlCount() - 2);
}

void AccountQueryWindowsTest::payablesHideTheSalesmanAndTheCollectorsFilters()
{
    QUERY_CTACTE* window = start("QUERY_CTACTE");
    QVERIFY(window);
    QCOMPARE(window->hostWindow()->windowTitle(), QStringLiteral("REPORTES DE CUENTAS POR PAGAR"));
    QCOMPARE(text(window, QUERY_CTACTE::ContactLabel), QStringLiteral("PROVEEDOR :"));
    // Opening the payables window also sets the globals for account kind and contact type, which
    // tell suppliers' accounts from clients'.
    QCOMPARE(Gd_CtaCte.str(), std::string("COMPRAS"));
    QCOMPARE(Gd_Tipo_Contacto.str(), std::string("PROVEEDOR"));
    for (int c : { QUERY_CTACTE::SalesmanPrompt, QUERY_CTACTE::SalesmanEntry, QUERY_CTACTE::PickSalesman,
             QUERY_CTACTE::SalesmanName, QUERY_CTACTE::WeekdayList, QUERY_CTACTE::GroupEntry, QUERY_CTACTE::PickGroup })
        QVERIFY2(window->control(c)->isHidden(), qPrintable(QString::number(c)));
}

void AccountQueryWindowsTest::aCodeNotOnFileOpensItsListAndCancellingKeepsTheFocus_data()
{
    QTest::addColumn<int>("entry");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("list");
    // Each row types a code that init() did not put on file, with the procedure expected to be
    // called for it. Adding a record with one of these codes to init() would break its row.
    QTest::newRow("contact") << int(QUERY_CTACTE::ContactEntry) << "77"
                             << "SELECTCONTACTO";
    QTest::newRow("document") << int(QUERY_CTACTE::DocumentEntry) << "ZZ"
                              << "BROWSEDOCUMENT";
    QTest::newRow("currency") << int(QUERY_CTACTE::CurrencyEntry) << "XX"
                              << "BROWSEMONEDA";
    QTest::newRow("salesman") << int(QUERY_CTACTE::SalesmanEntry) << "9"
                              << "BROWSEVENDEDOR";
    QTest::newRow("group") << int(QUERY_CTACTE::GroupEntry) << "5"
                           << "BROWSEGRUPECON";
}

void AccountQueryWindowsTest::aCodeNotOnFileOpensItsListAndCancellingKeepsTheFocus()
{
    QFETCH(int, entry);
    QFETCH(QString, typed);
    QFETCH(QString, list);
    QUERY_CTACTE* window = start("QUERY_CTACTE_VTAS");
    QVERIFY(window);
    // A widget reports focus only while its window is the active one, so the hasFocus() check
    // below needs this call.
    QApplication::setActiveWindow(window->hostWindow());
    type(window, entry, typed);
    // Comparing the whole vector also proves that the list was opened once and nothing else was
    // called.
    QCOMPARE(calls_, std::vector<std::string> { list.toStdString() });
    QVERIFY(window->control(entry)->hasFocus());

    // A choice from the list replaces the code and shows its name.
    answer_ = [](std::string_view, const CallRequest&) {
        // This answer replaces the one from init(): the list now completes with a currency record.
        // "QQ" is not on file, so the list is called and the code becomes "ME", with the name
        // taken along.
        Moneda dollars;
        dollars.MONCOD = "ME";
        dollars.MONNOM = "DOLARES";
        return CallAnswer { Response::Completed, dollars };
    };
    calls_.clear();
    type(window, QUERY_CTACTE::CurrencyEntry, "QQ");
    QCOMPARE(window->LD_MONEDA.str(), std::string("ME"));
    QCOMPARE(text(window, QUERY_CTACTE::CurrencyName), QStringLiteral("DOLARES"));
}

void AccountQueryWindowsTest::printCallsTheChosenReportThenTheControlSheetAndStaysOpen()
{
    Gd_Contacto = 0;
    QUERY_CTACTE* window = start("QUERY_CTACTE_VTAS");
    QVERIFY(window);
    type(window, QUERY_CTACTE::ContactEntry, "40");
    // Forgets whatever typing the contact may have called, so the count below covers the print
    // button alone.
    requests_.clear();
    QVERIFY(window->press(QUERY_CTACTE::Print));
    // The order matters as well as the number: the report comes first, the control sheet second.
    QCOMPARE(requests_.size(), std::size_t(2));
    QCOMPARE(requests_[0].first, std::string("REPCTACTE"));
    QCOMPARE(requests_[1].first, std::string("REPCTACTE_CONTROL"));
    const AccountReportCall* handed = requests_[0].second.recordAs<AccountReportCall>();
    QVERIFY(handed);
    QCOMPARE(handed->mode, std::string("COBRAR"));
    QCOMPARE(handed->from, today());
    QVERIFY(!window->hasReturned());
    QCOMPARE(Gd_Contacto, Long { 40 }); // written back for the next window

    // By due date, and a run that selects nothing calls no report at all.
    auto* order = window->control<QComboBox>(QUERY_CTACTE::OrderList);
    order->setCurrentText("FECHA");
    // setCurrentText() does not emit activated(), which Qt reserves for a user's choice, so the
    // test emits it for the window to notice the new order.
    emit order->activated(order->currentIndex());
    requests_.clear();
    QVERIFY(window->press(QUERY_CTACTE::Print));
    QCOMPARE(requests_.front().first, std::string("REPCTACTE_FECHA"));
    // The entry is a minimum balance. The only receivable has 10, so asking for 1000 leaves
    // nothing to print, and the control sheet is skipped too.
    type(window, QUERY_CTACTE::BalanceEntry, "1000");
    requests_.clear();
    QVERIFY(window->press(QUERY_CTACTE::Print));
    QVERIFY(requests_.empty());
}

void AccountQueryWindowsTest::aWorkFileInUseIsNamedAndNothingPrints()
{
    QUERY_CTACTE* window = start("QUERY_CTACTE_VTAS");
    QVERIFY(window);
    File<RepCxC01> held; // another report of this station reading the work file
    QVERIFY(held.open());
    // Printing has to fill the work file that held keeps open. The press itself still counts as
    // handled, hence the true result; the refusal shows in the message and in the missing calls.
    QVERIFY(window->press(QUERY_CTACTE::Print));
    QVERIFY(requests_.empty());
    QCOMPARE(questions_.told.size(), std::size_t(1));
    QVERIFY(questions_.told[0].text.find("RepCxC01") != std::string::npos);
    QVERIFY(!window->hasReturned());
}

void AccountQueryWindowsTest::withoutAccessThereIsNoWindow()
{
    // Undoes for one variant the right that init() granted.
    rights_->masks["Query_CtaCte_Vtas_Emision"] = 0;
    QVERIFY(!start("QUERY_CTACTE_VTAS_EMISION"));
    QVERIFY(requests_.empty());
}

void AccountQueryWindowsTest::theMenuEntriesAndReportsAreRegistered()
{
    // A registry of its own, so the check sees just what registerProcedures() adds and leaves the
    // shared instance alone.
    ProcedureRegistry registry;
    accounts::registerProcedures(registry);
    for (const char* name : { "REPCUENTAS_PAGAR", "REPCUENTAS_COBRAR", "REPCUENTAS_COBRAR_NORMAL",
             "REPCUENTAS_COBRAR_EMISION", "QUERY_CTACTE", "QUERY_CTACTE_VTAS", "QUERY_CTACTE_VTAS_NORMAL",
             "QUERY_CTACTE_VTAS_EMISION", "REPCTACTE", "REPCTACTE_FECHA", "REPCTACTE_NORMAL", "REPCTACTE_CONTROL" })
        QVERIFY2(registry.make(name), name);
    // The payables' menu entry opens the payables window.
    auto payables = registry.make("REPCUENTAS_PAGAR");
    // The cast is unchecked and relies on this entry making a QUERY_CTACTE; receivables() then
    // tells which variant it was given.
    QVERIFY(!static_cast<QUERY_CTACTE*>(payables.get())->receivables());
}

} // namespace vlm::test

// The class with Q_OBJECT is declared in a .cpp file, so its generated .moc has to be included
// after the class, as done below.
VELMOR_QT_TEST_MAIN(tst_account_query_windows, vlm::test::AccountQueryWindowsTest)
#include "account_query_windows_test.moc"
