// The cash movement list and form, the daily report window and the export window, driven as a user
// drives them.

// Qt's headers come first: moc cannot read <compare> unless Qt has read it before.
// clang-format off
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QTableView>
#include <QTest>
// clang-format on

#include "cash/movement_rules.h"
#include "cash/procedures.h"
#include "cash/reports/repcja_diario.h"
#include "cash/windows/browse_movimien.h"
#include "cash/windows/update_movimien.h"
#include "cash/windows/winexportar_caja.h"
#include "cash/windows/winrepcja_diario.h"
#include "dictionary/engine/host_path.h"
#include "dictionary/globals.h"
#include "dictionary/records/caja.h"
#include "dictionary/records/cuentas.h"
#include "dictionary/records/dolar.h"
#include "dictionary/records/movimien.h"
#include "dictionary/records/repcja01.h"
#include "dictionary/records/saldocja.h"
#include "dictionary/std_date.h"
#include "shell/support/procedure_call.h"
#include "shell/support/procedure_registry.h"
#include "shell/support/tests/progress_watch.h"
#include "shell/support/tests/qt_test_program.h"
#include "shell/support/tests/question_recorder.h"
#include "shell/support/tests/stopped_run.h"
#include "shell/support/tests/window_test_bench.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace vlm::test {

using namespace cash;

// Qt Test runs each private slot as a test of its own, with init before it and cleanup after it,
// so no test sees another's rows, rights or notices. initTestCase runs once, before the first of
// them. A slot whose name ends in _data supplies the rows for the test of the same name.
class CashMovementWindowsTest : public QObject, public WindowTestBench {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void withoutTodaysRateTheRateListComesFirstThenTheListOpensOnBoxOneInSolesToday();
    void aUserWhoMayNotOpenTheRateListSavesSolesButNoDollars();
    void incomeIsAlwaysBlueAndExpenseAlwaysRed();
    void anUnknownBoxOpensThePickListAndACancelKeepsTheFocus();
    void aMovementOfAnotherDayIsRefusedBeforeAnyWindowOrRight();
    void aSummaryAccountIsRefusedAndAPickThenCancelPostsNothing();
    void aMovementAddedFromTheListPostsTodaysBalance();
    void anIncomeAccountTakesNoExpenseLeftInItsDisabledEntry();
    void aMovementNeedsItsDateAndAnAmountAndEnterWaitsForTheAmount();

    void theReportWindowLeavesItsRowsForTheReport();
    void theExportTellsOnlyWhatWasWrittenAndStaysOnAFailure();
    void aBoxAboveTwoDigitsIsNotExported();
    void aRunStoppedMidwayPrintsAndWritesNothing_data();
    void aRunStoppedMidwayPrintsAndWritesNothing();

private:
    static void addRate(StdDate day, Real selling);
    static void addAccount(const char* code, const char* name, const char* type);
    static void addMovement(
        StdDate date, StdDate processed, const char* currency, Real income, Real expense, const char* account = "DUA");
    // Gives -1 when there is no row for today or the file does not open, so a 0.0 means that the
    // row exists and stands at zero.
    static Real todaysSoles(Long box);
    QStringList toldTexts() const;
    std::unique_ptr<QuestionRecorder> questions_;
};

void CashMovementWindowsTest::initTestCase()
{
    // The registry is a single instance for the whole program, so registering once serves every
    // test. The windows call each other by name, as BROWSEDOLAR or SELECTCUENTAS.
    registerProcedures(ProcedureRegistry::instance());
}

void CashMovementWindowsTest::init()
{
    openBench();
    // All the windows used here start with the same rights. A test that needs a refusal sets one
    // mask to 0 before it opens the window.
    for (const char* name : { "BrowseMovimien", "UpdateMovimien", "BrowseDolar", "UpdateDolar", "BrowseCaja",
             "SelectCuentas", "WinRepCja_Diario", "WinExportar_Caja" })
        rights_->masks[name] = 0x1F;
    questions_ = std::make_unique<QuestionRecorder>();
    // Every test starts with boxes 1 and 7 and one account of each type: income, expense, dual and
    // summary. No rate, movement or balance exists yet, so a test that needs one adds it.
    addRecord<Caja>([](Caja& r) { r = Caja { 1, "CAJA PRINCIPAL" }; });
    addRecord<Caja>([](Caja& r) { r = Caja { 7, "CAJA DE COCINA Ñ" }; });
    addAccount("VTA", "VENTAS DEL DÍA", "INGRESO");
    addAccount("GAS", "GASTOS", "EGRESO");
    addAccount("DUA", "PRÉSTAMOS", "DUAL");
    addAccount("100", "CAJA GENERAL", "PRINCIPAL");
}

