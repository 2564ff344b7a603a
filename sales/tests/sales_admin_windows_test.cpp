// The salesman and sales-condition windows, driven as a user, the menu and a calling form drive them.

// Qt's headers come first: moc cannot read <compare> unless Qt has read it before.
// clang-format off
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QPushButton>
#include <QTableView>
#include <QTest>
// clang-format on

#include "dictionary/all_files.h"
#include "dictionary/engine/file.h"
#include "dictionary/records/tipovtas.h"
#include "dictionary/records/vendedor.h"
#include "dictionary/records/zona.h"
#include "dictionary/std_date.h"
#include "masters/procedures.h"
#include "sales/admin/windows/browse_tipovtas.h"
#include "sales/admin/windows/browse_vendedor.h"
#include "sales/admin/windows/update_tipovtas.h"
#include "sales/admin/windows/update_vendedor.h"
#include "sales/procedures.h"
#include "shell/support/form/form_history.h"
#include "shell/support/procedure_call.h"
#include "shell/support/procedure_registry.h"
#include "shell/support/tests/qt_test_program.h"
#include "shell/support/tests/support_test_kit.h"
#include "shell/support/tests/window_test_bench.h"

#include <memory>
#include <string>
#include <vector>

namespace vlm::test {

using namespace sales;

// The tests work the windows in three ways: as forms opened with a request, as browses started
// from the menu, and as pick lists called by name as a form calls them. What the windows stored is
// then read back with all<>(), and refusals are read from the warnings or the rights of the bench.
class SalesAdminWindowsTest : public QObject, public WindowTestBench {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void aNewSalesmanIsNumberedFromOneAsAManEnteredTodayAndCancellingRemovesIt();
    void aRepeatedNameOrDniIsRefusedWithItsLabelButBlankDnisMayRepeat();
    void theZoneIsLookedUpEvenWhenZeroAndAMissingOneIsNotSaved();
    void theSalesmanPickListAnswersTheChosenSalesmanWithItsZone();
    void fromTheMenuTheSalesmanListHidesSeleccionar();
    void withoutAccessTheSalesmanPickListAnswersCancelledUnseen();
    void aNewConditionIsNumberedFromOneWithoutReceivable();
    void twoConditionsCannotShareADescription();
    void theConditionPickListAnswersTheChosenConditionAndHidesSelectFromTheMenu();

private:
    static void addZone(Long code, const char* name);
    static void addSalesman(Long code, const char* name, const char* dni, Long zone);
    static void addCondition(Long code, const char* description);
};

// Runs once, before the first test. Windows are called by name through the registry, so both sets
// of procedures have to be in it before a test calls a pick list.
void SalesAdminWindowsTest::initTestCase()
{
    masters::registerProcedures(ProcedureRegistry::instance());
    sales::registerProcedures(ProcedureRegistry::instance());
}

void SalesAdminWindowsTest::init()
{
    openBench();
    // Sets the four lowest bits of each mask. The test without access later takes the lowest one
    // away from the salesman list.
    for (const char* name : { "BrowseVendedor", "BrowseTipoVtas", "BrowseZona" })
        rights_->masks[name] = 0x0F;
}

void SalesAdminWindowsTest::cleanup()
{
    closeBench();
}

// In this helper and the two below, a failed QVERIFY marks the test as failed but leaves only the
// helper, so the test goes on to its next line.
void SalesAdminWindowsTest::addZone(Long code, const char* name)
{
    File<Zona> zones;
    QVERIFY(zones.open());
    zones.rec.ZONCOD = code;
    zones.rec.ZONNOM = name;
    QVERIFY(zones.add());
}

// An empty dni stands for a salesman without one. The zone is stored as given, without a check
// that it exists.
void SalesAdminWindowsTest::addSalesman(Long code, const char* name, const char* dni, Long zone)
{
    File<Vendedor> salesmen;
    QVERIFY(salesmen.open());
    salesmen.rec.VENCOD = code;
    salesmen.rec.VENNOM = name;
    salesmen.rec.VENDNI = dni;
    salesmen.rec.VENSEX = "M";
    salesmen.rec.ZONCOD = zone;
    QVERIFY(salesmen.add());
}

void SalesAdminWindowsTest::addCondition(Long code, const char* description)
{
    File<TipoVtas> conditions;
    QVERIFY(conditions.open());
    conditions.rec.CODVTA = code;
    conditions.rec.DESVTA = description;
    conditions.rec.CTACTE = "NO";
    QVERIFY(conditions.add());
}

// ---------------------------------------------------------------------------------------------------
// Salesmen

void SalesAdminWindowsTest::aNewSalesmanIsNumberedFromOneAsAManEnteredTodayAndCancellingRemovesIt()
{
    // The salesman is saved with this zone, and the form shows its name as soon as the code is
    // typed.
    addZone(1, "SURCO");
    UPDATEVENDEDOR* first = open<UPDATEVENDEDOR>(Request::Insert);
    QVERIFY(first->hostWindow());
    QCOMPARE(first->hostWindow()->windowTitle(), QString("Agregando registro a Vendedores"));
    // With no salesman stored the first code is 1, shown with three digits.
    QCOMPARE(first->control<QLineEdit>(UPDATEVENDEDOR::Code)->text().trimmed(), QString("001"));
    QCOMPARE(first->control<QComboBox>(UPDATEVENDEDOR::Sex)->currentText(), QString("M"));
    // The placeholder other windows see already carries the primed entry date and sex.
    QCOMPARE(all<Vendedor>().size(), std::size_t { 1 });
    QCOMPARE(all<Vendedor>().front().FCHING, today());
    QCOMPARE(all<Vendedor>().front().VENSEX.str(), std::string("M"));
    type(first, UPDATEVENDEDOR::Name, "PEREZ, JUAN");
    type(first, UPDATEVENDEDOR::Zone, "1");
    QCOMPARE(first->control<QLineEdit>(UPDATEVENDEDOR::ZoneName)->text().trimmed(), QString("SURCO"));
    first->press(first->okButton());
    QCOMPARE(first->answer().response, Response::Completed);
    QCOMPARE(all<Vendedor>().front().VENNOM.str(), std::string("PEREZ, JUAN"));
    // Saving must keep the entry date that was set when the form opened.
    QCOMPARE(all<Vendedor>().front().FCHING, today());

    // The highest code + 1, also when a lower code is free.
    addSalesman(7, "QUISPE, ANA", "", 1);
    UPDATEVENDEDOR* second = open<UPDATEVENDEDOR>(Request::Insert);
    QCOMPARE(second->control<QLineEdit>(UPDATEVENDEDOR::Code)->text().trimmed(), QString("008"));
    // The saved salesman, number 7 and the placeholder of the open form make three. Cancelling
    // takes only the placeholder away, which leaves two.
    QCOMPARE(all<Vendedor>().size(), std::size_t { 3 });
    second->press(second->cancelButton());
    QCOMPARE(second->answer().response, Response::Cancelled);
    QCOMPARE(all<Vendedor>().size(), std::size_t { 2 });
}

void SalesAdminWindowsTest::aRepeatedNameOrDniIsRefusedWithItsLabelButBlankDnisMayRepeat()
{
    addZone(1, "SURCO");
    addSalesman(1, "PEREZ, JUAN", "12345678", 1);
    addSalesman(2, "ROJAS, LUIS", "", 1);
    struct Case {
        const char* name;
        const char* dni;
        const char* label;
    };
    // Each case repeats one field and changes the other, so the label in the warning shows which
    // of the two was refused. The name differs from the stored one only in its case and still
    // counts as repeated.
    for (const Case& c : { Case { "perez, juan", "87654321", "Nombre" }, Case { "TORRES, EVA", "12345678", "DNI" } }) {
        // The check below expects exactly one warning, so those of the case before have to go.
        warnings_->shown.clear();
        UPDATEVENDEDOR* form = open<UPDATEVENDEDOR>(Request::Insert);
        type(form, UPDATEVENDEDOR::Name, c.name);
        type(form, UPDATEVENDEDOR::Dni, c.dni);
        type(form, UPDATEVENDEDOR::Zone, "1");
        form->press(form->okButton());
        QVERIFY2(!form->hasReturned(), c.label);
        QCOMPARE(warnings_->ids(), std::vector<int> { 24 });
        QVERIFY2(warned(24, c.label), c.label);
        // Removes the placeholder, so the next case starts again from the two stored salesmen.
        form->press(form->cancelButton());
    }
    QCOMPARE(all<Vendedor>().size(), std::size_t { 2 });

    // Salesman 2 already has a blank DNI, so this is the second one. The name TORRES, EVA is free,
    // because the form that tried it above was cancelled.
    UPDATEVENDEDOR* blank = open<UPDATEVENDEDOR>(Request::Insert);
    type(blank, UPDATEVENDEDOR::Name, "TORRES, EVA");
    type(blank, UPDATEVENDEDOR::Zone, "1");
    blank->press(blank->okButton());
    QCOMPARE(blank->answer().response, Response::Completed);
    QCOMPARE(all<Vendedor>().size(), std::size_t { 3 });
}

void SalesAdminWindowsTest::theZoneIsLookedUpEvenWhenZeroAndAMissingOneIsNotSaved()
{
    addZone(4, "ATE");
    int picks = 0;
    // The lambda below holds this by reference, so the test changes what the next pick answers
    // just by assigning to it. While it is empty, the pick comes back as cancelled.
    std::optional<CallAnswer> pickAnswer;
    interceptCalls([&](std::string_view name, const CallRequest& request) -> std::optional<CallAnswer> {
        // Returning nullopt lets calls to other windows take their usual way. Only the zone list
        // is answered here.
        if (name != "BROWSEZONA")
            return std::nullopt;
        ++picks;
        if (request.request != Request::Select)
            return CallAnswer {};
        return pickAnswer.value_or(CallAnswer {});
    });
    UPDATEVENDEDOR* form = open<UPDATEVENDEDOR>(Request::Insert);
    type(form, UPDATEVENDEDOR::Name, "PEREZ, JUAN");
    // Set back so that the count below covers only what OK asks for.
    picks = 0; // leaving the zone entry may already have asked
    form->press(form->okButton()); // zone 0, and no zone 0: the pick list is asked, and cancelled
    QVERIFY(picks >= 1);
    QVERIFY(!form->hasReturned());
    QCOMPARE(QApplication::focusWidget(), form->control(UPDATEVENDEDOR::Zone));
    // A cancelled pick keeps the form open with the focus on the zone, but it is not reported as a
    // missing record.
    QVERIFY(!warned(11, "Zona"));

    // A pick that answers a zone nobody holds is refused as missing.
    Zona ghost;
    // Only zone 4 is stored, so the form must look up the answered code again instead of trusting
    // the pick.
    ghost.ZONCOD = 9;
    pickAnswer = CallAnswer { Response::Completed, ghost };
    form->press(form->okButton());
    QVERIFY(!form->hasReturned());
    QVERIFY(warned(11, "Distrito"));
    QVERIFY(warned(11, "Zona"));
    QCOMPARE(QApplication::focusWidget(), form->control(UPDATEVENDEDOR::Zone));
    // The name of a refused zone must not stay on the form beside a code that nobody holds.
    QVERIFY(form->control<QLineEdit>(UPDATEVENDEDOR::ZoneName)->text().trimmed().isEmpty());

    Zona chosen;
    chosen.ZONCOD = 4;
    chosen.ZONNOM = "ATE";
    pickAnswer = CallAnswer { Response::Completed, chosen };
    // The button asks the same pick list and fills in both the code and the name, so the OK that
    // follows has a stored zone to save.
    form->press(UPDATEVENDEDOR::ZoneButton);
    QCOMPARE(form->control<QLineEdit>(UPDATEVENDEDOR::Zone)->text().trimmed(), QString("004"));
    QCOMPARE(form->control<QLineEdit>(UPDATEVENDEDOR::ZoneName)->text().trimmed(), QString("ATE"));
    form->press(form->okButton());
    QCOMPARE(form->answer().response, Response::Completed);
    QCOMPARE(all<Vendedor>().front().ZONCOD, 4);
}

void SalesAdminWindowsTest::theSalesmanPickListAnswersTheChosenSalesmanWithItsZone()
{
    addZone(1, "SURCO");
    addZone(2, "ATE");
    // The codes and the names run in different orders. By name the list reads PEREZ (2), QUISPE
    // (3), ROJAS (1), so the code answered shows which row was really chosen.
    addSalesman(1, "ROJAS, LUIS", "", 1);
    addSalesman(2, "PEREZ, JUAN", "", 2);
    addSalesman(3, "QUISPE, ANA", "", 1);
    QStringList highlighted;
    bool selectShown = false;
    // The pick list is modal, so callProcedure() below returns only after the list has closed. The
    // driver therefore has to be set before the call, and it must end by pressing a button that
    // closes the list.
    driveModalCalls([&](Procedure& procedure) {
        auto& browse = static_cast<BROWSEVENDEDOR&>(procedure);
        QTableView* table = browse.browseList(0).table();
        QTest::keyClick(table, Qt::Key_Down);
        // Read before Seleccionar is clicked, while the list is still open, and compared after the
        // call has returned.
        highlighted = row(browse, table->currentIndex().row());
        selectShown = !browse.control<QPushButton>(BROWSEVENDEDOR::Select)->isHidden();
        QTest::mouseClick(browse.control<QPushButton>(BROWSEVENDEDOR::Select), Qt::LeftButton);
    });
    Vendedor handed;
    // The salesman handed over is ROJAS, last by name, yet the cursor starts at the first row and
    // does not look for him.
    handed.VENCOD = 1;
    CallAnswer answer = callProcedure("BROWSEVENDEDOR", { Request::Select, handed }, frame_.get());
    QVERIFY(selectShown);
    QVERIFY(answer.completed());
    // The list opens at the first name, so one row down is the second by name.
    QCOMPARE(highlighted.mid(0, 2), (QStringList { "003", "QUISPE, ANA" }));
    // The last column holds the name of the zone, found through the salesman's zone code: QUISPE
    // has zone 1, SURCO.
    QCOMPARE(highlighted.last(), QString("SURCO"));
    QCOMPARE(answer.recordAs<Vendedor>()->VENCOD, 3);

    // Takes the place of the driver above. Closing without a choice must answer Cancelled even
    // though a record was handed in.
    driveModalCalls([&](Procedure& procedure) { procedure.press(BROWSEVENDEDOR::Close); });
    answer = callProcedure("BROWSEVENDEDOR", { Request::Select, handed }, frame_.get());
    QCOMPARE(answer.response, Response::Cancelled);
}

void SalesAdminWindowsTest::fromTheMenuTheSalesmanListHidesSeleccionar()
{
    addZone(1, "SURCO");
    addSalesman(5, "PEREZ, JUAN", "12345678", 1);
    int changes = 0;
    // Answers each call itself, so no update form opens. Only the request to change a salesman is
    // counted.
    interceptCalls([&](std::string_view name, const CallRequest& request) -> std::optional<CallAnswer> {
        if (name == "UPDATEVENDEDOR" && request.request == Request::Change)
            ++changes;
        return CallAnswer {};
    });
    BROWSEVENDEDOR* browse = startBrowse<BROWSEVENDEDOR>();
    QVERIFY(browse);
    QCOMPARE(browse->windowTitle(), QString("Consulta Vendedores"));
    QVERIFY(browse->control<QPushButton>(BROWSEVENDEDOR::Select)->isHidden());
    // The two blanks are columns for which addSalesman() stores nothing.
    QCOMPARE(row(*browse, 0), (QStringList { "005", "PEREZ, JUAN", "M", "12345678", "", "", "SURCO" }));
    // Ctrl+Enter on the list asks for a change of the highlighted salesman, which must reach the
    // update form exactly once.
    QTest::keyClick(browse->browseList(0).table(), Qt::Key_Return, Qt::ControlModifier);
    QCOMPARE(changes, 1);
    browse->press(BROWSEVENDEDOR::Close);
    QVERIFY(browse->hasReturned());
}

void SalesAdminWindowsTest::withoutAccessTheSalesmanPickListAnswersCancelledUnseen()
{
    addSalesman(1, "PEREZ, JUAN", "", 0);
    // 2 + 4 + 8 is 14, the mask of init() without its lowest bit. The other rights stay, so the
    // refusal depends on that bit alone.
    rights_->masks["BrowseVendedor"] = 2 | 4 | 8;
    bool opened = false;
    // Runs only if a pick list appears, so the flag tells a refusal before opening from a list
    // that opened and was closed.
    driveModalCalls([&](Procedure&) { opened = true; });
    const CallAnswer answer = callProcedure("BROWSEVENDEDOR", { Request::Select, Vendedor {} }, frame_.get());
    QVERIFY(!opened);
    QCOMPARE(answer.response, Response::Cancelled);
    // The user is told once, and the caller gets the same answer as for a pick given up.
    QCOMPARE(rights_->refusals, 1);
}

// ---------------------------------------------------------------------------------------------------
// Sales conditions

void SalesAdminWindowsTest::aNewConditionIsNumberedFromOneWithoutReceivable()
{
    UPDATETIPOVTAS* first = open<UPDATETIPOVTAS>(Request::Insert);
    QVERIFY(first->hostWindow());
    QCOMPARE(first->hostWindow()->windowTitle(), QString("Agregando registro a Tipos de Venta"));
    // Conditions are numbered like salesmen but shown with two digits.
    QCOMPARE(first->control<QLineEdit>(UPDATETIPOVTAS::Code)->text().trimmed(), QString("01"));
    QCOMPARE(first->control<QComboBox>(UPDATETIPOVTAS::Account)->currentText(), QString("NO"));
    // The record is already in the file while the form is open, with its account set to NO before
    // anything is typed.
    QCOMPARE(all<TipoVtas>().size(), std::size_t { 1 });
    QCOMPARE(all<TipoVtas>().front().CTACTE.str(), std::string("NO"));
    type(first, UPDATETIPOVTAS::Description, "CONTADO");
    first->press(first->okButton());
    QCOMPARE(first->answer().response, Response::Completed);

    UPDATETIPOVTAS* second = open<UPDATETIPOVTAS>(Request::Insert);
    QCOMPARE(second->control<QLineEdit>(UPDATETIPOVTAS::Code)->text().trimmed(), QString("02"));
    type(second, UPDATETIPOVTAS::Description, "CREDITO 30 DIAS");
    type(second, UPDATETIPOVTAS::Days, "30");
    second->control<QComboBox>(UPDATETIPOVTAS::Account)->setCurrentText("SI");
    second->press(second->okButton());
    QCOMPARE(second->answer().response, Response::Completed);
    // The second condition has the higher code and comes last, so back() is the one just saved.
    QCOMPARE(all<TipoVtas>().back().MAXDIA, 30);
    QCOMPARE(all<TipoVtas>().back().CTACTE.str(), std::string("SI"));

    // Cancelling removes the third placeholder and leaves the two saved conditions.
    UPDATETIPOVTAS* third = open<UPDATETIPOVTAS>(Request::Insert);
    third->press(third->cancelButton());
    QCOMPARE(all<TipoVtas>().size(), std::size_t { 2 });
}

void SalesAdminWindowsTest::twoConditionsCannotShareADescription()
{
    addCondition(1, "CONTADO");
    UPDATETIPOVTAS* form = open<UPDATETIPOVTAS>(Request::Insert);
    // Differs from the stored CONTADO only in case, which is enough to be refused.
    type(form, UPDATETIPOVTAS::Description, "Contado");
    form->press(form->okButton());
    QVERIFY(!form->hasReturned());
    QCOMPARE(warnings_->ids(), std::vector<int> { 24 });
    QVERIFY(warned(24, "Descripcion"));
    // The same form goes on after the refusal: with another description it saves, without being
    // opened again.
    type(form, UPDATETIPOVTAS::Description, "CREDITO");
    form->press(form->okButton());
    QCOMPARE(form->answer().response, Response::Completed);
    QCOMPARE(all<TipoVtas>().size(), std::size_t { 2 });
}

void SalesAdminWindowsTest::theConditionPickListAnswersTheChosenConditionAndHidesSelectFromTheMenu()
{
    // The codes run against the order of the descriptions, so CONTADO, code 2, comes first in the
    // list.
    addCondition(1, "CREDITO");
    addCondition(2, "CONTADO");
    QStringList highlighted;
    driveModalCalls([&](Procedure& procedure) {
        auto& browse = static_cast<BROWSETIPOVTAS&>(procedure);
        QVERIFY(!browse.control<QPushButton>(BROWSETIPOVTAS::Select)->isHidden());
        QTableView* table = browse.browseList(0).table();
        // No key is pressed before this, so the row read is the one the list opens on.
        highlighted = row(browse, table->currentIndex().row());
        browse.press(BROWSETIPOVTAS::Select);
    });
    TipoVtas handed;
    // CREDITO is handed in, but the list opens on CONTADO, and that is the one answered.
    handed.CODVTA = 1;
    const CallAnswer answer = callProcedure("BROWSETIPOVTAS", { Request::Select, handed }, frame_.get());
    QVERIFY(answer.completed());
    QCOMPARE(highlighted.mid(0, 2), (QStringList { "02", "CONTADO" }));
    QCOMPARE(answer.recordAs<TipoVtas>()->CODVTA, 2);
    QCOMPARE(answer.recordAs<TipoVtas>()->DESVTA.str(), std::string("CONTADO"));

    // Started from the menu there is no caller to receive a choice, so the button that the pick
    // list showed is hidden.
    BROWSETIPOVTAS* browse = startBrowse<BROWSETIPOVTAS>();
    QVERIFY(browse);
    QCOMPARE(browse->windowTitle(), QString("Consulta Tipos de Venta"));
    QVERIFY(browse->control<QPushButton>(BROWSETIPOVTAS::Select)->isHidden());
    browse->press(BROWSETIPOVTAS::Close);
}

} // namespace vlm::test

// As the test class is declared in a .cpp, moc's output has to be included below for its slots to
// be found and run.
VELMOR_QT_TEST_MAIN(tst_sales_admin_windows, vlm::test::SalesAdminWindowsTest)
#include "sales_admin_windows_test.moc"
