// The rate, account and box windows of cash, driven as a user and a calling window drive them.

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

#include "cash/procedures.h"
#include "cash/windows/browse_caja.h"
#include "cash/windows/browse_cuentas.h"
#include "cash/windows/browse_dolar.h"
#include "cash/windows/select_cuentas.h"
#include "cash/windows/update_caja.h"
#include "cash/windows/update_cuentas.h"
#include "cash/windows/update_dolar.h"
#include "dictionary/globals.h"
#include "dictionary/records/caja.h"
#include "dictionary/records/cuentas.h"
#include "dictionary/records/dolar.h"
#include "dictionary/records/movimien.h"
#include "dictionary/std_date.h"
#include "shell/support/procedure_call.h"
#include "shell/support/procedure_registry.h"
#include "shell/support/program_closing.h"
#include "shell/support/tests/qt_test_program.h"
#include "shell/support/tests/question_recorder.h"
#include "shell/support/tests/window_test_bench.h"

#include <memory>
#include <string>
#include <vector>

namespace vlm::test {

using namespace cash;

// Opens the cash windows on a test bench, presses and types into them, and checks the stored
// records, the warnings, the notices and the answer each window returns. Every test starts from
// the bench, rights and recorder that init() sets up, and stores the records it needs through the
// static helpers. A window opened modally from another blocks its caller, so its handler is given
// to driveModalCalls before the press or call that opens it. What the handler sees is kept in
// locals and mostly checked once the call is back.
class CashWindowsTest : public QObject, public WindowTestBench {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void theRateListStaysOpenUntilTodaysRateIsAdded();
    void aUserWhoCannotAddTheRateIsToldAndLetGo();
    void theProgramClosingIsNeverHeldUpByTheRateList();
    void withoutAccessTheRateListDoesNotOpen();
    void aNewRateStartsOnTodayAndADateHasOneRate();
    void withoutTheChangeRightNeitherButtonNorDoubleClickOpensTheForm();

    void aNewAccountTakesIncomeAndIsActiveAndItsCodeIsUnique();
    void summaryAccountNamesAreRedInTheListAndThePickList();
    void aChangedAccountCodeTakesItsMovementsAlong();
    void anAccountWithAMovementIsNotDeleted();

