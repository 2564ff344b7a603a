// The payables list driven as a user drives it: a provider chosen, payments entered through the
// payment form, and the account row read back.

// Qt's headers come first: moc cannot read <compare> unless Qt has read it before.
// clang-format off
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
// clang-format on

#include "accounts/procedures.h"
#include "accounts/windows/browse_cctacte.h"
#include "accounts/windows/update_dctacte.h"
#include "dictionary/globals.h"
#include "dictionary/records/contacto.h"
#include "dictionary/records/moneda.h"
#include "shell/support/procedure_registry.h"
#include "shell/support/tests/qt_test_program.h"
#include "shell/support/tests/question_recorder.h"
#include "shell/support/tests/window_test_bench.h"

#include <functional>
#include <memory>

namespace vlm::test {

using accounts::BROWSECCTACTE;
using accounts::UPDATEDCTACTE;

// Each test adds its records, opens the list through openOnProvider, sets up an answer for the
// next modal form and only then presses a button. The results are read from the visible rows and
// totals, and from the stored records where nothing should have changed.
class PayablesBrowseTest : public QObject, public WindowTestBench {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void eachPaymentShowsAtOnceInItsAccountRowAndTheTotals_data();
    void eachPaymentShowsAtOnceInItsAccountRowAndTheTotals();
    void onlyTheChosenProvidersPayablesAreListed();
    void aRefusedOrCancelledPaymentLeavesTheAccountAsItWas();
    void aSettledAccountOpensNoPaymentForm();
    void enterPaysOnlyOnceTheAmountWasPassed();
    void aPaymentButtonWithoutItsRightDoesNothing_data();
    void aPaymentButtonWithoutItsRightDoesNothing();
    void noAccessNoWindow();

private:
    // Bits of the access mask stored under "BrowseCCtaCte"; tests take a right away by clearing
    // its bit.
    enum Right {
        Access = 1,
        Agregar = 2,
        Cambiar = 4,
        Eliminar = 8,
        AgregaPago = 16,
        CambiaPago = 32,
        EliminaPago = 64
    };
    // The sum of the seven bits, 1 + 2 + 4 + 8 + 16 + 32 + 64. A new right must be added here too,
    // or the tests will run without it.
    static constexpr int Everything = 127;
    static constexpr int PagosColumn = 7;
    static constexpr int SaldoColumn = 8;

    // Adds an account whose balance agrees with its debt and payments, without adding any payment
    // line. A test that needs a line behind `paid` adds it itself.
    static void account(Long nromov, Long contact, const char* kind, const char* currency, double debt, double paid = 0)
    {
        addRecord<CCtaCte>([&](CCtaCte& a) {
            a.TIPO = kind, a.NROMOV = nromov, a.CONCOD = contact, a.MONCOD = currency, a.DEUDA = debt;
            // The due date rises with the account number, so ordering by number or by due date
            // gives the same rows.
            a.PAGOS = paid, a.SALDO = debt - paid, a.FCHVEN = Long { today() } + nromov;
        });
    }
    // The list opened on provider 7, whose one account owes `debt` in `currency`.
    BROWSECCTACTE* openOnProvider(const char* currency = "MN", double debt = 500, double paid = 0)
    {
        // The account is stored before the window opens and the provider is typed afterwards. The
        // result may be null, which callers check before using it.
        account(1, 7, "COMPRAS", currency, debt, paid);
        BROWSECCTACTE* browse = startBrowse<BROWSECCTACTE>();
        if (browse)
            type(browse, BROWSECCTACTE::Contact, "7");
        return browse;
    }
    static QString pagos(const BROWSECCTACTE& b) { return row(b, 0).at(PagosColumn); }
    static QString saldo(const BROWSECCTACTE& b) { return row(b, 0).at(SaldoColumn); }
    static QString shown(Procedure& p, int control) { return p.control<QLineEdit>(control)->text().trimmed(); }
    // List 0 holds the accounts and list 1 the payments of the selected one.
    static int payments(const BROWSECCTACTE& b) { return b.browseList(1).table()->model()->rowCount(); }
    // Answers the payment form the next button opens with `fill`, pressing OK and then, if it is still
    // open, Cancel; counts the forms opened.
    void driveForm(std::function<void(UPDATEDCTACTE&)> fill)
    {
        // `fill` is captured by value because the form opens only after driveForm has returned.
        // The cast is unchecked, so the next modal window must be the payment form. Cancelling a
        // form that OK did not close keeps a refused payment from leaving the test stuck in it.
        driveModalCalls([this, fill](Procedure& procedure) {
            ++formsOpened_;
            auto& form = static_cast<UPDATEDCTACTE&>(procedure);
            fill(form);
            form.press(form.okButton());
            if (!form.hasReturned())
                form.press(form.cancelButton());
        });
    }