void CashMovementWindowsTest::cleanup()
{
    // The recorder goes before the bench is closed, the reverse of the order in init.
    questions_.reset();
    closeBench();
}

void CashMovementWindowsTest::addRate(StdDate day, Real selling)
{
    addRecord<Dolar>([&](Dolar& r) { r = Dolar { .FECHA = day, .VENTA = selling, .COMPRA = selling }; });
}

void CashMovementWindowsTest::addAccount(const char* code, const char* name, const char* type)
{
    addRecord<Cuentas>([&](Cuentas& r) {
        r = Cuentas { .CODIGO_CUENTA = code, .NOMBRE_CUENTA = name, .TIPO_CUENTA = type, .ESTADO_CUENTA = "ACTIVA" };
    });
}

// Stores a movement in box 1 without posting it, so today's balance row is neither made nor
// changed. Tests that add up balances count from there. MONTO_SOLES is the plain amount, also for
// dollars, and the type is income only when the income is above zero.
void CashMovementWindowsTest::addMovement(
    StdDate date, StdDate processed, const char* currency, Real income, Real expense, const char* account)
{
    addRecord<Movimien>([&](Movimien& r) {
        r = Movimien { .CODIGO_CAJA = 1,
            .MONEDA = currency,
            .FECHA = date,
            .CODIGO_CUENTA = account,
            .MONTO_INGRESO = income,
            .MONTO_EGRESO = expense,
            .OBSERVACION = "hecho antes",
            .TIPO_MOVIMIENTO = income > 0 ? "INGRESO" : "EGRESO",
            .TIPO_CAMBIO = 3.5,
            .MONTO_SOLES = income + expense,
            .FECHA_PROCESO = processed };
    });
}

Real CashMovementWindowsTest::todaysSoles(Long box)
{
    File<SaldoCja> balances;
    if (!balances.open())
        return -1;
    balances.rec.CODIGO_CAJA = box;
    balances.rec.FECHA = today();
    return balances.get("KeyCaja_Fecha") ? balances.rec.SALDO_ACTUAL_SOLES : -1;
}

QStringList CashMovementWindowsTest::toldTexts() const
{
    QStringList out;
    for (const ProcessNotice& notice : questions_->told)
        out << QString::fromStdString(notice.text);
    return out;
}

// ---------------------------------------------------------------------------------------------------
// The movement list and form

void CashMovementWindowsTest::withoutTodaysRateTheRateListComesFirstThenTheListOpensOnBoxOneInSolesToday()
{
    // Yesterday's rate is there to show that it does not count: the list still asks for today's.
    addRate(today() - 1, 3.3);
    recordCalls();
    // Plays the user in the rate list. Today's rate is added while BROWSEDOLAR is being answered,
    // so the movement list finds it when the call returns and goes on opening. It must be set
    // before startBrowse, because the call happens during the opening.
    answer_ = [](std::string_view name, const CallRequest&) -> std::optional<CallAnswer> {
        if (name == "BROWSEDOLAR")
            addRate(today(), 3.41);
        return CallAnswer {};
    };
    BROWSEMOVIMIEN* browse = startBrowse<BROWSEMOVIMIEN>();
    QVERIFY(browse);
    QCOMPARE(calls_, std::vector<std::string> { "BROWSEDOLAR" });
    QCOMPARE(toldTexts(), QStringList { "DEBE INGRESAR EL TIPO DE CAMBIO" });
    QCOMPARE(questions_->told[0].caption, std::string("Administrador"));
    QCOMPARE(browse->GD_CAJA, 1);
    QCOMPARE(browse->Gd_Moneda.str(), std::string("SOLES"));
    QCOMPARE(browse->Gd_Fecha_Desde, today());
    QCOMPARE(browse->Gd_Fecha_Hasta, today());
    QCOMPARE(browse->control<QLineEdit>(BROWSEMOVIMIEN::BoxName)->text().trimmed(), QString("CAJA PRINCIPAL"));
    QCOMPARE(todaysSoles(1), 0.0); // the consultation makes today's row of box 1
    browse->press(BROWSEMOVIMIEN::Close);

    // With today's rate the list opens straight away.
    calls_.clear();
    questions_->told.clear();
    browse = startBrowse<BROWSEMOVIMIEN>();
    QVERIFY(browse);
    QVERIFY(calls_.empty());
    QVERIFY(questions_->told.empty());
}

