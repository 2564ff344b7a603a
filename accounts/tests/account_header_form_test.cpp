// The account header form, called as the account lists call it.

// Qt's headers come first: moc cannot read <compare> unless Qt has read it before.
// clang-format off
#include <QLineEdit>
#include <QTest>
// clang-format on

#include "accounts/windows/update_cctacte.h"
#include "dictionary/records/cabmov.h"
#include "dictionary/records/contacto.h"
#include "dictionary/records/dctacte.h"
#include "dictionary/records/document.h"
#include "dictionary/records/moneda.h"
#include "shell/support/tests/qt_test_program.h"
#include "shell/support/tests/question_recorder.h"
#include "shell/support/tests/window_test_bench.h"

#include <memory>

namespace vlm::test {

using accounts::UPDATECCTACTE;

// A supplier, the highest movement 40 and the highest account 25.
class AccountHeaderFormTest : public QObject, public WindowTestBench {
    Q_OBJECT

private slots:
    // Qt Test runs init before and cleanup after each test function, and again for each row of its
    // data, so no case sees the records another one left.
    void init();
    void cleanup();

    // Qt Test finds the rows of a test by this name: the test's own name followed by _data.
    void anAccountWithPaymentsOpensNoForm_data();
    void anAccountWithPaymentsOpensNoForm();
    void aNewAccountIsNumberedAboveMovementsAndAccountsAndPrimed();
    void aNewAccountOwesItsDebtWhateverTheBalanceShowed();
    void anAccountWithLinesIsNotDeleted();
    void aRenumberedAccountTakesNoNumberHeldElsewhere_data();
    void aRenumberedAccountTakesNoNumberHeldElsewhere();

private:
    // Stores the account and also returns it, so a test can open the form on the same values that
    // are on file. The balance is worked out here: 100 of debt with 0.01 paid leaves 99.99.
    static CCtaCte account(Long nromov, double paid)
    {
        CCtaCte a;
        a.TIPO = "COMPRAS", a.NROMOV = nromov, a.CONCOD = 7, a.DOCCOD = "FA", a.MONCOD = "MN";
        a.DEUDA = 100, a.PAGOS = paid, a.SALDO = 100 - paid;
        addRecord<CCtaCte>([&](CCtaCte& r) { r = a; });
        return a;
    }
    // Reads the records on file, not the form's, so a test sees what was really written; empty
    // when no account has the number.
    static std::optional<CCtaCte> stored(Long nromov)
    {
        for (const CCtaCte& a : all<CCtaCte>())
            if (a.NROMOV == nromov)
                return a;
        return std::nullopt;
    }
    static QString shown(UPDATECCTACTE* form, int control)
    {
        return form->control<QLineEdit>(control)->text().trimmed();
    }
    // Only the kind and the contact are set, as for an insert: the number, date, document and
    // currency are left for the form to fill.
    static CCtaCte handedByThePayablesList()
    {
        CCtaCte a;
        a.TIPO = "COMPRAS";
        a.CONCOD = 7;
        return a;
    }

