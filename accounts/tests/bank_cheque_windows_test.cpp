// The bank, concept and cheque windows, driven as a user and a calling form drive them.

// Qt's headers come first: moc cannot read <compare> unless Qt has read it before.
// clang-format off
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
// clang-format on

#include "accounts/procedures.h"
#include "accounts/windows/browse_banco.h"
#include "accounts/windows/browse_cheque.h"
#include "accounts/windows/browse_concepto.h"
#include "accounts/windows/update_banco.h"
#include "accounts/windows/update_cheque.h"
#include "accounts/windows/update_concepto.h"
#include "dictionary/globals.h"
#include "dictionary/records/banco.h"
#include "dictionary/records/cheque.h"
#include "dictionary/records/concepto.h"
#include "dictionary/records/contacto.h"
#include "dictionary/records/moneda.h"
#include "dictionary/weekday.h"
#include "shell/support/procedure_registry.h"
#include "shell/support/tests/qt_test_program.h"
#include "shell/support/tests/window_test_bench.h"

#include <optional>
#include <string>
#include <vector>

namespace vlm::test {

using namespace accounts;

// QTest runs the private slots as tests, except initTestCase, which runs once, init and cleanup,
// which surround each test, and the _data slot, which supplies rows to the test of the same name.
// A new test must be declared here to be run.
class BankChequeWindowsTest : public QObject, public WindowTestBench {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void aNewBankIsTheLastCodePlusOne();
    void aRepeatedBankNameIsRefusedAsNombreAndCancelRemovesThePlaceholder();
    void aBankNamedByAChequeIsNotDeleted();
    void theBankPickListOpensByCodeAndSalirLeavesTheCallerAsItWas();
    void theConceptListOpensByName();
    void aNewChequeStartsTodayOnBankOneEvenFromAnotherBanksTab();
    void aNumberIsUniqueWithinItsBankAndCurrencyOnly();
    void theFormAppliesTheChequeRulesAsEntriesAreLeftAndAgainAtOk();
    void aButtonWithoutItsRightIsDisabled_data();
    void aButtonWithoutItsRightIsDisabled();

private:
    static void addBank(Long code, const char* name);
    static void addCheque(Long bank, const char* currency, Long number);
    static Banco bank(Long code);
    // Answers the bank pick list with `code`, and lets every other call open for real.
    void pickBank(Long code);
};

void BankChequeWindowsTest::initTestCase()
{
    // Done once for the program, because the tests and windows call procedures by name, such as
    // BROWSEBANCO.
    registerProcedures(ProcedureRegistry::instance());
}

void BankChequeWindowsTest::init()
{
    openBench();
    // 0x0F is 1 + 2 + 4 + 8, all the bits that the rights test below uses, so every button starts
    // enabled. That test replaces these masks with its own.
    for (const char* name : { "BrowseBanco", "BrowseConcepto", "BrowseCheque" })
        rights_->masks[name] = 0x0F;
    // The cheque tests use these two currencies, so both are on file before any form opens.
    for (const char* code : { "MN", "ME" })
        addRecord<Moneda>([&](Moneda& currency) {
            currency.MONCOD = code;
            currency.MONNOM = code;
        });
}

void BankChequeWindowsTest::cleanup()
{
    closeBench();
    // This is a global that the cheque list changes, as a test below shows. Left set, it would
    // carry over into the next test.
    Gd_Tipo_Contacto = "";
}

// Writes the row straight to the file, past the bank form and its checks. A test can so choose
// codes with gaps, such as 2 and 5.
void BankChequeWindowsTest::addBank(Long code, const char* name)
{
    addRecord<Banco>([&](Banco& b) {
        b.CODBAN = code;
        b.NOMBRE = name;
    });
}

void BankChequeWindowsTest::addCheque(Long bank, const char* currency, Long number)
{
    addRecord<Cheque>([&](Cheque& c) {
        c.CODBAN = bank;
        c.MONCOD = currency;
        c.CHEQUE = number;
        c.ESTADO = "EMITIDO";
    });
}

// Searches the whole file and returns a blank Banco when the code is not there. A wrong code in a
// test thus reaches the window as an empty record instead of failing here.
Banco BankChequeWindowsTest::bank(Long code)
{
    for (const Banco& b : all<Banco>())
        if (b.CODBAN == code)
            return b;
    return {};
}

// Must be set before the button that opens the list is pressed. The code is captured by value
// because the handler runs after this method has returned, and the bank is looked up only then, so
// it must be on file by that time.
void BankChequeWindowsTest::pickBank(Long code)
{
    interceptCalls([code](std::string_view name, const CallRequest&) -> std::optional<CallAnswer> {
        if (name != "BROWSEBANCO")
            return std::nullopt;
        return CallAnswer { Response::Completed, bank(code) };
    });
}

// ---------------------------------------------------------------------------------------------------
// Banks and concepts

void BankChequeWindowsTest::aNewBankIsTheLastCodePlusOne()
{
    UPDATEBANCO* first = open<UPDATEBANCO>(Request::Insert);
    QCOMPARE(first->hostWindow()->windowTitle(), QString("Agregar un Banco"));
    // The row exists before OK is pressed: opening the form to insert already stores a placeholder
    // with the next code. With no banks on file that code is 1.
    QCOMPARE(all<Banco>().size(), std::size_t { 1 });
    QCOMPARE(all<Banco>().front().CODBAN, 1);
    type(first, UPDATEBANCO::Name, "BANCO DE CREDITO");
    first->press(first->okButton());
    QCOMPARE(first->answer().response, Response::Completed);

    // Codes 1, 2 and 5 leave a gap. The next code is 5 + 1 = 6, so the free 3 and 4 are not
    // reused.
    addBank(2, "INTERBANK");
    addBank(5, "SCOTIABANK");
    UPDATEBANCO* next = open<UPDATEBANCO>(Request::Insert);
    QCOMPARE(all<Banco>("KeyCodBan").back().CODBAN, 6);
    next->press(next->cancelButton());
    // Cancelling takes the placeholder away again, which makes 5 the highest code once more.
    QCOMPARE(all<Banco>("KeyCodBan").back().CODBAN, 5);
}

void BankChequeWindowsTest::aRepeatedBankNameIsRefusedAsNombreAndCancelRemovesThePlaceholder()
{
    addBank(1, "INTERBANK");
    UPDATEBANCO* form = open<UPDATEBANCO>(Request::Insert);
    // Typed in small letters on purpose: the name must still clash with INTERBANK.
    type(form, UPDATEBANCO::Name, "interbank");
    form->press(form->okButton());
    // The refusal keeps the form open, so the user can correct the name or cancel.
    QVERIFY(!form->hasReturned());
    QCOMPARE(warnings_->ids(), std::vector<int> { 24 });
    QVERIFY(warned(24, "Nombre"));
    form->press(form->cancelButton());
    QCOMPARE(form->answer().response, Response::Cancelled);
    // Only the seeded bank is left, so the placeholder stored at opening is gone.
    QCOMPARE(all<Banco>().size(), std::size_t { 1 });
}

void BankChequeWindowsTest::aBankNamedByAChequeIsNotDeleted()
{
    addBank(1, "INTERBANK");
    addCheque(1, "MN", 100);
    // The answers are used in the order the warnings appear: Ok to 32, Ok to 13, No to 18. They
    // are set before the form opens because the whole deletion runs during open, and the form has
    // already returned when the next line reads its answer.
    warnings_->answers = { WarningButton::Ok, WarningButton::Ok, WarningButton::No };
    UPDATEBANCO* form = open<UPDATEBANCO>(Request::Delete, bank(1));
    QCOMPARE(form->answer().response, Response::Cancelled);
    QCOMPARE(warnings_->ids(), (std::vector<int> { 32, 13, 18 }));
    QVERIFY(warned(13, "Cheque"));
    QCOMPARE(all<Banco>().size(), std::size_t { 1 });
}

void BankChequeWindowsTest::theBankPickListOpensByCodeAndSalirLeavesTheCallerAsItWas()
{
    // Codes and names run in opposite orders, so the first row tells which one sorts the list: ZZZ
    // BANCO has code 1 and would come last by name.
    addBank(2, "AAA BANCO");
    addBank(1, "ZZZ BANCO");
    QStringList first;
    QString tab;
    QString close;
    // The call below is modal and does not return until the window closes, so the steps are handed
    // over beforehand. They copy what they see into the locals above, to be compared once the
    // window is gone.
    driveModalCalls([&](Procedure& procedure) {
        auto& browse = static_cast<BROWSEBANCO&>(procedure);
        first = row(browse, 0);
        tab = browse.control<QTabWidget>(BROWSEBANCO::Sheet)->tabText(0);
        close = browse.control<QPushButton>(BROWSEBANCO::Close)->text();
        // Select is visible because the list was called to pick a bank. The concept list below is
        // opened for browsing and hides it.
        QVERIFY(!browse.control<QPushButton>(BROWSEBANCO::Select)->isHidden());
        browse.press(BROWSEBANCO::Close);
    });
    const CallAnswer answer = callProcedure("BROWSEBANCO", { Request::Select, bank(2) }, frame_.get());
    QCOMPARE(answer.response, Response::Cancelled);
    QCOMPARE(first.at(1), QString("ZZZ BANCO"));
    QCOMPARE(tab, QString("Codigo"));
    QCOMPARE(close, QString("Salir"));
}

void BankChequeWindowsTest::theConceptListOpensByName()
{
    // Again code and name disagree: ALQUILER has code 2, so finding it first proves the order is
    // by name.
    for (const auto& [code, name] : { std::pair { 1, "PLANILLA" }, std::pair { 2, "ALQUILER" } })
        addRecord<Concepto>([&](Concepto& c) {
            c.CODCON = code;
            c.NOMBRE = name;
        });
    BROWSECONCEPTO* browse = startBrowse<BROWSECONCEPTO>();
    QVERIFY(browse);
    QCOMPARE(browse->windowTitle(), QString("CONSULTA DE CONCEPTOS DEL CHEQUE"));
    QCOMPARE(browse->control<QTabWidget>(BROWSECONCEPTO::Sheet)->tabText(0), QString("Nombre"));
    QCOMPARE(column(*browse, 1), (QStringList { "ALQUILER", "PLANILLA" }));
    QVERIFY(browse->control<QPushButton>(BROWSECONCEPTO::Select)->isHidden());
    // The close button reads Cerrar here and Salir when the list is called to pick a record.
    QCOMPARE(browse->control<QPushButton>(BROWSECONCEPTO::Close)->text(), QString("Cerrar"));
    browse->press(BROWSECONCEPTO::Close);
}

// ---------------------------------------------------------------------------------------------------
// Cheques

void BankChequeWindowsTest::aNewChequeStartsTodayOnBankOneEvenFromAnotherBanksTab()
{
    addBank(1, "BANCO DE CREDITO");
    addBank(4, "BANCO CONTINENTAL");
    addCheque(4, "MN", 300);
    // Starts with another value, so that finding PROVEEDOR afterwards proves the list set it.
    Gd_Tipo_Contacto = "CLIENTE";
    BROWSECHEQUE* browse = startBrowse<BROWSECHEQUE>();
    QVERIFY(browse);
    QCOMPARE(Gd_Tipo_Contacto.str(), std::string("PROVEEDOR"));
    QTableView* table = browse->browseList(0).table();
    QCOMPARE(table->model()->rowCount(), 0); // no bank held yet

    // The answer is prepared before the press, because pressing the button makes the call at once.
    pickBank(4);
    browse->press(BROWSECHEQUE::PickBank);
    // The number is shown padded to six digits: 300 becomes 000300.
    QCOMPARE(column(*browse, 5), QStringList { "000300" });
    QCOMPARE(column(*browse, 2), QStringList { "BANCO CONTINENTAL" });

    Long shownBank = 0;
    QString shownDay;
    // The values are read before anything is typed, so they are the ones the form started with. OK
    // then closes the modal form and lets the press below return.
    driveModalCalls([&](Procedure& procedure) {
        auto& form = static_cast<UPDATECHEQUE&>(procedure);
        shownBank = form.control<QLineEdit>(UPDATECHEQUE::Bank)->text().toInt();
        shownDay = form.control<QLineEdit>(UPDATECHEQUE::DeferredDay)->text().trimmed();
        type(&form, UPDATECHEQUE::Number, "301");
        form.press(form.okButton());
    });
    browse->press(BROWSECHEQUE::Insert);
    // The list was holding bank 4, yet the form starts on bank 1.
    QCOMPARE(shownBank, 1);
    QCOMPARE(shownDay, QString::fromStdString(NOMBREDIA(today()).str()));
    const std::vector<Cheque> cheques = all<Cheque>("KeyBanco_Moneda_Cheque");
    QCOMPARE(cheques.size(), std::size_t { 2 });
    // The key sorts by bank first, so the new cheque of bank 1 comes before the seeded one of bank
    // 4.
    QCOMPARE(cheques.front().CODBAN, 1);
    QCOMPARE(cheques.front().CHEQUE, 301);
    QCOMPARE(cheques.front().EMITIDO, today());
    QCOMPARE(cheques.front().ESTADO.str(), std::string("EMITIDO"));
    QCOMPARE(column(*browse, 5), QStringList { "000300" }); // the tab still lists bank 4 only

    // The tab shown is marked; the one left behind is not.
    QTabWidget* tabs = browse->control<QTabWidget>(BROWSECHEQUE::Sheet);
    QCOMPARE(tabs->tabBar()->tabTextColor(0), QColor(255, 0, 0));
    tabs->setCurrentIndex(1);
    QCOMPARE(tabs->tabBar()->tabTextColor(1), QColor(255, 0, 0));
    QVERIFY(tabs->tabBar()->tabTextColor(0) != QColor(255, 0, 0));
    // The second tab is not limited to the bank held: it shows the cheques of banks 1 and 4.
    QCOMPARE(table->model()->rowCount(), 2);
    browse->press(BROWSECHEQUE::Close);
}

void BankChequeWindowsTest::aNumberIsUniqueWithinItsBankAndCurrencyOnly()
{
    addBank(1, "BANCO DE CREDITO");
    addCheque(1, "MN", 100);
    // 1/MN/100 is already on file. ME with the same number is free and is saved; MN repeats all
    // three parts of the key and is refused.
    for (const char* currency : { "ME", "MN" }) {
        // Emptied on each pass, so that a warning from an earlier one cannot satisfy the check.
        warnings_->shown.clear();
        UPDATECHEQUE* form = open<UPDATECHEQUE>(Request::Insert);
        QCOMPARE(form->hostWindow()->windowTitle(), QString("Agregrando un nuevo Cheque"));
        // The bank is not typed: a new cheque starts on bank 1, which is the one the seeded cheque
        // uses.
        type(form, UPDATECHEQUE::Currency, currency);
        type(form, UPDATECHEQUE::Number, "100");
        form->press(form->okButton());
        if (std::string(currency) == "ME") {
            QCOMPARE(form->answer().response, Response::Completed);
        } else {
            QVERIFY(!form->hasReturned());
            QVERIFY(warned(24, "Banco Cheque"));
            form->press(form->cancelButton());
        }
    }
    // The seeded cheque and the ME one. The refused form was cancelled and left nothing behind.
    QCOMPARE(all<Cheque>().size(), std::size_t { 2 });
}

// An annulled cheque changed by hand: the provider picked fills the empty detail, and a cashed date typed
// and left (and saved whatever state the drop list shows) makes the cheque cashed, with its weekday.
void BankChequeWindowsTest::theFormAppliesTheChequeRulesAsEntriesAreLeftAndAgainAtOk()
{
    addBank(1, "BANCO DE CREDITO");
    addRecord<Contacto>([](Contacto& c) {
        c.CONCOD = 25;
        c.CONTIPO = "PROVEEDOR";
        c.CONRAZ = "FERRETERIA LIMA SAC";
    });
    // The weekday of issue is left empty here. The saved record must still say LUNES, which shows
    // that OK works it out.
    addRecord<Cheque>([](Cheque& c) {
        c.CODBAN = 1;
        c.MONCOD = "MN";
        c.CHEQUE = 100;
        c.EMITIDO = toStdDate(2024, 3, 4);
        c.ESTADO = "ANULADO";
    });
    UPDATECHEQUE* form = open<UPDATECHEQUE>(Request::Change, all<Cheque>().front());
    QCOMPARE(form->hostWindow()->windowTitle(), QString("Cambiando un Cheque"));
    type(form, UPDATECHEQUE::Provider, "25");
    QCOMPARE(form->control<QLineEdit>(UPDATECHEQUE::Detail)->text().trimmed(), QString("FERRETERIA LIMA SAC"));
    // Day first: this is 8 March 2024, a Friday. Read month first it would be 3 August, a
    // Saturday, and the weekday check would fail.
    type(form, UPDATECHEQUE::Cashed, "08/03/2024");
    QCOMPARE(form->control<QLineEdit>(UPDATECHEQUE::CashedDay)->text().trimmed(), QString("VIERNES"));
    QCOMPARE(form->control<QComboBox>(UPDATECHEQUE::State)->currentText(), QString("COBRADO"));
    // Puts the old state back after the date rule has set COBRADO, so only the rules run again at
    // OK can give the saved state.
    form->control<QComboBox>(UPDATECHEQUE::State)->setCurrentText("ANULADO");
    form->press(form->okButton());
    QCOMPARE(form->answer().response, Response::Completed);
    const Cheque saved = all<Cheque>().front();
    QCOMPARE(saved.ESTADO.str(), std::string("COBRADO"));
    QCOMPARE(saved.COBRADO, toStdDate(2024, 3, 8));
    QCOMPARE(saved.DIAEMITIDO.str(), std::string("LUNES"));
    QCOMPARE(saved.CONCEPTO.str(), std::string("FERRETERIA LIMA SAC"));
}

void BankChequeWindowsTest::aButtonWithoutItsRightIsDisabled_data()
{
    QTest::addColumn<int>("mask");
    QTest::addColumn<bool>("insert");
    QTest::addColumn<bool>("change");
    QTest::addColumn<bool>("remove");
    // Bit 1 alone opens a list with its three edit buttons disabled. Bit 2 enables Insert, and
    // bits 4 and 8 together enable Change and Delete.
    QTest::newRow("access only") << 1 << false << false << false;
    QTest::newRow("add") << (1 | 2) << true << false << false;
    QTest::newRow("change and delete") << (1 | 4 | 8) << false << true << true;
}

void BankChequeWindowsTest::aButtonWithoutItsRightIsDisabled()
{
    QFETCH(int, mask);
    QFETCH(bool, insert);
    QFETCH(bool, change);
    QFETCH(bool, remove);
    // Each list gets a row, so that a disabled Change or Delete button is due to the missing right
    // and not to an empty list.
    addBank(1, "BANCO DE CREDITO");
    addCheque(1, "MN", 100);
    addRecord<Concepto>([](Concepto& c) {
        c.CODCON = 1;
        c.NOMBRE = "ALQUILER";
    });
    // Set before the windows open, replacing the full masks from init. All three lists get the
    // same mask, so one row of data checks them all.
    for (const char* right : { "BrowseBanco", "BrowseConcepto", "BrowseCheque" })
        rights_->masks[right] = mask;
    // The bank and concept lists share their buttons' names.
    const auto check
        = [&](BrowseProcedure* browse, int insertButton, int changeButton, int removeButton, int closeButton) {
              // A failed check returns from this lambda only, and the test goes on to the next
              // list.
              QVERIFY(browse);
              QCOMPARE(browse->control(insertButton)->isEnabled(), insert);
              QCOMPARE(browse->control(changeButton)->isEnabled(), change);
              QCOMPARE(browse->control(removeButton)->isEnabled(), remove);
              browse->press(closeButton);
          };
    using masters::NameCodeBrowse;
    check(startBrowse<BROWSEBANCO>(), NameCodeBrowse::Insert, NameCodeBrowse::Change, NameCodeBrowse::Delete,
        NameCodeBrowse::Close);
    check(startBrowse<BROWSECONCEPTO>(), NameCodeBrowse::Insert, NameCodeBrowse::Change, NameCodeBrowse::Delete,
        NameCodeBrowse::Close);
    // The cheque list opens on the tab of the bank it holds, none yet: its rows are on the number tab.
    BROWSECHEQUE* cheques = startBrowse<BROWSECHEQUE>();
    QVERIFY(cheques);
    cheques->control<QTabWidget>(BROWSECHEQUE::Sheet)->setCurrentIndex(1);
    check(cheques, BROWSECHEQUE::Insert, BROWSECHEQUE::Change, BROWSECHEQUE::Delete, BROWSECHEQUE::Close);
}

} // namespace vlm::test

// Supplies the program's entry point. The class has Q_OBJECT inside a source file, so the moc
// output included below must come after its definition.
VELMOR_QT_TEST_MAIN(tst_bank_cheque_windows, vlm::test::BankChequeWindowsTest)
#include "bank_cheque_windows_test.moc"