void CashMovementWindowsTest::aUserWhoMayNotOpenTheRateListSavesSolesButNoDollars()
{
    // With no right to the rate list, today's rate cannot be entered. The refusal is counted once
    // and the movement list opens all the same.
    rights_->masks["BrowseDolar"] = 0;
    BROWSEMOVIMIEN* browse = startBrowse<BROWSEMOVIMIEN>();
    QVERIFY(browse);
    QCOMPARE(rights_->refusals, 1);

    Movimien dollars { .CODIGO_CAJA = 1, .MONEDA = "DOLARES" };
    UPDATEMOVIMIEN* form = open<UPDATEMOVIMIEN>(Request::Insert, dollars);
    QVERIFY(form->hostWindow());
    type(form, UPDATEMOVIMIEN::AccountEntry, "VTA");
    type(form, UPDATEMOVIMIEN::Income, "100");
    form->press(form->okButton());
    // The refused OK leaves the form open, with the clerk's entries, until it is cancelled.
    QVERIFY(!form->hasReturned());
    QCOMPARE(toldTexts().back(), QString::fromUtf8(NoDollarRateMessage.data(), NoDollarRateMessage.size()));
    form->press(form->cancelButton());
    QVERIFY(all<Movimien>().empty());

    Movimien soles { .CODIGO_CAJA = 1, .MONEDA = "SOLES" };
    UPDATEMOVIMIEN* second = open<UPDATEMOVIMIEN>(Request::Insert, soles);
    type(second, UPDATEMOVIMIEN::AccountEntry, "VTA");
    type(second, UPDATEMOVIMIEN::Income, "100");
    second->press(second->okButton());
    QCOMPARE(second->answer().response, Response::Completed);
    const std::vector<Movimien> stored = all<Movimien>();
    QCOMPARE(stored.size(), std::size_t(1));
    // Soles need no rate: the movement is stored with rate 0.0, and its amount in soles is the 100
    // typed, not 100 times the rate.
    QCOMPARE(stored[0].TIPO_CAMBIO, 0.0);
    QCOMPARE(stored[0].MONTO_SOLES, 100.0);
    QCOMPARE(todaysSoles(1), 100.0);
}

void CashMovementWindowsTest::incomeIsAlwaysBlueAndExpenseAlwaysRed()
{
    addRate(today(), 3.4);
    // Of the five movements the list keeps these two, whose currency is SOLES and whose date lies
    // in the range from today to today.
    addMovement(today(), today(), "SOLES", 50, 0);
    addMovement(today(), today(), "SOLES", 0, 20);
    addMovement(today(), today(), "DOLARES", 9, 0); // the other currency is not listed
    addMovement(today() - 1, today(), "SOLES", 1, 0); // nor a day before the range
    addMovement(today() + 1, today(), "SOLES", 2, 0); // nor one after it
    BROWSEMOVIMIEN* browse = startBrowse<BROWSEMOVIMIEN>();
    QVERIFY(browse);
    QTableView* table = browse->browseList(0).table();
    QCOMPARE(table->model()->rowCount(), 2);
    // Row 0 is selected and row 1 is not, so the loop checks the colours in both states. One row
    // is an income and the other an expense, so it also shows that the colour belongs to the
    // column and not to the amount that is filled in.
    table->selectRow(0);
    for (int r = 0; r < 2; ++r) {
        QCOMPARE(table->model()->index(r, 2).data(Qt::ForegroundRole).value<QColor>(), QColor(0, 0, 255));
        QCOMPARE(table->model()->index(r, 3).data(Qt::ForegroundRole).value<QColor>(), QColor(255, 0, 0));
    }
    // The list shows the account's name, read from Cuentas, where the movement holds only its code
    // DUA.
    QCOMPARE(column(*browse, 1), (QStringList { "PRÉSTAMOS", "PRÉSTAMOS" }));
}

