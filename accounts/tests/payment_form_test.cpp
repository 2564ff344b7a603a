// The payment form, called as the payables list calls it.

// Qt's headers come first: moc cannot read <compare> unless Qt has read it before.
// clang-format off
#include <QLineEdit>
#include <QTest>
// clang-format on

#include "accounts/windows/update_dctacte.h"
#include "dictionary/ledger/ledger.h"
#include "dictionary/records/moneda.h"
#include "shell/support/tests/qt_test_program.h"
#include "shell/support/tests/question_recorder.h"
#include "shell/support/tests/window_test_bench.h"

#include <memory>

namespace vlm::test {

using accounts::UPDATEDCTACTE;

// Seeds an account with its currencies, opens the payment form on it, types into the controls and
// presses OK as a user would, then compares the stored account, the payment lines, the form's
// answer and the messages told. QtTest runs init before and cleanup after each test function and
// each data row, so a case starts from its own records and an empty message list. Tests call
// account first, since the form reads the balance it offers from that record. Some also call pay,
// which books through the ledger without the form and so stands for another station.
class PaymentFormTest : public QObject, public WindowTestBench {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void aNewPaymentOffersTheWholeBalanceAndPaysIt();
    void okWritesWhatTheRulesAcceptAndNothingElse_data();
    void okWritesWhatTheRulesAcceptAndNothingElse();
    void aSettledAccountOrNoAccountOpensNoForm();
    void aChangeAndADeletionMoveTheAccountByTheLinesDifference();
    void anotherStationsPaymentBeforeOkIsCounted();

private:
    static void account(const char* currency, double debt, double paid = 0)
    {
        addRecord<CCtaCte>([&](CCtaCte& a) {
            a.TIPO = "COMPRAS", a.NROMOV = 1, a.MONCOD = currency, a.DEUDA = debt, a.PAGOS = paid;
            // The balance is derived here, so SALDO equals DEUDA less PAGOS before the form
            // touches the account; debt 500 with 400 paid leaves 100 owed.
            a.SALDO = debt - paid;
        });
    }
    static CCtaCte stored() { return all<CCtaCte>().at(0); }
    static DCtaCte newLine()
    {
        // The line carries just the account's number, 1, the same that account() stores. Currency
        // and amount are left for the form to fill from the account.
        DCtaCte d;
        d.NROMOV = 1;
        return d;
    }
    static ledger::PaymentResult pay(double amount)
    {
        // Books through the ledger functions with no window. The currency has to be set by hand,
        // because no form is there to take it from the account.
        ledger::LedgerFiles files;
        files.open();
        DCtaCte d = newLine();
        d.MONCOD = "MN";
        d.PAGO = amount;
        return ledger::addPayment(files, d);
    }
    static QString shown(UPDATEDCTACTE* form, int control)
    {
        // Blanks around the text are dropped, so comparisons depend on the figures and not on how
        // a field aligns them.
        return form->control<QLineEdit>(control)->text().trimmed();
    }
    std::vector<std::string> captions() const
    {
        // Keeps the order of telling, so comparing the whole list checks which messages came, how
        // many and in what order.
        std::vector<std::string> out;
        for (const auto& told : questions_->told)
            out.push_back(told.caption);
        return out;
    }

