// The due-accounts reminder, called as the menu calls it.

// Qt's headers come first: moc cannot read <compare> unless Qt has read it before.
// clang-format off
#include <QLineEdit>
#include <QResizeEvent>
#include <QTableView>
#include <QTest>
// clang-format on

#include "accounts/windows/avisos_ctacte.h"
#include "dictionary/records/cctacte.h"
#include "dictionary/records/contacto.h"
#include "shell/support/tests/qt_test_program.h"
#include "shell/support/tests/window_test_bench.h"

namespace vlm::test {

using accounts::AVISOS_CTACTE;

// Opens the reminder over seven seeded accounts and checks which are listed, in what order, and
// what the four totals show. init stores accounts around the limit of 1.00 and in three
// currencies, and the tests read the payables from list 0 and the receivables from list 1.
// Expected figures come straight from that data, so a change to one seeded account can alter
// several tests.
class ReminderWindowTest : public QObject, public WindowTestBench {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void onlyBalancesAboveOnePerKindAreListedEarliestDueFirst();
    void totalsCountSolesAndDollarsOnlyAndAnEmptySideShowsZero();
    void totalsFollowTheAccountsWhenTheWindowIsResized();
    void withoutAccessThereIsNoWindow();

private:
    AVISOS_CTACTE* call() { return open<AVISOS_CTACTE>(Request::None, Long { 0 }); }
    static void account(Long nromov, const char* kind, Long contact, const char* currency, double balance, StdDate due)
    {
        addRecord<CCtaCte>([&](CCtaCte& a) {
            a.TIPO = kind, a.NROMOV = nromov, a.CONCOD = contact, a.MONCOD = currency, a.DOCCOD = "FA";
            // Debt and payments are both 10 higher than needed, so a window that read the debt
            // instead of the balance would show wrong figures.
            a.NUMERO = nromov, a.DEUDA = balance + 10, a.PAGOS = 10, a.SALDO = balance, a.FCHVEN = due;
        });
    }
    static QString total(AVISOS_CTACTE* window, int control)
    {
        return window->control<QLineEdit>(control)->text().trimmed();
    }
};

void ReminderWindowTest::init()
{
    openBench();
    // Grants access; the last test sets this to 0.
    rights_->masks["Avisos_CtaCte"] = 1;
    addRecord<Contacto>([](Contacto& c) { c.CONCOD = 1, c.CONRAZ = "PROVEEDOR Y CLIENTE"; });
    // Exactly 1.00 is not above the limit and stays off the list; the next account, at 1.01, is
    // the first amount in cents to get on.
    account(1, "COMPRAS", 1, "MN", 1.00, toStdDate(2024, 5, 1));
    account(2, "COMPRAS", 1, "MN", 1.01, toStdDate(2025, 1, 1));
    account(3, "COMPRAS", 1, "ME", -5, toStdDate(2024, 5, 1));
    account(4, "COMPRAS", 9, "ME", 200.50, toStdDate(2010, 1, 1)); // a contact no longer on file
    // A third currency code: the account is listed, but its 70 belongs in neither the soles nor
    // the dollar total.
    account(5, "COMPRAS", 1, "US", 70, toStdDate(2024, 6, 1));
    account(6, "VENTAS", 1, "MN", 0.1 + 0.2 + 0.705, toStdDate(2024, 1, 1)); // 1.005, a cent above 1.00
    account(7, "COMPRAS", 1, "MN", 1.004, toStdDate(2024, 1, 1)); // 1.00 to the cent
}

void ReminderWindowTest::cleanup()
{
    closeBench();
}

void ReminderWindowTest::onlyBalancesAboveOnePerKindAreListedEarliestDueFirst()
{
    auto* window = call();
    QVERIFY(window && window->hostWindow());
    QCOMPARE(window->windowTitle(), QStringLiteral("CUENTAS CORRIENTES"));
    const QTableView* payables = window->browseList(0).table();
    // Due in 2010, June 2024 and January 2025. Accounts 1, 3 and 7 are missing because 1.00, -5
    // and 1.004 do not exceed one to the cent.
    QCOMPARE(column(payables, 4), (QStringList { "0000004", "0000005", "0000002" }));
    // The first name is blank as contact 9 is not on file; the row must still appear.
    QCOMPARE(column(payables, 0), (QStringList { "", "PROVEEDOR Y CLIENTE", "PROVEEDOR Y CLIENTE" }));
    QCOMPARE(column(window->browseList(1).table(), 0), QStringList { "PROVEEDOR Y CLIENTE" });
}

void ReminderWindowTest::totalsCountSolesAndDollarsOnlyAndAnEmptySideShowsZero()
{
    auto* window = call();
    QVERIFY(window);
    // Account 2 alone; the balances left off the list are not added in either.
    QCOMPARE(total(window, AVISOS_CTACTE::PayablesSoles), QStringLiteral("1.01"));
    QCOMPARE(total(window, AVISOS_CTACTE::PayablesDollars), QStringLiteral("200.50"));
    // 1.005 is shown rounded up to the cent.
    QCOMPARE(total(window, AVISOS_CTACTE::ReceivablesSoles), QStringLiteral("1.01"));
    QCOMPARE(total(window, AVISOS_CTACTE::ReceivablesDollars), QStringLiteral("0.00"));
}

void ReminderWindowTest::totalsFollowTheAccountsWhenTheWindowIsResized()
{
    auto* window = call();
    QVERIFY(window);
    // Stored after the window was opened, so the totals below still show the old state until
    // something makes them recalculate.
    account(8, "VENTAS", 1, "ME", 99.99, toStdDate(2024, 2, 1)); // another station's sale on credit
    QCOMPARE(total(window, AVISOS_CTACTE::ReceivablesDollars), QStringLiteral("0.00"));
    // The size must really change, or Qt sends no resize event.
    window->hostWindow()->resize(window->hostWindow()->size() + QSize(40, 40));
    // The new total may arrive through the event loop, so the check is repeated until it holds or
    // the time runs out.
    QTRY_COMPARE_WITH_TIMEOUT(
        total(window, AVISOS_CTACTE::ReceivablesDollars), QStringLiteral("99.99"), EventLoopPatience);
}

void ReminderWindowTest::withoutAccessThereIsNoWindow()
{
    rights_->masks["Avisos_CtaCte"] = 0;
    auto* window = call();
    // The procedure object exists even so; it has returned without creating a window.
    QVERIFY(!window->hostWindow());
    QVERIFY(window->hasReturned());
}

} // namespace vlm::test

VELMOR_QT_TEST_MAIN(tst_reminder_window, vlm::test::ReminderWindowTest)
#include "reminder_window_test.moc"