void CashMovementWindowsTest::anUnknownBoxOpensThePickListAndACancelKeepsTheFocus()
{
    addRate(today(), 3.4);
    BROWSEMOVIMIEN* browse = startBrowse<BROWSEMOVIMIEN>();
    QVERIFY(browse);
    recordCalls();
    // Only boxes 1 and 7 exist, so 55 is not found and the pick list is called. No answer has been
    // set, so nothing is picked.
    type(browse, BROWSEMOVIMIEN::BoxEntry, "55");
    QCOMPARE(calls_, std::vector<std::string> { "BROWSECAJA" });
    QVERIFY(browse->control(BROWSEMOVIMIEN::BoxEntry)->hasFocus());
    // The name of box 1 is cleared, so that it does not stand beside a number it does not belong
    // to.
    QCOMPARE(browse->GD_NOMBRE.str(), std::string());

    // Now the pick list answers with a record, as when the user chooses a box; the window takes
    // both the number and the name from it.
    answer_ = [](std::string_view, const CallRequest&) -> std::optional<CallAnswer> {
        return CallAnswer { Response::Completed, Caja { 7, "CAJA DE COCINA Ñ" } };
    };
    browse->press(BROWSEMOVIMIEN::PickBox);
    QCOMPARE(browse->GD_CAJA, 7);
    QCOMPARE(browse->GD_NOMBRE.str(), std::string("CAJA DE COCINA Ñ"));
}

void CashMovementWindowsTest::aMovementOfAnotherDayIsRefusedBeforeAnyWindowOrRight()
{
    // The right is taken away on purpose. If the form checked rights before the day, refusals
    // would be 2 and not 0, and the user would be told the wrong reason.
    rights_->masks["UpdateMovimien"] = 0;
    addMovement(today() - 1, today() - 1, "SOLES", 30, 0);
    const Movimien yesterdays = all<Movimien>()[0];
    for (Request request : { Request::Change, Request::Delete }) {
        UPDATEMOVIMIEN* form = open<UPDATEMOVIMIEN>(request, yesterdays);
        // No window was ever made: the form answers Cancelled by itself during its opening.
        QVERIFY(!form->hostWindow());
        QCOMPARE(form->answer().response, Response::Cancelled);
    }
    QCOMPARE(toldTexts(), (QStringList { "EL MOVIMIENTO NO PERTENECE AL DIA", "EL MOVIMIENTO NO PERTENECE AL DIA" }));
    QCOMPARE(rights_->refusals, 0);
    QVERIFY(warnings_->shown.empty());
    QCOMPARE(all<Movimien>().size(), std::size_t(1));
    // Still -1, not 0.0: the refused requests did not even make a balance row for today.
    QCOMPARE(todaysSoles(1), -1.0);
}

void CashMovementWindowsTest::aSummaryAccountIsRefusedAndAPickThenCancelPostsNothing()
{
    addRate(today(), 3.4);
    UPDATEMOVIMIEN* form = open<UPDATEMOVIMIEN>(Request::Insert, Movimien { .CODIGO_CAJA = 1, .MONEDA = "SOLES" });
    // Box and currency come with the record handed to the form and cannot be changed there, so a
    // movement stays in the box and currency it was asked for.
    QVERIFY(!form->control(UPDATEMOVIMIEN::BoxEntry)->isEnabled());
    QVERIFY(!form->control(UPDATEMOVIMIEN::Currency)->isEnabled());
    QCOMPARE(form->movements.rec.FECHA, today());
    type(form, UPDATEMOVIMIEN::AccountEntry, "100");
    QCOMPARE(toldTexts(), QStringList { "EL TIPO DE CUENTA NO PERMITE REALIZAR MOVIMIENTOS" });

    recordCalls();
    // Stands for a choice in the account list. GAS is an expense account, so the form must close
    // the income entry and leave the expense one open.
    answer_ = [](std::string_view, const CallRequest&) -> std::optional<CallAnswer> {
        return CallAnswer { Response::Completed,
            Cuentas { .CODIGO_CUENTA = "GAS", .NOMBRE_CUENTA = "GASTOS", .TIPO_CUENTA = "EGRESO" } };
    };
    form->press(UPDATEMOVIMIEN::PickAccount);
    QCOMPARE(calls_, std::vector<std::string> { "SELECTCUENTAS" });
    QCOMPARE(form->movements.rec.CODIGO_CUENTA.str(), std::string("GAS"));
    QVERIFY(!form->control(UPDATEMOVIMIEN::Income)->isEnabled());
    QVERIFY(form->control(UPDATEMOVIMIEN::Expense)->isEnabled());
    type(form, UPDATEMOVIMIEN::Expense, "15");
    form->press(form->cancelButton());
    QCOMPARE(form->answer().response, Response::Cancelled);
    QVERIFY(all<Movimien>().empty());
    // Neither file has a row: picking an account and typing an amount change only the form's own
    // record, and posting waits for OK.
    QVERIFY(all<SaldoCja>().empty());
}