    void boxesAreNeitherAddedNorDeletedByHand();
    void theBoxPickListSelectsAndTheMenuListDoesNot();
    void aRenamedBoxShowsInThePickListAndARepeatedNameChangesNothing();

private:
    static void addRate(StdDate day, Real selling);
    static void addAccount(const char* code, const char* name, const char* type);
    static void addMovement(Long box, const char* account);
    static void addBox(Long code, const char* name);
    template <class R> static R read(const char* key, std::function<void(R&)> setKey);
    std::unique_ptr<QuestionRecorder> questions_;
};

void CashWindowsTest::initTestCase()
{
    registerProcedures(ProcedureRegistry::instance());
}

// Qt Test runs this before each test, so a mask narrowed by one test is full again for the next.
// The bench must be open before rights_ is used. The exchange rate is a program global that
// outlives a window, so it is zeroed here and again in cleanup().
void CashWindowsTest::init()
{
    openBench();
    for (const char* name :
        { "BrowseDolar", "UpdateDolar", "BrowseCuentas", "UpdateCuentas", "SelectCuentas", "BrowseCaja" })
        rights_->masks[name] = 0xF;
    questions_ = std::make_unique<QuestionRecorder>();
    Gd_Tipo_Cambio = 0;
}

// Runs after each test, failed ones included. The recorder goes before the bench, the reverse of
// the order in which init() set them up.
void CashWindowsTest::cleanup()
{
    questions_.reset();
    closeBench();
    Gd_Tipo_Cambio = 0;
}

// The buying rate is put 0.007 under the selling one: 3.245 is stored with 3.238.
void CashWindowsTest::addRate(StdDate day, Real selling)
{
    addRecord<Dolar>([&](Dolar& r) { r = Dolar { .FECHA = day, .VENTA = selling, .COMPRA = selling - 0.007 }; });
}

void CashWindowsTest::addAccount(const char* code, const char* name, const char* type)
{
    addRecord<Cuentas>([&](Cuentas& r) {
        r = Cuentas { .CODIGO_CUENTA = code, .NOMBRE_CUENTA = name, .TIPO_CUENTA = type, .ESTADO_CUENTA = "ACTIVA" };
    });
}

// Leaves the date and the process date at the record's defaults; the account tests look only at
// the movement's account code. The account need not exist for the record to be stored here.
void CashWindowsTest::addMovement(Long box, const char* account)
{
    addRecord<Movimien>([&](Movimien& r) {
        r.CODIGO_CAJA = box;
        r.MONEDA = "SOLES";
        r.CODIGO_CUENTA = account;
        r.MONTO_INGRESO = 12.5;
        r.TIPO_MOVIMIENTO = "INGRESO";
    });
}

void CashWindowsTest::addBox(Long code, const char* name)
{
    addRecord<Caja>([&](Caja& r) { r = Caja { code, name }; });
}

// Reads one record by a key: setKey must fill the fields of the key named, as the lookup takes its
// values from the file's record buffer. The result is a copy, so it outlives the file closed on
// return.
template <class R> R CashWindowsTest::read(const char* key, std::function<void(R&)> setKey)
{
    File<R> file;
    // QVERIFY leaves a function with a plain return, which a function returning R does not allow,
    // so each check sits in a lambda. A failure ends only that lambda: the test is marked failed,
    // yet read() goes on and returns whatever the buffer holds.
    [&] { QVERIFY(file.open()); }();
    setKey(file.rec);
    [&] { QVERIFY(file.get(key)); }();
    return file.rec;
}

// ---------------------------------------------------------------------------------------------------
// Rates

void CashWindowsTest::theRateListStaysOpenUntilTodaysRateIsAdded()
{
    // Only yesterday has a rate, which shows that an older one does not let the list close.
    addRate(today() - 1, 3.300);
    BROWSEDOLAR* browse = startBrowse<BROWSEDOLAR>();
    QVERIFY(browse);
    QCOMPARE(browse->windowTitle(), QString("Consulta del Dolar"));
    // Each refused Close must add exactly one notice, so the count told equals the attempt number:
    // 1, 2, 3.
    for (int attempt = 1; attempt <= 3; ++attempt) {
        browse->press(BROWSEDOLAR::Close);
        QVERIFY(!browse->hasReturned());
        QCOMPARE(questions_->told.size(), std::size_t(attempt));
    }
    for (const ProcessNotice& notice : questions_->told) {
        QCOMPARE(notice.caption, std::string("Administrador"));
        QCOMPARE(notice.text, std::string("DEBE INGRESAR EL TIPO DE CAMBIO"));
        QCOMPARE(notice.icon, NoticeIcon::Stop);
    }

    // Set before Insert is pressed, because the form opens and is finished inside that press.
    driveModalCalls([&](Procedure& procedure) {
        auto& form = static_cast<UPDATEDOLAR&>(procedure);
        type(&form, UPDATEDOLAR::Selling, "3.245");
        type(&form, UPDATEDOLAR::Buying, "3.238");
        form.press(form.okButton());
    });
    browse->press(BROWSEDOLAR::Insert);
    // The first cell is dropped, leaving the selling and buying rates as typed, shown to three
    // decimals.
    QCOMPARE(row(*browse, 1).mid(1), (QStringList { "3.245", "3.238" }));
    browse->press(BROWSEDOLAR::Close);
    QVERIFY(browse->hasReturned());
    // Still the three notices of the earlier attempts: the Close that succeeds tells nothing. It
    // also leaves the selling rate, not the buying one, in the program global.
    QCOMPARE(questions_->told.size(), std::size_t(3));
    QCOMPARE(Gd_Tipo_Cambio, 3.245);
}

void CashWindowsTest::aUserWhoCannotAddTheRateIsToldAndLetGo()
{
    // The mask lacks 2, the right behind the Insert button. No rate is stored, so the list has its
    // reason to object, but holding back a user who cannot add one would trap them in the window:
    // they are told once and the global stays 0.
    rights_->masks["BrowseDolar"] = 1 | 4 | 8;
    BROWSEDOLAR* browse = startBrowse<BROWSEDOLAR>();
    QVERIFY(browse);
    QVERIFY(!browse->control<QPushButton>(BROWSEDOLAR::Insert)->isEnabled());
    browse->press(BROWSEDOLAR::Close);
    QVERIFY(browse->hasReturned());
    QCOMPARE(questions_->told.size(), std::size_t(1));
    QCOMPARE(Gd_Tipo_Cambio, 0.0);
}

void CashWindowsTest::theProgramClosingIsNeverHeldUpByTheRateList()
{
    BROWSEDOLAR* browse = startBrowse<BROWSEDOLAR>();
    QVERIFY(browse);
    {
        const ProgramClosing closing;
        browse->procedureReturn();
    }
    QVERIFY(browse->hasReturned());
    QVERIFY(questions_->told.empty());
}

void CashWindowsTest::withoutAccessTheRateListDoesNotOpen()
{
    // Today's rate is stored so that a missing one cannot be why the list stays shut; the mask
    // lacks 1, the right to open it. The refusal is counted by the rights, and the rate notice is
    // not given.
    addRate(today(), 3.245);
    rights_->masks["BrowseDolar"] = 2 | 4 | 8;
    QVERIFY(!startBrowse<BROWSEDOLAR>());
    QCOMPARE(rights_->refusals, 1);
    QVERIFY(questions_->told.empty());
}

void CashWindowsTest::aNewRateStartsOnTodayAndADateHasOneRate()
{
    UPDATEDOLAR* first = open<UPDATEDOLAR>(Request::Insert);
    QCOMPARE(first->hostWindow()->windowTitle(), QString("Agregando registro a Tipo de Cambio"));
    QCOMPARE(first->rates.rec.FECHA, today());
    QVERIFY(all<Dolar>().empty()); // nothing is stored before OK
    type(first, UPDATEDOLAR::Selling, "3.245");
    first->press(first->okButton());
    QCOMPARE(first->answer().response, Response::Completed);

    // The second form also starts on today, so pressing OK repeats the date already stored. It
    // warns, naming the field, and stays open, which is why it has to be cancelled; the 3.300
    // typed is never stored and 3.245 remains.
    UPDATEDOLAR* second = open<UPDATEDOLAR>(Request::Insert);
    type(second, UPDATEDOLAR::Selling, "3.300");
    second->press(second->okButton());
    QVERIFY(!second->hasReturned());
    QCOMPARE(warnings_->ids(), std::vector<int> { 24 });
    QVERIFY(warned(24, "Fecha"));
    second->press(second->cancelButton());
    QCOMPARE(all<Dolar>().size(), std::size_t(1));
    QCOMPARE(all<Dolar>()[0].VENTA, 3.245);
}

void CashWindowsTest::withoutTheChangeRightNeitherButtonNorDoubleClickOpensTheForm()
{
    // Today's rate lets the Close at the end go through, so the test ends without the rate notice.
    // The mask lacks 4, the right to change.
    addRate(today(), 3.245);
    rights_->masks["BrowseDolar"] = 1 | 2 | 8;
    BROWSEDOLAR* browse = startBrowse<BROWSEDOLAR>();
    QVERIFY(browse);
    // Recording starts once the list is open, so calls_ holds only what the button and the double
    // click try to call.
    recordCalls();
    QVERIFY(!browse->control<QPushButton>(BROWSEDOLAR::Change)->isEnabled());
    QVERIFY(!browse->press(BROWSEDOLAR::Change));
    actOn(browse->browseList(0).table(), "double click", 0);
    QVERIFY(calls_.empty());
    browse->press(BROWSEDOLAR::Close);
    QVERIFY(browse->hasReturned());
}

// ---------------------------------------------------------------------------------------------------
// Accounts

void CashWindowsTest::aNewAccountTakesIncomeAndIsActiveAndItsCodeIsUnique()
{
    // Type and state are read before anything is typed, and neither is touched before OK, so the
    // stored record shows that the form's starting values are saved as they stand.
    UPDATECUENTAS* form = open<UPDATECUENTAS>(Request::Insert);
    QCOMPARE(form->hostWindow()->windowTitle(), QString("Agregando registro a Cuentas"));
    QCOMPARE(form->control<QComboBox>(UPDATECUENTAS::Type)->currentText(), QString("INGRESO"));
    QCOMPARE(form->control<QComboBox>(UPDATECUENTAS::State)->currentText(), QString("ACTIVA"));
    type(form, UPDATECUENTAS::Code, "101");
    type(form, UPDATECUENTAS::Name, "VENTAS AL CONTADO ÑAÑA");
    form->press(form->okButton());
    QCOMPARE(form->answer().response, Response::Completed);
    const std::vector<Cuentas> stored = all<Cuentas>();
    QCOMPARE(stored.size(), std::size_t(1));
    QCOMPARE(stored[0].TIPO_CUENTA.str(), std::string("INGRESO"));
    QCOMPARE(stored[0].ESTADO_CUENTA.str(), std::string("ACTIVA"));

    // Name and type differ from the first account's, so the code alone is what the form can object
    // to.
    UPDATECUENTAS* again = open<UPDATECUENTAS>(Request::Insert);
    type(again, UPDATECUENTAS::Code, "101");
    type(again, UPDATECUENTAS::Name, "OTRA");
    again->control<QComboBox>(UPDATECUENTAS::Type)->setCurrentText("EGRESO");
    again->press(again->okButton());
    QVERIFY(!again->hasReturned());
    QVERIFY(warned(24, "Codigo"));
    again->press(again->cancelButton());
    QCOMPARE(all<Cuentas>().size(), std::size_t(1));
}

void CashWindowsTest::summaryAccountNamesAreRedInTheListAndThePickList()
{
    addAccount("100", "CAJA GENERAL", "PRINCIPAL");
    addAccount("101", "VENTAS", "INGRESO");
    addAccount("102", "Gastos", "Principal"); // the word is compared letter for letter
    // Reads the colour of column 1, the name, in each row. A cell without a colour of its own
    // gives an empty variant, which converts to a default QColor, so plain rows compare equal to
    // QColor().
    auto nameColours = [](const QTableView* table) {
        QList<QColor> out;
        for (int r = 0; r < table->model()->rowCount(); ++r)
            out << table->model()->index(r, 1).data(Qt::ForegroundRole).value<QColor>();
        return out;
    };
    const QList<QColor> expected { QColor(255, 0, 0), QColor(), QColor() };

    BROWSECUENTAS* browse = startBrowse<BROWSECUENTAS>();
    QVERIFY(browse);
    QCOMPARE(column(*browse, 0), (QStringList { "100", "101", "102" }));
    QCOMPARE(nameColours(browse->browseList(0).table()), expected);
    // The code cell of the same red row carries no colour: only the name is marked.
    QVERIFY(!browse->browseList(0).table()->model()->index(0, 0).data(Qt::ForegroundRole).isValid());
    browse->press(BROWSECUENTAS::Close);

    QList<QColor> picked;
    // The colours are copied out while the pick list is open, since the list is finished by the
    // time the call returns. Select is pressed without moving the cursor, so the first row,
    // account 100, is the answer.
    driveModalCalls([&](Procedure& procedure) {
        auto& list = static_cast<SELECTCUENTAS&>(procedure);
        picked = nameColours(list.browseList(0).table());
        QVERIFY(list.control<QPushButton>(SELECTCUENTAS::Select)->isDefault());
        list.press(SELECTCUENTAS::Select);
    });
    const CallAnswer answer = callProcedure("SELECTCUENTAS", { Request::Select, Cuentas {} }, frame_.get());
    QCOMPARE(picked, expected);
    QVERIFY(answer.completed());
    QCOMPARE(answer.recordAs<Cuentas>()->CODIGO_CUENTA.str(), std::string("100"));
}

void CashWindowsTest::aChangedAccountCodeTakesItsMovementsAlong()
{
    addAccount("101", "VENTAS", "INGRESO");
    addAccount("103", "COBRANZAS", "INGRESO");
    // The 103 between the others belongs to another account and must keep its code, so the
    // expected result is 102, 103, 102, 102. A rename that touched neighbouring movements, or
    // stopped after the first match, would show here.
    for (const char* account : { "101", "103", "101", "101" })
        addMovement(1, account);

    // The form is given the record as stored, so that its old code is known when the new one is
    // saved.
    const Cuentas account = read<Cuentas>("KeyCodigo_Cuenta", [](Cuentas& a) { a.CODIGO_CUENTA = "101"; });
    UPDATECUENTAS* form = open<UPDATECUENTAS>(Request::Change, account);
    QCOMPARE(form->hostWindow()->windowTitle(), QString("Cambiando registro a Cuentas"));
    type(form, UPDATECUENTAS::Code, "102");
    form->press(form->okButton());
    QCOMPARE(form->answer().response, Response::Completed);
    QStringList codes;
    for (const Movimien& m : all<Movimien>())
        codes << QString::fromStdString(m.CODIGO_CUENTA.str());
    QCOMPARE(codes, (QStringList { "102", "103", "102", "102" }));
}

void CashWindowsTest::anAccountWithAMovementIsNotDeleted()
{
    addAccount("101", "VENTAS", "INGRESO");
    addAccount("102", "GASTOS", "EGRESO");
    addMovement(1, "101");

    // One answer for each warning expected, in order: OK to 32, OK to 13, No to 18. The form runs
    // through the whole delete as it opens, so nothing is pressed and its answer is ready at once.
    warnings_->answers = { WarningButton::Ok, WarningButton::Ok, WarningButton::No };
    const Cuentas used = read<Cuentas>("KeyCodigo_Cuenta", [](Cuentas& a) { a.CODIGO_CUENTA = "101"; });
    UPDATECUENTAS* refused = open<UPDATECUENTAS>(Request::Delete, used);
    QCOMPARE(refused->answer().response, Response::Cancelled);
    QCOMPARE(warnings_->ids(), (std::vector<int> { 32, 13, 18 }));
    QVERIFY(warned(13, "Movimien"));
    // The refusal must leave both files whole: two accounts and the movement that holds one of
    // them.
    QCOMPARE(all<Cuentas>().size(), std::size_t(2));
    QCOMPARE(all<Movimien>().size(), std::size_t(1));

    // An account without movements meets only the first question, so a single OK completes the
    // delete, and account 101 is the one left.
    warnings_->answers = { WarningButton::Ok };
    const Cuentas unused = read<Cuentas>("KeyCodigo_Cuenta", [](Cuentas& a) { a.CODIGO_CUENTA = "102"; });
    UPDATECUENTAS* deleted = open<UPDATECUENTAS>(Request::Delete, unused);
    QCOMPARE(deleted->answer().response, Response::Completed);
    QCOMPARE(all<Cuentas>().size(), std::size_t(1));
    QCOMPARE(all<Cuentas>()[0].CODIGO_CUENTA.str(), std::string("101"));
}

// ---------------------------------------------------------------------------------------------------
// Boxes

void CashWindowsTest::boxesAreNeitherAddedNorDeletedByHand()
{
    addBox(1, "CAJA 1");
    BROWSECAJA* browse = startBrowse<BROWSECAJA>();
    QVERIFY(browse);
    QCOMPARE(browse->windowTitle(), QString("Consulta Caja"));
    browse->press(BROWSECAJA::Insert);
    // The ids pile up over the test, so the list checked after Delete still begins with the 19
    // that Insert gave.
    QCOMPARE(warnings_->ids(), std::vector<int> { 19 });
    browse->press(BROWSECAJA::Delete);
    QCOMPARE(warnings_->ids(), (std::vector<int> { 19, 21 })); // no confirmation is asked first
    QCOMPARE(all<Caja>(), (std::vector<Caja> { { 1, "CAJA 1" } }));
    browse->press(BROWSECAJA::Close);
}

void CashWindowsTest::theBoxPickListSelectsAndTheMenuListDoesNot()
{
    // Box 2 is stored first, so the list showing 01 before 02 proves that it goes by code and not
    // by order of entry.
    addBox(2, "CAJA TIENDA");
    addBox(1, "CAJA 1");
    BROWSECAJA* browse = startBrowse<BROWSECAJA>();
    QVERIFY(browse);
    // Opened from the menu there is no caller to take a choice, so Select is hidden and pressing
    // it does nothing.
    QVERIFY(browse->control<QPushButton>(BROWSECAJA::Select)->isHidden());
    QVERIFY(!browse->press(BROWSECAJA::Select));
    QCOMPARE(column(*browse, 0), (QStringList { "01", "02" }));
    browse->press(BROWSECAJA::Close);

    // Declared outside the handler because the button must be examined while the list is open, but
    // is checked after the call.
    bool selectIsDefault = false;
    driveModalCalls([&](Procedure& procedure) {
        auto& list = static_cast<BROWSECAJA&>(procedure);
        auto* select = list.control<QPushButton>(BROWSECAJA::Select);
        selectIsDefault = !select->isHidden() && select->isEnabled() && select->isDefault();
        QTest::keyClick(list.browseList(0).table(), Qt::Key_Down);
        list.press(BROWSECAJA::Select);
    });
    // The call passes box 1, and the handler moves down one row before Select, so an answer of 2
    // shows that the cursor's row is returned and not the record passed in.
    CallAnswer answer = callProcedure("BROWSECAJA", { Request::Select, Caja { 1, "" } }, frame_.get());
    QVERIFY(selectIsDefault);
    QVERIFY(answer.completed());
    QCOMPARE(answer.recordAs<Caja>()->CODIGO_CAJA, 2);

    // The pick list asks for its rights too: without them the caller gets nothing.
    rights_->masks["BrowseCaja"] = 2 | 4 | 8;
    // Stays false if the handler never runs, which tells a list that was refused from one that
    // opened and was cancelled: both could answer Cancelled.
    bool opened = false;
    driveModalCalls([&](Procedure&) { opened = true; });
    answer = callProcedure("BROWSECAJA", { Request::Select, Caja { 1, "" } }, frame_.get());
    QVERIFY(!opened);
    QCOMPARE(answer.response, Response::Cancelled);
}

void CashWindowsTest::aRenamedBoxShowsInThePickListAndARepeatedNameChangesNothing()
{
    addBox(1, "CAJA 1");
    addBox(2, "CAJA TIENDA");

    const Caja first = read<Caja>("KeyCodigo_Caja", [](Caja& b) { b.CODIGO_CAJA = 1; });
    UPDATECAJA* rename = open<UPDATECAJA>(Request::Change, first);
    QCOMPARE(rename->hostWindow()->windowTitle(), QString("Cambiando registro a Tipos de Caja"));
    // The code is shown but cannot be edited, so a rename cannot cut a box off from the records
    // that hold its code.
    QVERIFY(rename->control<QLineEdit>(UPDATECAJA::Code)->isReadOnly());
    QCOMPARE(rename->control<QLineEdit>(UPDATECAJA::Code)->text().trimmed(), QString("01"));
    type(rename, UPDATECAJA::Name, "CAJA CAFETERÍA");
    rename->press(rename->okButton());
    QCOMPARE(rename->answer().response, Response::Completed);

    QStringList names;
    // The names are read from a freshly opened list, and procedureReturn() then closes it without
    // a choice; the call's answer is not needed.
    driveModalCalls([&](Procedure& procedure) {
        names = column(static_cast<BROWSECAJA&>(procedure), 1);
        procedure.procedureReturn();
    });
    callProcedure("BROWSECAJA", { Request::Select, Caja {} }, frame_.get());
    QCOMPARE(names, (QStringList { "CAJA CAFETERÍA", "CAJA TIENDA" }));

    const Caja second = read<Caja>("KeyCodigo_Caja", [](Caja& b) { b.CODIGO_CAJA = 2; });
    UPDATECAJA* repeat = open<UPDATECAJA>(Request::Change, second);
    // The same name in small letters, accented Í included, counts as a repeat, so the uniqueness
    // of names ignores case. The warning leaves the form open, and after Cancel box 2 keeps its
    // old name.
    type(repeat, UPDATECAJA::Name, "caja cafetería");
    repeat->press(repeat->okButton());
    QVERIFY(!repeat->hasReturned());
    QVERIFY(warned(24, "Nombre"));
    repeat->press(repeat->cancelButton());
    QCOMPARE(all<Caja>(), (std::vector<Caja> { { 1, "CAJA CAFETERÍA" }, { 2, "CAJA TIENDA" } }));
}

} // namespace vlm::test

// Makes the program's main run the test class. The .moc file included after it is needed because a
// class with Q_OBJECT is defined here in a .cpp: without it the meta-object that Qt Test uses to
// find the slots would be undefined at link time.
VELMOR_QT_TEST_MAIN(tst_cash_windows, vlm::test::CashWindowsTest)
#include "cash_windows_test.moc"
