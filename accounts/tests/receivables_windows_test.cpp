// The receivables list, its collection form, the settlement dialog and the statement, driven as the
// firm's staff drive them.

// Qt's headers come first: moc cannot read <compare> unless Qt has read it before.
// clang-format off
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
// clang-format on

#include <QDate>

#include "accounts/procedures.h"
#include "accounts/reports/estado_ctacte_job.h"
#include "accounts/windows/browse_cctacte_vtas.h"
#include "accounts/windows/update_dctacte.h"
#include "accounts/windows/wincancelacion_automatica.h"
#include "dictionary/globals.h"
#include "dictionary/records/banco.h"
#include "dictionary/records/contacto.h"
#include "dictionary/records/document.h"
#include "dictionary/records/moneda.h"
#include "shell/support/procedure_registry.h"
#include "shell/support/tests/qt_test_program.h"
#include "shell/support/tests/question_recorder.h"
#include "shell/support/tests/report_calls.h"
#include "shell/support/tests/window_test_bench.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <tuple>

namespace vlm::test {

using accounts::BROWSECCTACTE;
using accounts::BROWSECCTACTE_VTAS;
using accounts::UPDATEDCTACTE;
using accounts::UPDATEDCTACTE_VTAS;
using accounts::WINCANCELACION_AUTOMATICA;

// Runs the receivables side from the list window down: tests store a client and accounts, open the
// list on that client, press its buttons and check what reached the account, its lines, the client
// record and the messages told. The collection form and the settlement dialog are also opened
// directly where the list adds nothing. Procedures are registered once for the whole run, while
// init and cleanup renew the bench, the recorder, the counters and the process-wide values around
// each case. A test that expects a modal call must arm driveDialog before it presses the button,
// since the press does not come back until that call has ended.
class ReceivablesWindowsTest : public QObject, public WindowTestBench {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void aNewCollectionIsPrimedAsACheque();
    void okChecksDatesRateAndDebtInOrder_data();
    void okChecksDatesRateAndDebtInOrder();
    void aDeletionStillAsksForItsRate();
    void aSettledAccountTakesNoCollection();
    void approvalWritesTodayAndNothingElse();
    void withoutAClientNothingIsCollectedOrSettled();
    void aClientNeitherRetainingNorFactoringIsRefused();
    void aSettlementBooksItsLinesAndTheDialogKeepsItsValues();
    void theDialogAsksForReceiptBankAndDate();
    void theStatementPrintsTheAccountItsLinesAndItsRemark();
    void eachButtonNeedsItsRight_data();
    void eachButtonNeedsItsRight();

private:
    // Single bits of the rights mask that init stores for the list window; a test takes one right
    // away by clearing its bit.
    enum Right { Access = 1, Aprobado = 16, AgregaPago = 32, Cancelacion = 256 };
    // The nine lowest bits all set, 1 + 2 + 4 and so on up to 256, so each right named above is
    // included.
    static constexpr int Everything = 511;
    // Shared by the client record, the accounts and the number typed into the list, which is what
    // makes the accounts appear under that client.
    static constexpr Long Client = 7;