void CashMovementWindowsTest::aMovementAddedFromTheListPostsTodaysBalance()
{
    addRate(today(), 3.2456);
    BROWSEMOVIMIEN* browse = startBrowse<BROWSEMOVIMIEN>();
    QVERIFY(browse);
    auto* currency = browse->control<QComboBox>(BROWSEMOVIMIEN::Currency);
    currency->setCurrentText("DOLARES");
    // Qt sends activated only for a choice made by the user, not for setCurrentText, so the test
    // sends it to make the list change its currency.
    emit currency->activated(currency->currentIndex());
    // Set before Insert is pressed, because the form opens and closes within that press. A
    // QCOMPARE that fails in here leaves only this function, not the test.
    driveModalCalls([&](Procedure& procedure) {
        auto& form = static_cast<UPDATEMOVIMIEN&>(procedure);
        QCOMPARE(form.movements.rec.MONEDA.str(), std::string("DOLARES"));
        type(&form, UPDATEMOVIMIEN::AccountEntry, "DUA");
        type(&form, UPDATEMOVIMIEN::Income, "40");
        type(&form, UPDATEMOVIMIEN::Expense, "100");
        // Typing the expense of 100 emptied the income of 40 typed just before: the form keeps one
        // amount, the last one entered.
        QCOMPARE(form.movements.rec.MONTO_INGRESO, 0.0);
        form.press(form.okButton());
    });
    browse->press(BROWSEMOVIMIEN::Insert);
    const std::vector<Movimien> stored = all<Movimien>();
    QCOMPARE(stored.size(), std::size_t(1));
    QCOMPARE(stored[0].TIPO_MOVIMIENTO.str(), std::string("EGRESO"));
    // 100 dollars at 3.2456 give 324.56 soles.
    QCOMPARE(stored[0].MONTO_SOLES, 324.56);
    QCOMPARE(stored[0].FECHA_PROCESO, today());
    // The list shows the balance in its own currency: it stood at 0 dollars and the expense takes
    // it to -100, not to -324.56.
    QCOMPARE(browse->Gd_Saldo_Actual, -100.0);
    QCOMPARE(browse->browseList(0).table()->model()->rowCount(), 1);
}

// An expense of 30 on a dual account moved to an income account: the expense entry is disabled and
// emptied, so only the income typed is saved. An expense an older version stored on an income account
// is shown as it is and refused at OK, never dropped behind the user's back.
void CashMovementWindowsTest::anIncomeAccountTakesNoExpenseLeftInItsDisabledEntry()
{
    addRate(today(), 3.4);
    // Written without posting, so no balance of -30 stands behind it. The sums below start from 0.
    addMovement(today(), today(), "SOLES", 0, 30);
    UPDATEMOVIMIEN* form = open<UPDATEMOVIMIEN>(Request::Change, all<Movimien>()[0]);
    QVERIFY(form->control(UPDATEMOVIMIEN::Expense)->isEnabled());
    type(form, UPDATEMOVIMIEN::AccountEntry, "VTA");
    QVERIFY(!form->control(UPDATEMOVIMIEN::Expense)->isEnabled());
    // Changing the account to an income one closes the entry and also sets it back to zero.
    // Closing it alone would leave the 30 to be saved with the income.
    QCOMPARE(form->control<QLineEdit>(UPDATEMOVIMIEN::Expense)->text().trimmed(), QString("0.00"));
    type(form, UPDATEMOVIMIEN::Income, "40");
    form->press(form->okButton());
    QCOMPARE(form->answer().response, Response::Completed);
    Movimien stored = all<Movimien>()[0];
    QCOMPARE(stored.CODIGO_CUENTA.str(), std::string("VTA"));
    QCOMPARE(stored.TIPO_MOVIMIENTO.str(), std::string("INGRESO"));
    QCOMPARE(stored.MONTO_EGRESO, 0.0);
    // From 0, taking back the expense gives +30 and posting the income +40, hence 70.
    QCOMPARE(todaysSoles(1), 70.0); // the old expense of 30 taken back, the income of 40 posted

    addMovement(today(), today(), "SOLES", 0, 30, "VTA");
    const Movimien old = all<Movimien>()[1];
    UPDATEMOVIMIEN* second = open<UPDATEMOVIMIEN>(Request::Change, old);
    QVERIFY(!second->control(UPDATEMOVIMIEN::Expense)->isEnabled());
    // Opening the form does not clear the stored expense, although its entry is disabled. Only a
    // change made by the user empties it.
    QCOMPARE(second->movements.rec.MONTO_EGRESO, 30.0);
    second->press(second->okButton());
    QVERIFY(!second->hasReturned());
    QCOMPARE(toldTexts().back(), QString::fromUtf8(IncomeOnlyMessage.data(), IncomeOnlyMessage.size()));
    type(second, UPDATEMOVIMIEN::Income, "30"); // the user books it as the income it was
    second->press(second->okButton());
    QCOMPARE(second->answer().response, Response::Completed);
    stored = all<Movimien>()[1];
    QCOMPARE(stored.TIPO_MOVIMIENTO.str(), std::string("INGRESO"));
    // Typing the income emptied the expense here too, although the clerk cannot reach that entry.
    QCOMPARE(stored.MONTO_EGRESO, 0.0);
    // From 70, taking back the expense of 30 gives 100, and the income of 30 gives 130.
    QCOMPARE(todaysSoles(1), 130.0);
}