    std::unique_ptr<QuestionRecorder> questions_;
    int formsOpened_ = 0;
};

// Qt Test runs this once before all the tests, while init and cleanup run around each test and
// each data row.
void PayablesBrowseTest::initTestCase()
{
    accounts::registerProcedures(ProcedureRegistry::instance());
}

// The bench must be open before any record is added. All rights are granted here; a test that
// needs fewer overwrites the mask before opening the window.
void PayablesBrowseTest::init()
{
    openBench();
    questions_ = std::make_unique<QuestionRecorder>();
    formsOpened_ = 0;
    rights_->masks["BrowseCCtaCte"] = Everything;
    for (const char* code : { "MN", "ME" })
        addRecord<Moneda>([&](Moneda& m) { m.MONCOD = code, m.MONNOM = code; });
    addRecord<Contacto>([](Contacto& c) { c.CONCOD = 7, c.CONRAZ = "ACEROS DEL SUR", c.CONTIPO = "PROVEEDOR"; });
}

void PayablesBrowseTest::cleanup()
{
    questions_.reset();
    closeBench();
    // These globals outlive the bench, so without the reset the next test would start with this
    // one's provider and account type.
    Gd_Contacto = 0;
    Gd_CtaCte = "";
    Gd_Tipo_Contacto = "";
}

void PayablesBrowseTest::eachPaymentShowsAtOnceInItsAccountRowAndTheTotals_data()
{
    QTest::addColumn<QString>("currency");
    QTest::addColumn<QString>("rate");
    QTest::addColumn<QString>("added"); // pagos / saldo after a payment of 350 soles
    QTest::addColumn<QString>("changed"); // after it is changed to 300 soles
    QTest::newRow("soles") << "MN"
                           << "0"
                           << "350.00/150.00"
                           << "300.00/200.00";
    // The account is in dollars and the payments in soles: 350 / 3.5 = 100.00 leaves 400.00 of
    // 500, and 300 / 3.5 = 85.71 leaves 414.29.
    QTest::newRow("dollars at 3.5") << "ME"
                                    << "3.5"
                                    << "100.00/400.00"
                                    << "85.71/414.29";
}

void PayablesBrowseTest::eachPaymentShowsAtOnceInItsAccountRowAndTheTotals()
{
    QFETCH(QString, currency);
    QFETCH(QString, rate);
    QFETCH(QString, added);
    QFETCH(QString, changed);
    BROWSECCTACTE* browse = openOnProvider(qPrintable(currency));
    QVERIFY(browse);
    QCOMPARE(browse->windowTitle(), QStringLiteral("CONSULTA DE CUENTAS POR PAGAR"));
    QCOMPARE(shown(*browse, BROWSECCTACTE::ContactName), QStringLiteral("ACEROS DEL SUR"));
    QCOMPARE(pagos(*browse) + "/" + saldo(*browse), QStringLiteral("0.00/500.00"));
    // With a single account listed, the total in its currency must equal its balance, which is the
    // part after the slash in the expected text.
    const int ownTotal = currency == "MN" ? BROWSECCTACTE::SolesTotal : BROWSECCTACTE::DollarsTotal;

    // The form runs when the button is pressed, after pay() has returned: the amount is kept by value.
    const auto pay = [&](const char* amount) {
        driveForm([&rate, amount](UPDATEDCTACTE& form) {
            type(&form, UPDATEDCTACTE::Payment, amount);
            type(&form, UPDATEDCTACTE::Rate, rate);
        });
    };
    // The answer is set before the press because the form runs inside it. The row is then read
    // without reopening or refreshing the list.
    pay("350");
    browse->press(BROWSECCTACTE::AddPayment);
    QCOMPARE(pagos(*browse) + "/" + saldo(*browse), added);
    QCOMPARE(shown(*browse, ownTotal), added.section('/', 1));
    QCOMPARE(payments(*browse), 1);

    pay("300");
    browse->press(BROWSECCTACTE::ChangePayment);
    QCOMPARE(pagos(*browse) + "/" + saldo(*browse), changed);
    QCOMPARE(shown(*browse, ownTotal), changed.section('/', 1));

    // Deleting needs nothing typed, so the empty answer just presses OK in the form.
    driveForm([](UPDATEDCTACTE&) {});
    browse->press(BROWSECCTACTE::DeletePayment);
    QCOMPARE(pagos(*browse) + "/" + saldo(*browse), QStringLiteral("0.00/500.00"));
    QCOMPARE(shown(*browse, ownTotal), QStringLiteral("500.00"));
    QCOMPARE(payments(*browse), 0);
    // One form each for adding, changing and deleting, so none opened twice or was skipped.
    QCOMPARE(formsOpened_, 3);
    QVERIFY(questions_->told.empty());
}

// Another provider's account and a receivable of this one stay out of the list and of its totals.
void PayablesBrowseTest::onlyTheChosenProvidersPayablesAreListed()
{
    // Account 2 belongs to another provider and account 3 is a receivable. That leaves account 1
    // with 500 - 100 = 400.00 in soles and account 4 with 40.00 in dollars, each in its own total.
    account(2, 8, "COMPRAS", "MN", 900);
    account(3, 7, "VENTAS", "MN", 800);
    account(4, 7, "COMPRAS", "ME", 40);
    BROWSECCTACTE* browse = openOnProvider("MN", 500, 100);
    QVERIFY(browse);
    QCOMPARE(column(*browse, 1), (QStringList { "0000001", "0000004" }));
    QCOMPARE(shown(*browse, BROWSECCTACTE::SolesTotal), QStringLiteral("400.00"));
    QCOMPARE(shown(*browse, BROWSECCTACTE::DollarsTotal), QStringLiteral("40.00"));

    // Contact 0 matches no account, so the rows and the totals of the previous provider must go.
    type(browse, BROWSECCTACTE::Contact, "0");
    QCOMPARE(browse->browseList(0).table()->model()->rowCount(), 0);
    QCOMPARE(shown(*browse, BROWSECCTACTE::SolesTotal), QStringLiteral("0.00"));
}

void PayablesBrowseTest::aRefusedOrCancelledPaymentLeavesTheAccountAsItWas()
{
    BROWSECCTACTE* browse = openOnProvider("MN", 500, 400);
    QVERIFY(browse);
    // The balance is 500 - 400 = 100.00, so this is one cent too much. OK is refused with a
    // message and the form stays open until driveForm cancels it.
    driveForm([](UPDATEDCTACTE& form) { type(&form, UPDATEDCTACTE::Payment, "100.01"); });
    browse->press(BROWSECCTACTE::AddPayment);
    QCOMPARE(questions_->told.size(), std::size_t { 1 });
    QCOMPARE(questions_->told.front().caption, std::string("SALDO DE LA CTA CTE"));

    // Cancels straight away without trying OK, so this covers leaving the form as well as being
    // refused by it.
    driveModalCalls([](Procedure& form) { form.press(static_cast<UPDATEDCTACTE&>(form).cancelButton()); });
    browse->press(BROWSECCTACTE::AddPayment);
    QVERIFY(all<DCtaCte>().empty());
    QCOMPARE(all<CCtaCte>().at(0).PAGOS, 400.0);
    QCOMPARE(pagos(*browse) + "/" + saldo(*browse), QStringLiteral("400.00/100.00"));
    QCOMPARE(payments(*browse), 0);
}

void PayablesBrowseTest::aSettledAccountOpensNoPaymentForm()
{
    BROWSECCTACTE* browse = openOnProvider("MN", 500, 500);
    QVERIFY(browse);
    // No form is expected; the answer is there so that one opening by mistake would be counted and
    // closed.
    driveForm([](UPDATEDCTACTE&) {});
    browse->press(BROWSECCTACTE::AddPayment);
    QCOMPARE(formsOpened_, 0);
    QCOMPARE(questions_->told.size(), std::size_t { 1 });
    QCOMPARE(questions_->told.front().caption, std::string("CTA CTE"));
    QVERIFY(all<DCtaCte>().empty());
}

// The form opens with the whole balance as the payment: Enter in its first entry, where the clerk lands,
// pays nothing; once the clerk has gone past the amount, Enter pays as OK does.
void PayablesBrowseTest::enterPaysOnlyOnceTheAmountWasPassed()
{
    BROWSECCTACTE* browse = openOnProvider("MN", 100);
    QVERIFY(browse);
    QString opened;
    QString landedOn;
    // Starts as true so that the check below fails if the form never opens.
    bool paidAtOnce = true;
    // The values are only recorded here and compared after the press, because a failed QVERIFY or
    // QCOMPARE inside the lambda would leave just the lambda and not the test.
    driveModalCalls([&](Procedure& procedure) {
        auto& form = static_cast<UPDATEDCTACTE&>(procedure);
        // Without an active window there may be no focus widget to send the keys to.
        QApplication::setActiveWindow(form.hostWindow());
        opened = shown(form, UPDATEDCTACTE::Payment);
        landedOn = QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        paidAtOnce = form.hasReturned();
        // Tab out of the amount is what counts as passing it. The Enter that follows goes to
        // whichever entry has the focus then and must save the payment.
        form.control(UPDATEDCTACTE::Payment)->setFocus();
        QTest::keyClick(form.control(UPDATEDCTACTE::Payment), Qt::Key_Tab);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    });
    browse->press(BROWSECCTACTE::AddPayment);
    QCOMPARE(opened, QStringLiteral("100.00"));
    QCOMPARE(landedOn, QStringLiteral("DCC:FECHA"));
    QVERIFY(!paidAtOnce);
    QCOMPARE(all<DCtaCte>().size(), std::size_t { 1 });
    QCOMPARE(pagos(*browse) + "/" + saldo(*browse), QStringLiteral("100.00/0.00"));
}

void PayablesBrowseTest::aPaymentButtonWithoutItsRightDoesNothing_data()
{
    QTest::addColumn<int>("mask");
    QTest::addColumn<int>("button");
    QTest::addColumn<QString>("key"); // the list key that would press the same button
    // Each row clears one bit and keeps the rest: without AgregaPago the mask is 127 - 16 = 111.
    QTest::newRow("no Agrega Pago") << (Everything & ~AgregaPago) << int(BROWSECCTACTE::AddPayment) << "insert";
    QTest::newRow("no Cambia Pago") << (Everything & ~CambiaPago) << int(BROWSECCTACTE::ChangePayment) << "ctrl+enter";
    QTest::newRow("no Elimina Pago") << (Everything & ~EliminaPago) << int(BROWSECCTACTE::DeletePayment) << "delete";
}

void PayablesBrowseTest::aPaymentButtonWithoutItsRightDoesNothing()
{
    QFETCH(int, mask);
    QFETCH(int, button);
    QFETCH(QString, key);
    rights_->masks["BrowseCCtaCte"] = mask;
    // A payment must exist before the window opens; otherwise changing and deleting would do
    // nothing for lack of a row, whatever the rights.
    addRecord<DCtaCte>([](DCtaCte& d) { d.NROMOV = 1, d.MONCOD = "MN", d.PAGO = 50, d.AMORTIZA = 50; });
    BROWSECCTACTE* browse = openOnProvider("MN", 500, 50);
    QVERIFY(browse);
    QCOMPARE(payments(*browse), 1);
    // The amount would be accepted, being under the balance of 450, so a form that opened would
    // both be counted and change the records.
    driveForm([](UPDATEDCTACTE& form) { type(&form, UPDATEDCTACTE::Payment, "10"); });
    QVERIFY(!browse->control(button)->isEnabled());
    // Just the button whose right is missing may be disabled, which also shows that each right
    // governs its own button.
    for (int other : { BROWSECCTACTE::AddPayment, BROWSECCTACTE::ChangePayment, BROWSECCTACTE::DeletePayment })
        QCOMPARE(browse->control(other)->isEnabled(), other != button);
    browse->press(button);
    // The list key is another way to the same action, so it has to respect the right as well.
    actOn(browse->browseList(1).table(), key, 0);
    QCOMPARE(formsOpened_, 0);
    QCOMPARE(all<DCtaCte>().size(), std::size_t { 1 });
}

void PayablesBrowseTest::noAccessNoWindow()
{
    // All the other rights stay, so the refusal can come only from the missing access bit.
    rights_->masks["BrowseCCtaCte"] = Everything & ~Access;
    QVERIFY(!startBrowse<BROWSECCTACTE>());
}

} // namespace vlm::test

VELMOR_QT_TEST_MAIN(tst_payables_browse, vlm::test::PayablesBrowseTest)
#include "payables_browse_test.moc"