    std::unique_ptr<QuestionRecorder> questions_;
};

void AccountHeaderFormTest::init()
{
    // The bench is opened before any record is added; cleanup goes the opposite way and drops the
    // recorder before closing it.
    openBench();
    questions_ = std::make_unique<QuestionRecorder>();
    recordCalls();
    addRecord<Contacto>([](Contacto& c) { c.CONCOD = 7, c.CONRAZ = "PROVEEDOR SIETE"; });
    addRecord<Moneda>([](Moneda& m) { m.MONCOD = "MN", m.MONNOM = "SOLES"; });
    addRecord<vlm::Document>([](vlm::Document& d) { d.DOCCOD = "FA", d.DOCNOM = "FACTURA"; });
    addRecord<CabMov>([](CabMov& m) { m.NROMOV = 40; });
    account(25, 0);
}

void AccountHeaderFormTest::cleanup()
{
    questions_.reset();
    closeBench();
}

void AccountHeaderFormTest::anAccountWithPaymentsOpensNoForm_data()
{
    QTest::addColumn<int>("request");
    QTest::addColumn<double>("paid");
    QTest::addColumn<bool>("opens");
    QTest::newRow("change, a cent paid") << int(Request::Change) << 0.01 << false;
    QTest::newRow("delete, a cent paid") << int(Request::Delete) << 0.01 << false;
    QTest::newRow("change, nothing paid") << int(Request::Change) << 0.0 << true;
    // Payments count to the cent: 0.004 rounds to 0.00 and the form opens, while the 0.01 of the
    // rows above is enough to keep it shut.
    QTest::newRow("change, half a cent paid") << int(Request::Change) << 0.004 << true;
}

void AccountHeaderFormTest::anAccountWithPaymentsOpensNoForm()
{
    QFETCH(int, request);
    QFETCH(double, paid);
    QFETCH(bool, opens);
    const CCtaCte a = account(30, paid);
    // The request travels through the data table as an int, a type QTest columns take without
    // registration, and is cast back here.
    auto* form = open<UPDATECCTACTE>(static_cast<Request>(request), a);
    // A refused form has no host window, so this one check covers both outcomes.
    QCOMPARE(bool(form->hostWindow()), opens);
    if (opens) {
        QVERIFY(questions_->told.empty());
        // The account holds only contact number 7; the name shows that the form looked the contact
        // up when it opened.
        QCOMPARE(shown(form, UPDATECCTACTE::ContactName), QStringLiteral("PROVEEDOR SIETE"));
        return;
    }
    QCOMPARE(questions_->told.size(), std::size_t(1));
    QCOMPARE(questions_->told.front().caption, std::string("E R R O R"));
    QCOMPARE(questions_->told.front().text, std::string("   CTA CTE CON PAGOS"));
    QCOMPARE(form->answer().response, Response::Cancelled);
    QCOMPARE(stored(30)->PAGOS, paid);
}

void AccountHeaderFormTest::aNewAccountIsNumberedAboveMovementsAndAccountsAndPrimed()
{
    auto* form = open<UPDATECCTACTE>(Request::Insert, handedByThePayablesList());
    QVERIFY(form->hostWindow());
    // The highest number in use is the movement's 40, not the account's 25, so the next is 41,
    // shown in seven digits.
    QCOMPARE(shown(form, UPDATECCTACTE::Number), QStringLiteral("0000041"));
    // Typed by hand it could take a movement's number; the one number space gives it.
    QVERIFY(form->control<QLineEdit>(UPDATECCTACTE::Number)->isReadOnly());
    QVERIFY(stored(41)); // held against another station's number
    QCOMPARE(stored(41)->TIPO.str(), std::string("COMPRAS"));
    QCOMPARE(stored(41)->CONCOD, 7);
    QCOMPARE(stored(41)->FECHA, Long { today() });
    QCOMPARE(stored(41)->DOCCOD.str(), std::string("FA"));
    QCOMPARE(stored(41)->MONCOD.str(), std::string("MN"));
    QVERIFY(form->press(form->cancelButton()));
    // The record was already on file while the form was open, so cancelling has to delete it, or
    // an empty account would keep the number.
    QVERIFY(!stored(41));
}

// The balance is not typed: it is the debt less the payments.
void AccountHeaderFormTest::aNewAccountOwesItsDebtWhateverTheBalanceShowed()
{
    auto* form = open<UPDATECCTACTE>(Request::Insert, handedByThePayablesList());
    type(form, UPDATECCTACTE::Document, "");
    type(form, UPDATECCTACTE::Debt, "100.00");
    // Checked before OK is pressed: the balance follows the debt as soon as it is typed, and the
    // stored record is checked separately below.
    QCOMPARE(shown(form, UPDATECCTACTE::Balance), QStringLiteral("100.00"));
    QVERIFY(form->press(form->okButton()));
    QCOMPARE(form->answer().response, Response::Completed);
    QVERIFY(calls_.empty()); // a blank document type is taken without its pick list
    QCOMPARE(stored(41)->DEUDA, 100.0);
    QCOMPARE(stored(41)->SALDO, 100.0);
    QCOMPARE(stored(41)->DOCCOD.str(), std::string(""));
}

void AccountHeaderFormTest::anAccountWithLinesIsNotDeleted()
{
    const CCtaCte a = account(30, 0);
    // The account shows no payments (PAGOS is 0), so the form opens; it is this line on file that
    // stops the deletion when OK is pressed.
    addRecord<DCtaCte>([](DCtaCte& d) { d.NROMOV = 30; });
    auto* form = open<UPDATECCTACTE>(Request::Delete, a);
    QVERIFY(form->press(form->okButton()));
    QVERIFY(warned(13, "DCtaCte"));
    QVERIFY(stored(30));
}

void AccountHeaderFormTest::aRenumberedAccountTakesNoNumberHeldElsewhere_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("refusal");
    // Movement 40 and account 25 come from init, account 30 from the test itself. An empty refusal
    // means the change must go through, and the last row makes sure an account is not refused for
    // holding its own number.
    QTest::newRow("a movement's") << "40"
                                  << " EL NRO MOV 0000040 YA ES DE UN MOVIMIENTO ||";
    QTest::newRow("another account's") << "25"
                                       << " EL NRO MOV 0000025 YA ES DE OTRA CTA CTE ||";
    QTest::newRow("a free one") << "50"
                                << "";
    QTest::newRow("its own") << "30"
                             << "";
}

void AccountHeaderFormTest::aRenumberedAccountTakesNoNumberHeldElsewhere()
{
    QFETCH(QString, typed);
    QFETCH(QString, refusal);
    const CCtaCte a = account(30, 0);
    auto* form = open<UPDATECCTACTE>(Request::Change, a);
    // Unlike on an insert, the number may be typed here, which is why it has to be checked against
    // movements and other accounts.
    QVERIFY(!form->control<QLineEdit>(UPDATECCTACTE::Number)->isReadOnly());
    type(form, UPDATECCTACTE::Number, typed);
    // Changing the debt as well tells a saved record from an untouched one, even in the row where
    // the number stays 30: 90 if it was written, 100 if not.
    type(form, UPDATECCTACTE::Debt, "90.00");
    form->press(form->okButton());
    if (refusal.isEmpty()) {
        QCOMPARE(form->answer().response, Response::Completed);
        // Looked up under the typed number: for "50" this finds the account only if it was really
        // renumbered.
        QCOMPARE(stored(typed.toInt())->DEUDA, 90.0);
        return;
    }
    QVERIFY(!questions_->told.empty());
    QCOMPARE(questions_->told.back().text, refusal.toStdString());
    QCOMPARE(stored(30)->DEUDA, 100.0);
}

} // namespace vlm::test

// The Q_OBJECT class is defined in this .cpp, so its moc output has to be included here, after the
// class; without it the meta-object code would be undefined at link time.
VELMOR_QT_TEST_MAIN(tst_account_header_form, vlm::test::AccountHeaderFormTest)
#include "account_header_form_test.moc"