// A blanked date would save the movement on day 0 (in every day's opening, in no range) and an empty
// amount a movement of nothing: both are refused with the focus where the clerk fills them in. Enter
// saves only once the clerk has gone past an amount.
void CashMovementWindowsTest::aMovementNeedsItsDateAndAnAmountAndEnterWaitsForTheAmount()
{
    addRate(today(), 3.4);
    UPDATEMOVIMIEN* form = open<UPDATEMOVIMIEN>(Request::Insert, Movimien { .CODIGO_CAJA = 1, .MONEDA = "SOLES" });
    QVERIFY(form->hostWindow());
    // Keyboard focus belongs to the active window, so without this focusWidget would not give the
    // form's entry.
    QApplication::setActiveWindow(form->hostWindow());
    auto* date = form->control<QLineEdit>(UPDATEMOVIMIEN::Date);
    QCOMPARE(QApplication::focusWidget(), date); // where the clerk lands
    QTest::keyClick(date, Qt::Key_Return);
    QVERIFY(!form->hasReturned()); // Enter before the amount saves nothing, not even a refusal
    QVERIFY2(toldTexts().isEmpty(), qPrintable(toldTexts().join(" / ")));
    type(form, UPDATEMOVIMIEN::AccountEntry, "DUA");

    // The account and the amount are filled in, so the date is the only thing missing and the
    // refusal can only be about it.
    type(form, UPDATEMOVIMIEN::Date, "");
    type(form, UPDATEMOVIMIEN::Income, "40");
    form->press(form->okButton());
    QCOMPARE(toldTexts().back(), QString::fromUtf8(NoDateMessage.data(), NoDateMessage.size()));
    QCOMPARE(QApplication::focusWidget(), date);

    const auto now = fromStdDate(today());
    // Writes the day as the entry takes it, with two digits for day and month: 5 March 2026
    // becomes 05/03/2026.
    type(form, UPDATEMOVIMIEN::Date,
        QString::asprintf("%02u/%02u/%04d", unsigned(now.day()), unsigned(now.month()), int(now.year())));
    // Replaces the 40 typed above. The date is good again, so the empty amount is now the only
    // reason to refuse.
    type(form, UPDATEMOVIMIEN::Income, "0");
    form->press(form->okButton());
    QCOMPARE(toldTexts().back(), QString::fromUtf8(NoAmountMessage.data(), NoAmountMessage.size()));
    QCOMPARE(QApplication::focusWidget(), form->control(UPDATEMOVIMIEN::Income));
    QVERIFY(all<Movimien>().empty());

    auto* income = form->control<QLineEdit>(UPDATEMOVIMIEN::Income);
    // setText only fills the entry and does not end its editing, so Return has to take the 40 into
    // the record before it saves. A save that came first would find the old zero.
    income->setText("40");
    QTest::keyClick(income, Qt::Key_Return); // the amount taken, Enter saves
    QCOMPARE(form->answer().response, Response::Completed);
    const std::vector<Movimien> stored = all<Movimien>();
    QCOMPARE(stored.size(), std::size_t(1));
    QCOMPARE(stored[0].FECHA, today());
    QCOMPARE(stored[0].MONTO_INGRESO, 40.0);
}

// ---------------------------------------------------------------------------------------------------
// The daily report and the export