    static void account(Long nromov, const char* currency, double debt, double paid = 0)
    {
        addRecord<CCtaCte>([&](CCtaCte& a) {
            a.TIPO = "VENTAS", a.NROMOV = nromov, a.CONCOD = Client, a.MONCOD = currency, a.DEUDA = debt;
            // The account number also shifts the due date and the document number, so accounts
            // stay distinct: number 1 falls due tomorrow as document 4301, number 2 a day later as
            // 4302.
            a.PAGOS = paid, a.SALDO = debt - paid, a.FCHVEN = Long { today() } + nromov, a.DOCCOD = "FA";
            a.SERIE = 1, a.NUMERO = 4300 + nromov, a.OBSERVACION = "PEDIDO 88";
        });
    }
    static void client(const char* retention, const char* factoring)
    {
        addRecord<Contacto>([&](Contacto& c) {
            c.CONCOD = Client, c.CONRAZ = "MINERA ANDINA SA", c.CONTIPO = "CLIENTE", c.AGERET = retention;
            // A fixed creation date that differs from today, so a test can tell whether approval
            // has written to the client.
            c.FACTORING = factoring, c.CONDIR = "AV. LOS PINOS 120", c.FECHA_CREACION = 40000;
        });
    }
    static DCtaCte newLine(Long nromov = 1)
    {
        DCtaCte d;
        // Without an argument the line belongs to account 1, the one most tests store.
        d.NROMOV = nromov;
        return d;
    }
    static QString shown(Procedure& p, int control) { return p.control<QLineEdit>(control)->text().trimmed(); }
    // Reads the first account afresh from the file at each call, so it shows what was written and
    // not a copy held by a window. It suits tests that store a single account.
    static CCtaCte stored() { return all<CCtaCte>().at(0); }
    // Whether a text stands on the page, right-aligned amounts read without their leading blanks.
    static bool printed(const Page& page, const QString& text)
    {
        for (const std::string& t : page.texts())
            if (QString::fromStdString(t).trimmed() == text)
                return true;
        return false;
    }
    std::vector<std::string> captions() const
    {
        std::vector<std::string> out;
        for (const auto& told : questions_->told)
            out.push_back(told.caption);
        return out;
    }
    BROWSECCTACTE_VTAS* openOnClient()
    {
        BROWSECCTACTE_VTAS* browse = startBrowse<BROWSECCTACTE_VTAS>();
        // Typing into a window that failed to open would use a null pointer, so null is passed on
        // for the caller's QVERIFY to report.
        if (browse)
            type(browse, BROWSECCTACTE::Contact, QString::number(Client));
        return browse;
    }
    // The settlement dialog the next button opens gets `fill` typed and then OK, else Cancel.
    void driveDialog(std::function<void(WINCANCELACION_AUTOMATICA&)> fill, bool ok = true)
    {
        // The callback runs later, during a button press, so fill and ok are captured by value; a
        // reference to these parameters would be dead by then.
        driveModalCalls([this, fill, ok](Procedure& procedure) {
            // The name is checked before the cast below, which is unchecked. Another procedure is
            // counted and returned at once, so the press that opened it can finish.
            if (procedure.procedureName() != "WINCANCELACION_AUTOMATICA") {
                ++othersOpened_;
                procedure.procedureReturn();
                return;
            }
            ++dialogsOpened_;
            auto& dialog = static_cast<WINCANCELACION_AUTOMATICA&>(procedure);
            fill(dialog);
            if (ok)
                dialog.press(WINCANCELACION_AUTOMATICA::Ok);
            // Reached with the dialog still open when ok is false or when OK was refused. Cancel
            // ends the modal call; without it the button press in the test would wait on.
            if (!dialog.hasReturned())
                dialog.press(WINCANCELACION_AUTOMATICA::Cancel);
        });
    }