    // Lives from init to cleanup, inside the bench's own lifetime.
    std::unique_ptr<QuestionRecorder> questions_;
};

void PaymentFormTest::init()
{
    openBench();
    questions_ = std::make_unique<QuestionRecorder>();
    // Both currencies go on file because the data rows type either of them into the form, on
    // accounts held in either.
    for (const char* code : { "MN", "ME" })
        addRecord<Moneda>([&](Moneda& m) { m.MONCOD = code, m.MONNOM = code; });
}

void PaymentFormTest::cleanup()
{
    // Undone in the reverse order of init: the recorder goes while the bench is still open.
    questions_.reset();
    closeBench();
}

void PaymentFormTest::aNewPaymentOffersTheWholeBalanceAndPaysIt()
{
    account("MN", 500);
    auto* form = open<UPDATEDCTACTE>(Request::Insert, newLine());
    QVERIFY(form->hostWindow());
    QCOMPARE(form->windowTitle(), QStringLiteral("Agregando registro a Det Cta Cte"));
    QCOMPARE(shown(form, UPDATEDCTACTE::Payment), QStringLiteral("500.00"));
    QCOMPARE(shown(form, UPDATEDCTACTE::Currency), QStringLiteral("MN"));
    QVERIFY(form->press(form->okButton()));
    QCOMPARE(form->answer().response, Response::Completed);
    // Checked for null before use: a failed QVERIFY leaves the test function, so the lines below
    // can dereference it.
    const DCtaCte* written = form->answer().recordAs<DCtaCte>();
    QVERIFY(written);
    // Payment and account are both in MN, so the 500.00 offered reduces the debt by the same 500
    // and the balance ends at 0.
    QCOMPARE(written->AMORTIZA, 500.0);
    QCOMPARE(written->FECHA, Long { today() });
    QCOMPARE(stored().PAGOS, 500.0);
    QCOMPARE(stored().SALDO, 0.0);
    QVERIFY(questions_->told.empty());
}

// QtTest pairs this with the test of the same name less "_data" and runs that test once per row.
// Column types must match the QFETCH types there.
void PaymentFormTest::okWritesWhatTheRulesAcceptAndNothingElse_data()
{
    QTest::addColumn<QString>("accountCurrency");
    QTest::addColumn<double>("paid");
    QTest::addColumn<QString>("currency");
    QTest::addColumn<QString>("payment");
    QTest::addColumn<QString>("rate");
    QTest::addColumn<QString>("amortization"); // as shown once the rate is left
    QTest::addColumn<QString>("refusal"); // the message's caption; empty when written
    // 500 less 400 leaves 100.00, so 100.01 is the smallest excess in cents.
    QTest::newRow("a cent above the balance") << "MN" << 400.0 << "MN"
                                              << "100.01"
                                              << "0"
                                              << "100.01"
                                              << "SALDO DE LA CTA CTE";
    // The limit itself is allowed: 400 plus 100 brings the payments to the full 500.
    QTest::newRow("the balance exactly") << "MN" << 400.0 << "MN"
                                         << "100.00"
                                         << "0"
                                         << "100.00"
                                         << "";
    // With a rate of 0 there is nothing to divide 350.00 by; the form shows 0.00 and OK refuses.
    QTest::newRow("soles on dollars without rate") << "ME" << 0.0 << "MN"
                                                   << "350.00"
                                                   << "0"
                                                   << "0.00"
                                                   << "COMPRA EN DOLARES";
    // Soles paid on a dollar account are divided by the rate: 350.00 / 3.5 = 100.00.
    QTest::newRow("soles on dollars at 3.5") << "ME" << 0.0 << "MN"
                                             << "350.00"
                                             << "3.5"
                                             << "100.00"
                                             << "";
    // Dollars paid on a soles account are multiplied: 32.14 x 3.3 = 106.062, shown as 106.06.
    QTest::newRow("dollars on soles at 3.3") << "MN" << 0.0 << "ME"
                                             << "32.14"
                                             << "3.3"
                                             << "106.06"
                                             << "";
    QTest::newRow("soles on soles without rate") << "MN" << 0.0 << "MN"
                                                 << "35.00"
                                                 << "0"
                                                 << "35.00"
                                                 << "";
}

void PaymentFormTest::okWritesWhatTheRulesAcceptAndNothingElse()
{
    QFETCH(QString, accountCurrency);
    QFETCH(double, paid);
    QFETCH(QString, currency);
    QFETCH(QString, payment);
    QFETCH(QString, rate);
    QFETCH(QString, amortization);
    QFETCH(QString, refusal);
    account(qPrintable(accountCurrency), 500, paid);
    auto* form = open<UPDATEDCTACTE>(Request::Insert, newLine());
    // Typed over the currency and balance the form took from the account; the rate goes last
    // because the amortization is compared once that field has been left.
    type(form, UPDATEDCTACTE::Currency, currency);
    type(form, UPDATEDCTACTE::Payment, payment);
    type(form, UPDATEDCTACTE::Rate, rate);
    QCOMPARE(shown(form, UPDATEDCTACTE::Amortization), amortization);
    QVERIFY(form->press(form->okButton()));
    // A refusal must leave everything as it was: one message, the form still open for correction,
    // no line written and the payments unmoved.
    if (!refusal.isEmpty()) {
        QCOMPARE(captions(), std::vector<std::string> { refusal.toStdString() });
        QVERIFY(!form->hasReturned());
        QVERIFY(all<DCtaCte>().empty());
        QCOMPARE(stored().PAGOS, paid);
        return;
    }
    QVERIFY(questions_->told.empty());
    QCOMPARE(form->answer().response, Response::Completed);
    QCOMPARE(all<DCtaCte>().size(), std::size_t(1));
    // Compared as text with two decimals, since subtracting doubles can leave a tiny remainder;
    // this also ties the stored movement to the figure the form showed.
    QCOMPARE(QString::number(stored().PAGOS - paid, 'f', 2), amortization);
    QCOMPARE(stored().SALDO, stored().DEUDA - stored().PAGOS);
}

void PaymentFormTest::aSettledAccountOrNoAccountOpensNoForm()
{
    // 500 paid of 500 leaves nothing to collect, so the form answers Cancelled without ever
    // showing a window.
    account("MN", 500, 500);
    auto* settled = open<UPDATEDCTACTE>(Request::Insert, newLine());
    QVERIFY(!settled->hostWindow());
    QCOMPARE(settled->answer().response, Response::Cancelled);
    QCOMPARE(captions(), std::vector<std::string> { "CTA CTE" });
    QCOMPARE(questions_->told.front().text, std::string(" EL DOCUMENTO YA SE ENCUENTRA CANCELADO ||"));

    // Emptied so that the last check sees just what the second opening tells, which is nothing: a
    // line without an account number is cancelled silently.
    questions_->told.clear();
    auto* none = open<UPDATEDCTACTE>(Request::Insert, DCtaCte {});
    QVERIFY(!none->hostWindow());
    QCOMPARE(none->answer().response, Response::Cancelled);
    QVERIFY(questions_->told.empty());
    QVERIFY(all<DCtaCte>().empty());
}

void PaymentFormTest::aChangeAndADeletionMoveTheAccountByTheLinesDifference()
{
    // 250 paid plus the 200 booked below makes 450, which leaves 50 owed.
    account("MN", 500, 250);
    QVERIFY(pay(200).done());
    QCOMPARE(stored().PAGOS, 450.0);

    auto* change = open<UPDATEDCTACTE>(Request::Change, all<DCtaCte>().at(0));
    // A change counts by its difference from the stored line: 300 in place of 200 adds 100, more
    // than the 50 owed. The 250 typed later adds exactly 50 and passes.
    type(change, UPDATEDCTACTE::Payment, "300");
    QVERIFY(change->press(change->okButton()));
    QCOMPARE(captions(), std::vector<std::string> { "SALDO DE LA CTA CTE" });
    QCOMPARE(stored().PAGOS, 450.0);
    type(change, UPDATEDCTACTE::Payment, "250");
    QVERIFY(change->press(change->okButton()));
    QCOMPARE(change->answer().response, Response::Completed);
    QCOMPARE(stored().PAGOS, 500.0);
    QCOMPARE(stored().SALDO, 0.0);

    auto* removal = open<UPDATEDCTACTE>(Request::Delete, all<DCtaCte>().at(0));
    QCOMPARE(removal->windowTitle(), QStringLiteral("Eliminando registro a Det Cta Cte"));
    QVERIFY(removal->press(removal->okButton()));
    QCOMPARE(removal->answer().response, Response::Completed);
    QVERIFY(all<DCtaCte>().empty());
    // Deleting takes the line's present 250 off the 500 paid, not the 200 it was first booked
    // with.
    QCOMPARE(stored().PAGOS, 250.0);
    QCOMPARE(stored().SALDO, 250.0);
}

// The form opened on 100.00 still owed; another station pays 60.00 before this one presses OK.
void PaymentFormTest::anotherStationsPaymentBeforeOkIsCounted()
{
    account("MN", 100);
    auto* form = open<UPDATEDCTACTE>(Request::Insert, newLine());
    QVERIFY(pay(60).done());
    // 50 would fit the 100 owed when the form opened, but not the 40 left now, so OK has to judge
    // by the account as stored at that moment.
    type(form, UPDATEDCTACTE::Payment, "50");
    QVERIFY(form->press(form->okButton()));
    QCOMPARE(captions(), std::vector<std::string> { "SALDO DE LA CTA CTE" });
    // The one line on file is the other station's 60.
    QCOMPARE(all<DCtaCte>().size(), std::size_t(1));
    QCOMPARE(stored().PAGOS, 60.0);
    // The same form accepts a corrected amount: 60 plus 40 settles the 100.
    type(form, UPDATEDCTACTE::Payment, "40");
    QVERIFY(form->press(form->okButton()));
    QCOMPARE(form->answer().response, Response::Completed);
    QCOMPARE(stored().PAGOS, 100.0);
}

} // namespace vlm::test

VELMOR_QT_TEST_MAIN(tst_payment_form, vlm::test::PaymentFormTest)
#include "payment_form_test.moc"