void CashMovementWindowsTest::theReportWindowLeavesItsRowsForTheReport()
{
    // Lies before the report's range, which starts today, so it must appear in the opening balance
    // and not as a movement of the day.
    addMovement(today() - 2, today() - 2, "SOLES", 500, 0);
    addMovement(today(), today(), "SOLES", 100, 0);
    std::vector<RepCja01> written;
    DailyReportHeading heading;
    recordCalls();
    // The work file is read while the report is being called, the moment at which its rows must be
    // ready. If the request carried no heading, the default one would stay and the checks below
    // would fail.
    answer_ = [&](std::string_view, const CallRequest& request) -> std::optional<CallAnswer> {
        written = all<RepCja01>();
        if (const auto* h = request.recordAs<DailyReportHeading>())
            heading = *h;
        return CallAnswer { Response::Completed, {} };
    };
    auto* window = new WINREPCJA_DIARIO;
    // startProcedure takes ownership of the window. The plain pointer is kept only to drive it and
    // must not be deleted here.
    QVERIFY(startProcedure(std::unique_ptr<Procedure>(window), frame_.get()));
    QCOMPARE(window->GD_NOMBRE.str(), std::string("CAJA PRINCIPAL"));
    QVERIFY(window->press(WINREPCJA_DIARIO::Run));
    QCOMPARE(calls_, std::vector<std::string> { "REPCJA_DIARIO" });
    QCOMPARE(heading.boxName, std::string("CAJA PRINCIPAL"));
    QCOMPARE(heading.from, today());
    QCOMPARE(written.size(), std::size_t(3));
    // The first row opens with the 500 of two days ago; today's 100 brings the last one to 600.
    QCOMPARE(written[0].SALDO, 500.0);
    QCOMPARE(written[2].SALDO, 600.0);
    // The window stays open after the report, unlike the export, which returns once its tables are
    // written.
    QVERIFY(!window->hasReturned());
}

void CashMovementWindowsTest::theExportTellsOnlyWhatWasWrittenAndStaysOnAFailure()
{
    const std::filesystem::path excel = hostPath(".\\EXCEL\\MovCaja.dbf").parent_path();
    // Whatever stands at that path is cleared first, folder or file. Then only the parent is made,
    // so that the name is free for the blocking file.
    std::filesystem::remove_all(excel);
    std::filesystem::create_directories(excel.parent_path());
    {
        std::ofstream blocker(excel);
    } // a file where the folder should be: nothing can be written
    recordCalls();
    auto* failing = new WINEXPORTAR_CAJA;
    QVERIFY(startProcedure(std::unique_ptr<Procedure>(failing), frame_.get()));
    const auto now = fromStdDate(today());
    // The range starts on the first of the current month: on 17 May it would be 1 May.
    QCOMPARE(failing->Gd_Fecha_Desde, toStdDate(now.year() / now.month() / std::chrono::day { 1 }));
    QVERIFY(failing->press(WINEXPORTAR_CAJA::Run));
    QVERIFY(!failing->hasReturned());
    QVERIFY(toldTexts().back().contains("NO SE PUDO CREAR"));
    failing->control(WINEXPORTAR_CAJA::Leave)->setFocus(); // as a click on SALIR takes it
    failing->press(WINEXPORTAR_CAJA::Leave);

    // With the blocking file gone the path is free, and the export has to make the folder itself,
    // since the test does not.
    std::filesystem::remove(excel);
    // Drops the failure's notice, so that the whole list can be compared below and a second
    // message would show.
    questions_->told.clear();
    auto* window = new WINEXPORTAR_CAJA;
    QVERIFY(startProcedure(std::unique_ptr<Procedure>(window), frame_.get()));
    window->control(WINEXPORTAR_CAJA::Run)->setFocus(); // as a click on EXPORTAR takes it
    QVERIFY(window->press(WINEXPORTAR_CAJA::Run)); // an empty month: the tables hold no row
    QVERIFY(window->hasReturned());
    QCOMPARE(toldTexts(), QStringList { "     SE HA CREADO EL ARCHIVO EN ||     .\\EXCEL\\CJA01SOL.DBF ||" });
    QVERIFY(std::filesystem::exists(excel / "MovCaja.dbf"));
    QVERIFY(std::filesystem::exists(excel / "CJA01SOL.DBF"));
    // Covers both windows: the export writes its tables itself and calls no other procedure,
    // whether it fails or succeeds.
    QCOMPARE(calls_, std::vector<std::string> {});
}