    std::unique_ptr<QuestionRecorder> questions_;
    // Both counters are raised by the driveDialog callback and set back by init, so a zero shows
    // that a press opened nothing.
    int dialogsOpened_ = 0;
    int othersOpened_ = 0;
};

void ReceivablesWindowsTest::initTestCase()
{
    // Done once per run because the registry is a shared instance that outlasts the single tests;
    // the statement is later looked up in it by name.
    accounts::registerProcedures(ProcedureRegistry::instance());
}

void ReceivablesWindowsTest::init()
{
    openBench();
    questions_ = std::make_unique<QuestionRecorder>();
    dialogsOpened_ = 0;
    othersOpened_ = 0;
    // What was last typed in the settlement dialog is kept outside the dialog object, so one
    // test's receipt or bank would show up in the next without this.
    accounts::WINCANCELACION_AUTOMATICA::lastTyped() = {};
    // All rights by default; the test of single rights overwrites this entry before it opens the
    // list.
    rights_->masks["BrowseCCtaCte_Vtas"] = Everything;
    for (const auto& [code, symbol] : { std::pair { "MN", "S/." }, std::pair { "ME", "US$" } })
        addRecord<Moneda>([&](Moneda& m) { m.MONCOD = code, m.MONNOM = code, m.MONSIM = symbol; });
    // A new collection proposes this document type, so it has to be on file.
    addRecord<vlm::Document>([](vlm::Document& d) { d.DOCCOD = "CH"; });
    // The one bank on file; its name is what the form, the dialog, the list and the statement are
    // expected to show for number 3.
    addRecord<Banco>([](Banco& b) { b.CODBAN = 3, b.NOMBRE = "BANCO DEL SUR"; });
}

void ReceivablesWindowsTest::cleanup()
{
    questions_.reset();
    closeBench();
    // These globals outlive the bench, so a client chosen in one test would otherwise still be set
    // when the next opens its list.
    Gd_Contacto = 0;
    Gd_CtaCte = "";
    Gd_Tipo_Contacto = "";
}

void ReceivablesWindowsTest::aNewCollectionIsPrimedAsACheque()
{
    // 400 of 1000 is paid, which makes 600.00 the amount the form should offer.
    account(1, "MN", 1000, 400);
    auto* form = open<UPDATEDCTACTE_VTAS>(Request::Insert, newLine());
    QVERIFY(form->hostWindow());
    QCOMPARE(shown(*form, UPDATEDCTACTE::Document), QStringLiteral("CH"));
    QCOMPARE(shown(*form, UPDATEDCTACTE::Currency), QStringLiteral("MN"));
    QCOMPARE(shown(*form, UPDATEDCTACTE::Payment), QStringLiteral("600.00"));
    // Just the number is typed; the form has to find the name itself.
    type(form, UPDATEDCTACTE::Bank, "3");
    QCOMPARE(shown(*form, UPDATEDCTACTE::BankName), QStringLiteral("BANCO DEL SUR"));
    QVERIFY(form->press(form->okButton()));
    QCOMPARE(form->answer().response, Response::Completed);
    const DCtaCte written = all<DCtaCte>().at(0);
    QCOMPARE(written.FCHDEP, Long { today() });
    // Nobody typed the dates: the deposit defaults to today and the funds to three days later.
    QCOMPARE(written.FCHDIS, Long { today() } + 3);
    QCOMPARE(written.CODBAN, Long { 3 });
    QCOMPARE(written.AMORTIZA, 600.0);
    // The 400 already paid plus the 600 collected.
    QCOMPARE(stored().PAGOS, 1000.0);
    QCOMPARE(stored().SALDO, 0.0);
    QVERIFY(questions_->told.empty());
}

// Each refused row breaks one rule and keeps to the others, so its caption shows which check
// stopped it. Refused rows leave the amortization empty because the test returns before it is
// used.
void ReceivablesWindowsTest::okChecksDatesRateAndDebtInOrder_data()
{
    QTest::addColumn<QString>("accountCurrency");
    QTest::addColumn<QString>("currency");
    QTest::addColumn<QString>("payment");
    QTest::addColumn<QString>("rate");
    QTest::addColumn<int>("availableAfterDeposit"); // days
    QTest::addColumn<QString>("amortization"); // as written
    QTest::addColumn<QString>("refusal"); // the message's caption; empty when written
    // 1000 less 400 leaves 600.00, so this is one cent too many.
    QTest::newRow("a cent above the balance") << "MN"
                                              << "MN"
                                              << "600.01"
                                              << "0" << 3 << ""
                                              << "SALDO DE LA CTA CTE";
    // Dollars on a soles account are multiplied: 100.00 x 3.250 = 325.00, well within the 600
    // owed.
    QTest::newRow("dollars on soles at 3.250") << "MN"
                                               << "ME"
                                               << "100.00"
                                               << "3.250" << 3 << "325.00"
                                               << "";
    // Soles on a dollar account are divided: 100.00 / 3.250 = 30.769, which rounds to 30.77.
    QTest::newRow("soles on dollars at 3.250") << "ME"
                                               << "MN"
                                               << "100.00"
                                               << "3.250" << 3 << "30.77"
                                               << "";
    QTest::newRow("soles on dollars without rate") << "ME"
                                                   << "MN"
                                                   << "100.00"
                                                   << "0" << 3 << ""
                                                   << "VENTA EN DOLARES";
    // No conversion takes place here, yet the rate is still demanded: an account in dollars is
    // enough to require it.
    QTest::newRow("dollars on dollars without rate") << "ME"
                                                     << "ME"
                                                     << "100.00"
                                                     << "0" << 3 << ""
                                                     << "VENTA EN DOLARES";
    // The lower limit for availability: the deposit day itself is accepted, and the row below goes
    // one day under it.
    QTest::newRow("available the day deposited") << "MN"
                                                 << "MN"
                                                 << "100.00"
                                                 << "0" << 0 << "100.00"
                                                 << "";
    QTest::newRow("available the day before") << "MN"
                                              << "MN"
                                              << "100.00"
                                              << "0" << -1 << ""
                                              << "FECHA DE DISPONIBILIDAD";
}

void ReceivablesWindowsTest::okChecksDatesRateAndDebtInOrder()
{
    QFETCH(QString, accountCurrency);
    QFETCH(QString, currency);
    QFETCH(QString, payment);
    QFETCH(QString, rate);
    QFETCH(int, availableAfterDeposit);
    QFETCH(QString, amortization);
    QFETCH(QString, refusal);
    account(1, qPrintable(accountCurrency), 1000, 400);
    auto* form = open<UPDATEDCTACTE_VTAS>(Request::Insert, newLine());
    QVERIFY(form->hostWindow());
    type(form, UPDATEDCTACTE::Currency, currency);
    type(form, UPDATEDCTACTE::Payment, payment);
    type(form, UPDATEDCTACTE::Rate, rate);
    // Tomorrow rather than today, so the stored deposit date can be told apart from the default
    // the form would have put there.
    const QDate deposit = QDate::currentDate().addDays(1);
    type(form, UPDATEDCTACTE::Deposit, deposit.toString("dd/MM/yyyy"));
    // Counted from the deposit and not from today: with -1 the funds would be available today, one
    // day before they are deposited.
    type(form, UPDATEDCTACTE::Available, deposit.addDays(availableAfterDeposit).toString("dd/MM/yyyy"));
    QVERIFY(form->press(form->okButton()));
    if (!refusal.isEmpty()) {
        // The whole list is compared, so OK must stop at its first refusal and tell nothing
        // further.
        QCOMPARE(captions(), std::vector<std::string> { refusal.toStdString() });
        QVERIFY(!form->hasReturned());
        QCOMPARE(stored().PAGOS, 400.0);
        return;
    }
    QVERIFY(questions_->told.empty());
    QCOMPARE(form->answer().response, Response::Completed);
    // Two decimals are enough to compare: the difference of two doubles need not be exactly 30.77.
    QCOMPARE(QString::number(stored().PAGOS - 400, 'f', 2), amortization);
    QCOMPARE(all<DCtaCte>().at(0).FCHDEP, Long { today() } + 1);
}

void ReceivablesWindowsTest::aDeletionStillAsksForItsRate()
{
    account(1, "ME", 1000, 100);
    // The line is stored without an exchange rate, although both it and the account are in
    // dollars.
    addRecord<DCtaCte>(
        [](DCtaCte& d) { d.NROMOV = 1, d.MONCOD = "ME", d.PAGO = 100, d.AMORTIZA = 100, d.DOCCOD = "EF"; });
    auto* removal = open<UPDATEDCTACTE_VTAS>(Request::Delete, all<DCtaCte>().at(0));
    // The refusal comes while the form is opening, so there is no window in which a rate could be
    // typed. The line and its 100 stay on the account.
    QVERIFY(!removal->hostWindow());
    QCOMPARE(removal->answer().response, Response::Cancelled);
    QCOMPARE(captions(), std::vector<std::string> { "VENTA EN DOLARES" });
    QCOMPARE(all<DCtaCte>().size(), std::size_t { 1 });
    QCOMPARE(stored().PAGOS, 100.0);
}

void ReceivablesWindowsTest::aSettledAccountTakesNoCollection()
{
    account(1, "MN", 500, 500);
    auto* form = open<UPDATEDCTACTE_VTAS>(Request::Insert, newLine());
    QVERIFY(!form->hostWindow());
    QCOMPARE(form->answer().response, Response::Cancelled);
    QCOMPARE(captions(), std::vector<std::string> { "CTA CTE CANCELADA" });
    // The wording is compared blank for blank; it has two blanks before the closing bars, and its
    // caption also differs from that of the payables form.
    QCOMPARE(questions_->told.front().text, std::string(" EL DOCUMENTO YA SE ENCUENTRA CANCELADO  ||"));
    QVERIFY(all<DCtaCte>().empty());
}

void ReceivablesWindowsTest::approvalWritesTodayAndNothingElse()
{
    // A client who neither retains nor uses factoring can still be approved; those two settings
    // matter for the settlement.
    client("NO", "NO");
    account(1, "MN", 500);
    BROWSECCTACTE_VTAS* browse = openOnClient();
    QVERIFY(browse);
    QCOMPARE(browse->windowTitle(), QStringLiteral("CONSULTA DE CUENTAS POR COBRAR"));
    Contacto before = all<Contacto>().at(0);
    QVERIFY(browse->press(BROWSECCTACTE::Approve));
    Contacto after = all<Contacto>().at(0);
    QCOMPARE(after.FECHA_CREACION, Long { today() });
    // With the old date put back, comparing the whole records proves that approval changed no
    // other field.
    after.FECHA_CREACION = before.FECHA_CREACION;
    QVERIFY(after == before);
    QVERIFY(questions_->told.empty());
    QCOMPARE(stored().PAGOS, 0.0);
}

void ReceivablesWindowsTest::withoutAClientNothingIsCollectedOrSettled()
{
    client("SI", "NO");
    account(1, "MN", 500);
    // Opened without typing a client: the list stays empty although an account is on file.
    BROWSECCTACTE_VTAS* browse = startBrowse<BROWSECCTACTE_VTAS>();
    QVERIFY(browse);
    QCOMPARE(browse->browseList(0).table()->model()->rowCount(), 0);
    // Armed so that any modal call the presses might open would be counted and closed instead of
    // blocking the test.
    driveDialog([](WINCANCELACION_AUTOMATICA&) {});
    browse->press(BROWSECCTACTE::AddPayment);
    browse->press(BROWSECCTACTE::Settle);
    browse->press(BROWSECCTACTE::Approve);
    // The results of the presses are not looked at; what counts is that no procedure was called,
    // no line or date written and no message told.
    QCOMPARE(dialogsOpened_ + othersOpened_, 0);
    QVERIFY(all<DCtaCte>().empty());
    QCOMPARE(all<Contacto>().at(0).FECHA_CREACION, Long { 40000 });
    QVERIFY(questions_->told.empty());
}

void ReceivablesWindowsTest::aClientNeitherRetainingNorFactoringIsRefused()
{
    client("NO", "NO");
    account(1, "MN", 1180);
    BROWSECCTACTE_VTAS* browse = openOnClient();
    QVERIFY(browse);
    // Armed although no dialog is expected, so that the count below is a real observation.
    driveDialog([](WINCANCELACION_AUTOMATICA&) {});
    QVERIFY(browse->press(BROWSECCTACTE::Settle));
    QCOMPARE(dialogsOpened_, 0);
    // Both reasons come in a single message, told before the dialog would open. One "SI" is enough
    // to pass, as the next test shows with a client who just retains.
    QCOMPARE(captions(), std::vector<std::string> { "ADVERTENCIA" });
    QCOMPARE(questions_->told.front().text,
        std::string(" EL CLIENTE NO ES AGENTE RETENEDOR || EL CLIENTE NO PAGA CON MODALIDAD FACTORING ||"));
    QVERIFY(all<DCtaCte>().empty());
}

void ReceivablesWindowsTest::aSettlementBooksItsLinesAndTheDialogKeepsItsValues()
{
    client("SI", "NO");
    account(1, "MN", 1180);
    BROWSECCTACTE_VTAS* browse = openOnClient();
    QVERIFY(browse);
    const QString day = QStringLiteral("14/12/2026");
    // The first round types everything and leaves by Cancel. Nothing may be booked, but the values
    // have to be there again when the dialog next opens.
    driveDialog(
        [&](WINCANCELACION_AUTOMATICA& d) {
            type(&d, WINCANCELACION_AUTOMATICA::Date, day);
            type(&d, WINCANCELACION_AUTOMATICA::Receipt, "4521");
            type(&d, WINCANCELACION_AUTOMATICA::Bank, "3");
            type(&d, WINCANCELACION_AUTOMATICA::Charges, "12.50");
        },
        false);
    QVERIFY(browse->press(BROWSECCTACTE::Settle));
    QCOMPARE(dialogsOpened_, 1);
    QVERIFY(all<DCtaCte>().empty());
    QCOMPARE(stored().PAGOS, 0.0);

    // Carried out of the callback so that it can be compared in the test itself; a failed QCOMPARE
    // inside the callback leaves just the callback.
    QString bankShown;
    driveDialog([&](WINCANCELACION_AUTOMATICA& d) {
        // The 4521 typed in the cancelled round comes back padded to six digits.
        QCOMPARE(shown(d, WINCANCELACION_AUTOMATICA::Receipt), QStringLiteral("004521"));
        QCOMPARE(shown(d, WINCANCELACION_AUTOMATICA::Charges), QStringLiteral("12.50"));
        bankShown = shown(d, WINCANCELACION_AUTOMATICA::BankName);
    });
    QVERIFY(browse->press(BROWSECCTACTE::Settle));
    QCOMPARE(bankShown, QStringLiteral("BANCO DEL SUR"));
    const std::vector<DCtaCte> lines = all<DCtaCte>();
    QCOMPARE(lines.size(), std::size_t { 3 });
    QCOMPARE(lines.at(0).DOCCOD.str(), std::string("RE"));
    // 70.80 is 6 percent of 1180.
    QCOMPARE(lines.at(0).AMORTIZA, 70.80);
    // What is left after the retention and the charges: 1180 - 70.80 - 12.50 = 1096.70. The three
    // lines together therefore settle the account exactly.
    QCOMPARE(lines.at(2).AMORTIZA, 1096.70);
    QCOMPARE(lines.at(2).NROCJA, Long { 4521 });
    QCOMPARE(stored().SALDO, 0.0);
    // The open list has to show the new balance and the new lines without being opened again.
    QCOMPARE(row(*browse, 0).at(8), QStringLiteral("0.00"));
    QCOMPARE(browse->browseList(1).table()->model()->rowCount(), 3);
    QCOMPARE(column(browse->browseList(1).table(), 4).at(0), QStringLiteral("BANCO DEL SUR"));

    // A third press finds nothing owed and is refused. As the list of captions holds this one
    // message, the two earlier rounds told nothing.
    QVERIFY(browse->press(BROWSECCTACTE::Settle));
    QCOMPARE(captions(), std::vector<std::string> { "CTA CTE CANCELADA" });
    QCOMPARE(all<DCtaCte>().size(), std::size_t { 3 });
}

void ReceivablesWindowsTest::theDialogAsksForReceiptBankAndDate()
{
    auto* dialog = open<WINCANCELACION_AUTOMATICA>(Request::None, Long { 0 });
    QVERIFY(dialog->hostWindow());
    // Each OK reports just the first missing value, so filling one field at a time brings out the
    // order of the checks: receipt, bank, then date. This relies on init having emptied the
    // remembered values.
    QVERIFY(dialog->press(WINCANCELACION_AUTOMATICA::Ok));
    type(dialog, WINCANCELACION_AUTOMATICA::Receipt, "17");
    QVERIFY(dialog->press(WINCANCELACION_AUTOMATICA::Ok));
    type(dialog, WINCANCELACION_AUTOMATICA::Bank, "3");
    QVERIFY(dialog->press(WINCANCELACION_AUTOMATICA::Ok));
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    QCOMPARE(captions(), (std::vector<std::string> { "COMPROBANTE DE CAJA", "BANCO", "FECHA" }));
    QVERIFY(!dialog->hasReturned());
    type(dialog, WINCANCELACION_AUTOMATICA::Date, "14/12/2026");
    QVERIFY(dialog->press(WINCANCELACION_AUTOMATICA::Ok));
    QCOMPARE(dialog->answer().response, Response::Completed);
    const auto* data = dialog->answer().recordAs<accounts::SettlementData>();
    QVERIFY(data);
    QCOMPARE(data->receipt, Long { 17 });
    QCOMPARE(data->bank, Long { 3 });
    // The typed day/month/year text must come back as the numeric date the records use.
    QCOMPARE(data->date, Long { toStdDate(2026, 12, 14) });
}

void ReceivablesWindowsTest::theStatementPrintsTheAccountItsLinesAndItsRemark()
{
    client("SI", "NO");
    account(1, "MN", 1180, 1000);
    // A second account with no lines, for the statement printed at the end of this test.
    account(2, "MN", 90);
    for (const auto& [code, bank, amount] :
        { std::tuple { "RE", 3, 70.8 }, std::tuple { "EF", 9, 929.2 }, std::tuple { "CH", 0, 0.0 } })
        addRecord<DCtaCte>([&](DCtaCte& d) {
            // The amounts come to 70.8 + 929.2 + 0 = 1000, the payments stored on account 1.
            d.NROMOV = 1, d.DOCCOD = code, d.CODBAN = bank, d.MONCOD = "MN", d.PAGO = amount, d.AMORTIZA = amount;
        });
    std::vector<PageDocument> shownDocuments;
    // Finished documents go into the vector above instead of to a viewer or printer. The factory
    // holds a reference to that vector, so it is withdrawn below before the vector goes out of
    // scope.
    ReportProcedure::useKit([&](QWidget*) { return std::make_unique<KeepingKit>(shownDocuments); });
    BROWSECCTACTE_VTAS* browse = openOnClient();
    QVERIFY(browse);
    QVERIFY(browse->press(BROWSECCTACTE::Print));
    // The account number is all that is passed; the report has to read the debt and the client
    // from the file.
    CCtaCte second;
    second.NROMOV = 2;
    runCalledReport(ProcedureRegistry::instance(), "PRINT_ESTADO_CTACTE", { Request::None, second });
    ReportProcedure::useKit({});
    // The document from the button comes first and the one called directly second, which is why
    // front and back are used below.
    QCOMPARE(shownDocuments.size(), std::size_t { 2 });
    const PageDocument& full = shownDocuments.front();
    QCOMPARE(full.pageCount(), 1);
    const Page& page = full.pages.front();
    QVERIFY(printed(page, "MINERA ANDINA SA"));
    QVERIFY(printed(page, "1,180.00"));
    QVERIFY(printed(page, "1,000.00")); // the stored payments, not the lines' sum
    QVERIFY(printed(page, "PEDIDO 88"));
    int details = 0, bankNames = 0;
    for (const auto& r : page.rows()) {
        // A row counts once whichever of the three codes it holds, so details is the number of
        // printed lines.
        if (std::find(r.begin(), r.end(), "RE") != r.end() || std::find(r.begin(), r.end(), "EF") != r.end()
            || std::find(r.begin(), r.end(), "CH") != r.end())
            ++details;
        bankNames += std::count(r.begin(), r.end(), "BANCO DEL SUR");
    }
    QCOMPARE(details, 3);
    QCOMPARE(bankNames, 1); // bank 9 is not on file, bank 0 is none

    const PageDocument& empty = shownDocuments.back();
    // An account without lines still gives one full page with its debt.
    QCOMPARE(empty.pageCount(), 1);
    QVERIFY(printed(empty.pages.front(), "90.00"));
    QVERIFY(printed(empty.pages.front(), "0.00")); // the one empty line's amounts
}

// Each row clears one bit and names the button that should go dead with it: 511 less 16 is 495,
// less 256 is 255, less 32 is 479. The buttons are cast to int because the column was declared
// with that type.
void ReceivablesWindowsTest::eachButtonNeedsItsRight_data()
{
    QTest::addColumn<int>("mask");
    QTest::addColumn<int>("button");
    QTest::newRow("no Aprobado") << (Everything & ~Aprobado) << int(BROWSECCTACTE::Approve);
    QTest::newRow("no Cancelacion") << (Everything & ~Cancelacion) << int(BROWSECCTACTE::Settle);
    QTest::newRow("no Agrega Pago") << (Everything & ~AgregaPago) << int(BROWSECCTACTE::AddPayment);
}

void ReceivablesWindowsTest::eachButtonNeedsItsRight()
{
    QFETCH(int, mask);
    QFETCH(int, button);
    // Set before the list opens, in place of the full mask from init.
    rights_->masks["BrowseCCtaCte_Vtas"] = mask;
    // Retaining and factoring are both on, so a settlement could not fail for the client's sake
    // and the missing right is the one cause left.
    client("SI", "SI");
    account(1, "MN", 500);
    BROWSECCTACTE_VTAS* browse = openOnClient();
    QVERIFY(browse);
    for (int b : { BROWSECCTACTE::Approve, BROWSECCTACTE::Settle, BROWSECCTACTE::AddPayment, BROWSECCTACTE::Print })
        QCOMPARE(browse->control(b)->isEnabled(), b != button);
    driveDialog([](WINCANCELACION_AUTOMATICA&) {});
    // A disabled button does not take the press, so no dialog opens and neither the client nor the
    // lines change.
    QVERIFY(!browse->press(button));
    QCOMPARE(dialogsOpened_, 0);
    QCOMPARE(all<Contacto>().at(0).FECHA_CREACION, Long { 40000 });
    QVERIFY(all<DCtaCte>().empty());
}

} // namespace vlm::test

VELMOR_QT_TEST_MAIN(tst_receivables_windows, vlm::test::ReceivablesWindowsTest)
#include "receivables_windows_test.moc"