void CashMovementWindowsTest::aBoxAboveTwoDigitsIsNotExported()
{
    // The box is a real one, so its name is found and no pick list opens. The refusal therefore
    // comes from the size of the number, and only when the export is run.
    addRecord<Caja>([](Caja& r) { r = Caja { 123, "CAJA GRANDE" }; });
    auto* window = new WINEXPORTAR_CAJA;
    QVERIFY(startProcedure(std::unique_ptr<Procedure>(window), frame_.get()));
    recordCalls();
    type(window, WINEXPORTAR_CAJA::BoxEntry, "123");
    QCOMPARE(window->GD_NOMBRE.str(), std::string("CAJA GRANDE"));
    QVERIFY(calls_.empty());
    window->control(WINEXPORTAR_CAJA::Run)->setFocus();
    QVERIFY(window->press(WINEXPORTAR_CAJA::Run));
    QVERIFY(!window->hasReturned());
    QCOMPARE(toldTexts().size(), 1);
    QVERIFY(toldTexts().back().contains("123"));
    QVERIFY(!std::filesystem::exists(hostPath(".\\EXCEL\\MovCaja.dbf")));
}

// March's movements walked under the progress window, "Detener" pressed at the second one: the report's
// work file and the two tables stay as the previous run left them, and the window stays.
void CashMovementWindowsTest::aRunStoppedMidwayPrintsAndWritesNothing_data()
{
    // Each row chooses the window to run and the notice it must give, since printing and exporting
    // word their stop differently.
    QTest::addColumn<bool>("exporting");
    QTest::addColumn<QString>("told");
    QTest::newRow("the daily report") << false << "PROCESO DETENIDO: NO SE IMPRIMIO NADA";
    QTest::newRow("the export") << true << "PROCESO DETENIDO: NO SE CREO EL ARCHIVO";
}

void CashMovementWindowsTest::aRunStoppedMidwayPrintsAndWritesNothing()
{
    QFETCH(bool, exporting);
    QFETCH(QString, told);
    // A fixed past month, so the run does not depend on today. The amounts are 40, 120 and 200,
    // and a stop at the 12th has one movement behind it and one still to come.
    for (const unsigned day : { 4u, 12u, 20u })
        addMovement(toStdDate(2024, 3, day), toStdDate(2024, 3, day), "SOLES", 10 * day, 0);
    // Traces of an earlier run: a row in the report's work file, and plain text in the two tables.
    // They need not be real tables, because they are only compared before and after.
    addRecord<RepCja01>([](RepCja01& r) { r.OBSERVACION = "la corrida anterior"; });
    const std::filesystem::path tables[] = { hostPath(".\\EXCEL\\MovCaja.dbf"), hostPath(".\\EXCEL\\CJA01SOL.DBF") };
    std::filesystem::create_directories(tables[0].parent_path());
    for (const auto& table : tables)
        std::ofstream(table) << "la tabla anterior";
    recordCalls();
    // The two branches need one common type, so the first is cast to CashQueryWindow and the
    // second converts to it. From here on the test uses only controls that both windows share.
    CashQueryWindow* window = exporting ? static_cast<CashQueryWindow*>(new WINEXPORTAR_CAJA) : new WINREPCJA_DIARIO;
    QVERIFY(startProcedure(std::unique_ptr<Procedure>(window), frame_.get()));
    type(window, CashQueryWindow::From, "01/03/2024");
    type(window, CashQueryWindow::To, "31/03/2024");
    window->control(CashQueryWindow::Run)->setFocus(); // as a click on the button takes it
    // Notes the work file's rows and both tables as they stand, so it must come after they are
    // filled in and before Run is pressed.
    const StoppedRun before = StoppedRun().rows<RepCja01>().file(tables[0]).file(tables[1]);
    // Must exist before Run is pressed, because the whole run takes place inside that press. It
    // waits for the progress text of the movement of 12 March and stops the run there.
    ProgressWatch watch(true, QStringLiteral("DEL 12/03/"));

    QVERIFY(window->press(CashQueryWindow::Run));

    // Gathers all the checks in one text, empty when the run left everything as it was, so a
    // failure tells what differed for either window.
    const QString wrong = before.whatWentWrong(watch, *window, questions_->told, told, calls_);
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
}

} // namespace vlm::test

// The class has Q_OBJECT and is defined in a .cpp, so the code moc makes for it must be included
// here, after the class, or the program would not link.
VELMOR_QT_TEST_MAIN(tst_cash_movement_windows, vlm::test::CashMovementWindowsTest)
#include "cash_movement_windows_test.moc"
