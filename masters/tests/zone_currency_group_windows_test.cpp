// The zone, currency and economic-group windows, driven as a user and a calling form drive them.

// Qt's headers come first: moc cannot read <compare> unless Qt has read it before.
// clang-format off
#include <QApplication>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
// clang-format on

#include "dictionary/all_files.h"
#include "dictionary/engine/file.h"
#include "dictionary/globals.h"
#include "dictionary/records/cabmov.h"
#include "dictionary/records/cctacte.h"
#include "dictionary/records/cheque.h"
#include "dictionary/records/contacto.h"
#include "dictionary/records/grupclie.h"
#include "dictionary/records/grupecon.h"
#include "dictionary/records/moneda.h"
#include "dictionary/records/vendedor.h"
#include "dictionary/records/zona.h"
#include "masters/procedures.h"
#include "masters/windows/browse_grupecon.h"
#include "masters/windows/browse_moneda.h"
#include "masters/windows/browse_zona.h"
#include "masters/windows/select_contacto.h"
#include "masters/windows/update_grupclie.h"
#include "masters/windows/update_grupecon.h"
#include "masters/windows/update_moneda.h"
#include "masters/windows/update_zona.h"
#include "shell/support/form/form_history.h"
#include "shell/support/procedure_call.h"
#include "shell/support/procedure_registry.h"
#include "shell/support/tests/qt_test_program.h"
#include "shell/support/tests/support_test_kit.h"
#include "shell/support/tests/window_test_bench.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace vlm::test {

using namespace masters;

// Tests seed files directly through the add helpers, drive a window, then read the files back with
// all<>(). Modal windows are driven by a callback set before the call that opens them, and
// warnings are answered from a list prepared in advance. Files, rights and warnings belong to the
// bench, which init opens and cleanup closes around each test.
class ZoneCurrencyGroupWindowsTest : public QObject, public WindowTestBench {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void theZoneListShowsZonesByNameAndTheCodeTabByCode();
    void theZonePickListAnswersTheHighlightedZoneOrNothingWithoutAccess();
    void aNewZoneIsNumberedAndStoredAtOnceAndCancellingRemovesIt();
    void aZoneNameRepeatedInOtherLetterCaseIsRefusedAsNombre();
    void aZoneGivenToAContactCannotBeDeletedAndContactoIsNamedFirst();
    void currencyCodesAndNamesAreUniqueWithoutRegardToCase();
    void aChangedCurrencyCodeFollowsIntoItsMovementsAndCheques();
    void aCurrencyInUseByAMovementCannotBeDeleted();
    void withoutTheOkRightTheCurrencyFormCannotBeSaved();
    void theGroupListHidesTheButtonsTheUserHasNoRightTo();
    void aNewGroupTakesItsClientsAndTheMemberFormOffersClientsOnly();
    void aClientIsInAGroupOnlyOnce();
    void cancellingANewGroupRemovesItAndTheClientsAddedToIt();
    void aGroupWithClientsCannotBeDeleted();
    void theMemberListActsOnItsKeysAndShowsTheMemberJustWritten_data();
    void theMemberListActsOnItsKeysAndShowsTheMemberJustWritten();

private:
    static void addZone(Long code, const char* name);
    static void addContact(Long code, const char* kind, const char* name, Long zone = 0);
    static void addCurrency(const char* code, const char* name);
    static void addGroup(Long code, const char* name);
    static void addMember(Long group, Long client);
};

void ZoneCurrencyGroupWindowsTest::initTestCase()
{
    // The registry is one shared instance, so it is filled once for the whole program and not in
    // init.
    registerProcedures(ProcedureRegistry::instance());
}

void ZoneCurrencyGroupWindowsTest::init()
{
    openBench();
    // 0x7F sets the seven lowest bits. A test that needs a missing right overwrites its window's
    // entry before opening that window.
    for (const char* name : { "BrowseZona", "UpdateZona", "BrowseMoneda", "UpdateMoneda", "BrowseGrupEcon",
             "SelectContacto", "UpdateContacto" })
        rights_->masks[name] = 0x7F;
    // The contact kind is global and not part of the bench. The member form leaves it at CLIENTE,
    // so it is blanked before and after each test.
    Gd_Tipo_Contacto = "";
}

void ZoneCurrencyGroupWindowsTest::cleanup()
{
    closeBench();
    Gd_Tipo_Contacto = "";
}

// Like the other add helpers, it opens its own file for a single row. A failed check returns from
// the helper only; the calling test goes on.
void ZoneCurrencyGroupWindowsTest::addZone(Long code, const char* name)
{
    File<Zona> zones;
    QVERIFY(zones.open());
    zones.rec.ZONCOD = code;
    zones.rec.ZONNOM = name;
    QVERIFY(zones.add());
}

// The zone is 0 unless given; only the zone deletion test passes one.
void ZoneCurrencyGroupWindowsTest::addContact(Long code, const char* kind, const char* name, Long zone)
{
    File<Contacto> contacts;
    QVERIFY(contacts.open());
    contacts.rec.CONCOD = code;
    contacts.rec.CONTIPO = kind;
    contacts.rec.CONRAZ = name;
    contacts.rec.ZONCOD = zone;
    QVERIFY(contacts.add());
}

// Writes past the form's checks, which is how a test can store currency ME with the blank name
// that the form refuses.
void ZoneCurrencyGroupWindowsTest::addCurrency(const char* code, const char* name)
{
    File<Moneda> currencies;
    QVERIFY(currencies.open());
    currencies.rec.MONCOD = code;
    currencies.rec.MONNOM = name;
    QVERIFY(currencies.add());
}

void ZoneCurrencyGroupWindowsTest::addGroup(Long code, const char* name)
{
    File<GrupEcon> groups;
    QVERIFY(groups.open());
    groups.rec.GRUCOD = code;
    groups.rec.GRUNOM = name;
    QVERIFY(groups.add());
}

// Also called from inside an intercepted call, where it does the write the member form would have
// done.
void ZoneCurrencyGroupWindowsTest::addMember(Long group, Long client)
{
    File<GrupClie> rows;
    QVERIFY(rows.open());
    rows.rec.GRUCOD = group;
    rows.rec.CONCOD = client;
    QVERIFY(rows.add());
}

// ---------------------------------------------------------------------------------------------------
// Zones

void ZoneCurrencyGroupWindowsTest::theZoneListShowsZonesByNameAndTheCodeTabByCode()
{
    // Entered in neither order, so insertion order cannot pass for a sort. By name the codes run
    // 15, 2, 7; by code 2, 7, 15. Codes are shown padded to three digits.
    addZone(7, "SURCO");
    addZone(2, "MIRAFLORES");
    addZone(15, "ATE");
    BROWSEZONA* browse = startBrowse<BROWSEZONA>();
    QVERIFY(browse);
    QCOMPARE(browse->windowTitle(), QString("ZONAS"));
    QCOMPARE(row(*browse, 0), (QStringList { "015", "ATE" }));
    QCOMPARE(row(*browse, 2), (QStringList { "007", "SURCO" }));
    // Started as a plain browse there is nobody to hand a zone to; the button appears when the
    // list is called with Request::Select, as the next test shows.
    QVERIFY(browse->control<QPushButton>(BROWSEZONA::Select)->isHidden());
    // Changing the tab is enough to reorder the same list by code.
    browse->control<QTabWidget>(BROWSEZONA::Sheet)->setCurrentIndex(1);
    QCOMPARE(row(*browse, 0).at(0), QString("002"));
    QCOMPARE(row(*browse, 2).at(0), QString("015"));
    browse->press(BROWSEZONA::Close);
    QVERIFY(browse->hasReturned());
}

void ZoneCurrencyGroupWindowsTest::theZonePickListAnswersTheHighlightedZoneOrNothingWithoutAccess()
{
    addZone(1, "BRENA");
    addZone(2, "ANCON");
    QStringList highlighted;
    // Set before the call, because callProcedure does not return until the list closes; the
    // callback runs in between. The cast is unchecked and relies on the zone list being the only
    // window this call opens.
    driveModalCalls([&](Procedure& procedure) {
        auto& browse = static_cast<BROWSEZONA&>(procedure);
        QTableView* table = browse.browseList(0).table();
        // By name the rows are ANCON (2) and BRENA (1). One step down from the first reaches
        // BRENA, so the answer, code 1, differs from the code 2 handed in.
        QTest::keyClick(table, Qt::Key_Down);
        highlighted = row(browse, table->currentIndex().row());
        QVERIFY(!browse.control<QPushButton>(BROWSEZONA::Select)->isHidden());
        QTest::mouseClick(browse.control<QPushButton>(BROWSEZONA::Select), Qt::LeftButton);
    });
    Zona handed;
    handed.ZONCOD = 2; // the list does not search for the caller's code: it opens at the first name
    CallAnswer answer = callProcedure("BROWSEZONA", { Request::Select, handed }, frame_.get());
    QVERIFY(answer.completed());
    QCOMPARE(highlighted, (QStringList { "001", "BRENA" }));
    QCOMPARE(answer.recordAs<Zona>()->ZONCOD, 1);

    // The mask lacks only bit 1 of the lowest four. That is enough to keep the list from opening
    // at all: the callback never runs, the caller gets Cancelled and one refusal is counted.
    rights_->masks["BrowseZona"] = 2 | 4 | 8;
    bool opened = false;
    driveModalCalls([&](Procedure&) { opened = true; });
    answer = callProcedure("BROWSEZONA", { Request::Select, handed }, frame_.get());
    QVERIFY(!opened);
    QCOMPARE(answer.response, Response::Cancelled);
    QCOMPARE(rights_->refusals, 1);
}

void ZoneCurrencyGroupWindowsTest::aNewZoneIsNumberedAndStoredAtOnceAndCancellingRemovesIt()
{
    // Opening for Insert already stores a row with the next free code. OK completes that same row,
    // and Cancel has to delete it again.
    UPDATEZONA* first = open<UPDATEZONA>(Request::Insert);
    QCOMPARE(first->hostWindow()->windowTitle(), QString("Agregando registro a Zonas"));
    QCOMPARE(first->control<QLineEdit>(UPDATEZONA::Code)->text().trimmed(), QString("001"));
    QCOMPARE(all<Zona>().size(), std::size_t { 1 }); // the placeholder is already listed
    type(first, UPDATEZONA::Name, "LINCE");
    first->press(first->okButton());
    QCOMPARE(first->answer().response, Response::Completed);

    UPDATEZONA* second = open<UPDATEZONA>(Request::Insert);
    // The next code is the highest stored plus one: zone 1 exists, so the second form takes 2.
    QCOMPARE(all<Zona>().back().ZONCOD, 2);
    second->press(second->cancelButton());
    QCOMPARE(second->answer().response, Response::Cancelled);
    QCOMPARE(all<Zona>().size(), std::size_t { 1 });

    // The highest code, once deleted, is given again.
    addZone(5, "RIMAC");
    // Deleting asks one question, answered here in advance, because the form does its work while
    // it is being opened.
    warnings_->answers = { WarningButton::Ok };
    File<Zona> zones;
    QVERIFY(zones.open());
    zones.rec.ZONCOD = 5;
    QVERIFY(zones.get("Zona01"));
    UPDATEZONA* removal = open<UPDATEZONA>(Request::Delete, zones.rec);
    QCOMPARE(removal->answer().response, Response::Completed);
    UPDATEZONA* third = open<UPDATEZONA>(Request::Insert);
    // Zone 5 was the highest when it was deleted. The highest left is 1, so the new code is 2 and
    // not 6.
    QCOMPARE(all<Zona>().back().ZONCOD, 2);
    third->press(third->cancelButton());
}

// The stored and typed names differ only in letter case and still count as a repeat. The refusal
// keeps the form open, so the same form can be corrected and saved.
void ZoneCurrencyGroupWindowsTest::aZoneNameRepeatedInOtherLetterCaseIsRefusedAsNombre()
{
    addZone(1, "SAN ISIDRO");
    UPDATEZONA* form = open<UPDATEZONA>(Request::Insert);
    type(form, UPDATEZONA::Name, "san isidro");
    form->press(form->okButton());
    QVERIFY(!form->hasReturned());
    QCOMPARE(warnings_->ids(), std::vector<int> { 24 });
    QVERIFY(warned(24, "Nombre"));
    // The focus goes to the code, the first field, although the name is what was refused.
    QCOMPARE(QApplication::focusWidget(), form->control(UPDATEZONA::Code));
    type(form, UPDATEZONA::Name, "SAN BORJA");
    form->press(form->okButton());
    QCOMPARE(form->answer().response, Response::Completed);
    // SAN ISIDRO and SAN BORJA: the refused attempt left no extra row behind.
    QCOMPARE(all<Zona>().size(), std::size_t { 2 });
}

void ZoneCurrencyGroupWindowsTest::aZoneGivenToAContactCannotBeDeletedAndContactoIsNamedFirst()
{
    addZone(1, "CALLAO");
    addZone(2, "COMAS");
    addContact(10, "CLIENTE", "BODEGA CALLAO", 1);
    // This salesman is in zone 1 too, so two files hold the deletion back. The single 13 checked
    // below shows that the form stops at the first one it finds.
    File<Vendedor> salesmen;
    QVERIFY(salesmen.open());
    salesmen.rec.VENCOD = 3;
    salesmen.rec.VENNOM = "JUAN PEREZ";
    salesmen.rec.ZONCOD = 1;
    QVERIFY(salesmen.add());

    // The answers are used in the order the warnings appear: Ok to 32, Ok to 13, and No to 18,
    // after which the form gives up with Cancelled.
    warnings_->answers = { WarningButton::Ok, WarningButton::Ok, WarningButton::No };
    File<Zona> zones;
    QVERIFY(zones.open());
    zones.rec.ZONCOD = 1;
    QVERIFY(zones.get("Zona01"));
    UPDATEZONA* form = open<UPDATEZONA>(Request::Delete, zones.rec);
    // A deletion runs without a window of its own; the answer is ready as soon as open returns.
    QVERIFY(!form->hostWindow());
    QCOMPARE(form->answer().response, Response::Cancelled);
    QCOMPARE(warnings_->ids(), (std::vector<int> { 32, 13, 18 }));
    QVERIFY(warned(13, "Contacto"));
    QCOMPARE(all<Zona>().size(), std::size_t { 2 });

    // A code change is carried into the contacts and salesmen of the old code.
    QVERIFY(zones.get("Zona01"));
    UPDATEZONA* change = open<UPDATEZONA>(Request::Change, zones.rec);
    QCOMPARE(change->hostWindow()->windowTitle(), QString("Cambiando registro a Zonas"));
    type(change, UPDATEZONA::Code, "9");
    change->press(change->okButton());
    QCOMPARE(change->answer().response, Response::Completed);
    // Contact 10 and salesman 3 both move from zone 1 to 9. The links that block a deletion are
    // carried along by a change.
    QCOMPARE(all<Contacto>().front().ZONCOD, 9);
    QCOMPARE(all<Vendedor>().front().ZONCOD, 9);
}

// ---------------------------------------------------------------------------------------------------
// Currencies

void ZoneCurrencyGroupWindowsTest::currencyCodesAndNamesAreUniqueWithoutRegardToCase()
{
    // ME has a blank name on purpose, so that a second blank name would also be a repeat.
    addCurrency("MN", "NUEVOS SOLES");
    addCurrency("ME", "");
    struct Case {
        const char* code;
        const char* name;
        const char* label;
    };
    // A blank name is refused as blank before it could repeat another blank name.
    for (const Case& c :
        { Case { "mn", "SOLES", "Codigo" }, Case { "EU", "", "" }, Case { "EU", "nuevos soles", "Nombre" } }) {
        // Each case judges its own warnings only.
        warnings_->shown.clear();
        UPDATEMONEDA* form = open<UPDATEMONEDA>(Request::Insert);
        QCOMPARE(form->hostWindow()->windowTitle(), QString("Agregando registro a Monedas"));
        type(form, UPDATEMONEDA::Code, c.code);
        type(form, UPDATEMONEDA::Name, c.name);
        form->press(form->okButton());
        QVERIFY2(!form->hasReturned(), c.code);
        // An empty label marks the blank-name case, which expects a message about the blank field
        // rather than warning 24.
        if (*c.label) {
            QVERIFY2(warned(24, c.label), c.label);
            // As in the zone form, a repeat in either field sends the focus back to the code.
            QCOMPARE(QApplication::focusWidget(), form->control(UPDATEMONEDA::Code));
        } else {
            QVERIFY(!warnings_->shown.empty());
            QVERIFY(warnings_->shown[0].text.find("no puede quedar en blanco") != std::string::npos);
        }
        form->press(form->cancelButton());
    }
    // Only the two seeded rows remain: none of the three refused and cancelled forms left anything
    // stored.
    QCOMPARE(all<Moneda>().size(), std::size_t { 2 });
}

void ZoneCurrencyGroupWindowsTest::aChangedCurrencyCodeFollowsIntoItsMovementsAndCheques()
{
    // One movement and one cheque both use MN. With a single row in each file, front() below is
    // certain to be the row that should have changed.
    addCurrency("MN", "NUEVOS SOLES");
    File<CabMov> cab;
    QVERIFY(cab.open());
    cab.rec.NROMOV = 1;
    cab.rec.MONCOD = "MN";
    QVERIFY(cab.add());
    File<Cheque> cheques;
    QVERIFY(cheques.open());
    cheques.rec.CODBAN = 1;
    cheques.rec.MONCOD = "MN";
    cheques.rec.CHEQUE = 100;
    QVERIFY(cheques.add());

    File<Moneda> currencies;
    QVERIFY(currencies.open());
    currencies.rec.MONCOD = "MN";
    // Reads the whole stored row by its code, so the form starts from the real name as well as
    // from MN.
    QVERIFY(currencies.get("Moneda01"));
    UPDATEMONEDA* form = open<UPDATEMONEDA>(Request::Change, currencies.rec);
    type(form, UPDATEMONEDA::Code, "PE");
    form->press(form->okButton());
    QCOMPARE(form->answer().response, Response::Completed);
    QCOMPARE(all<CabMov>().front().MONCOD.str(), std::string("PE"));
    // A cheque left with a code that no longer exists would be lost to its currency (D9).
    QCOMPARE(all<Cheque>().front().MONCOD.str(), std::string("PE"));
}

void ZoneCurrencyGroupWindowsTest::aCurrencyInUseByAMovementCannotBeDeleted()
{
    addCurrency("MN", "NUEVOS SOLES");
    addCurrency("ME", "DOLARES");
    File<CabMov> cab;
    QVERIFY(cab.open());
    cab.rec.NROMOV = 1;
    cab.rec.MONCOD = "MN";
    QVERIFY(cab.add());
    File<CCtaCte> accounts; // account headers carry a currency without depending on it
    QVERIFY(accounts.open());
    accounts.rec.NROMOV = 1;
    accounts.rec.MONCOD = "ME";
    QVERIFY(accounts.add());

    File<Moneda> currencies;
    QVERIFY(currencies.open());
    currencies.rec.MONCOD = "MN";
    QVERIFY(currencies.get("Moneda01"));
    // The same three warnings as for a zone in use: the last answer, No, ends the attempt.
    warnings_->answers = { WarningButton::Ok, WarningButton::Ok, WarningButton::No };
    UPDATEMONEDA* refused = open<UPDATEMONEDA>(Request::Delete, currencies.rec);
    QCOMPARE(refused->answer().response, Response::Cancelled);
    QCOMPARE(warnings_->ids(), (std::vector<int> { 32, 13, 18 }));
    QVERIFY(warned(13, "CabMov"));

    // ME appears only in an account header, which is not among the files that hold a currency
    // back, so one confirmation is enough to delete it.
    currencies.rec.MONCOD = "ME";
    QVERIFY(currencies.get("Moneda01"));
    // Replaces the list made for the refused deletion; this one asks a single question.
    warnings_->answers = { WarningButton::Ok };
    UPDATEMONEDA* removal = open<UPDATEMONEDA>(Request::Delete, currencies.rec);
    QCOMPARE(removal->answer().response, Response::Completed);
    QCOMPARE(all<Moneda>().size(), std::size_t { 1 });
}

void ZoneCurrencyGroupWindowsTest::withoutTheOkRightTheCurrencyFormCannotBeSaved()
{
    // The mask lacks bit 2. The form still opens and can be typed into, but its OK button is
    // disabled.
    rights_->masks["UpdateMoneda"] = 1 | 4 | 8;
    UPDATEMONEDA* form = open<UPDATEMONEDA>(Request::Insert);
    QVERIFY(form->hostWindow());
    type(form, UPDATEMONEDA::Code, "MN");
    QVERIFY(!form->control(form->okButton())->isEnabled());
    // press answers false for the disabled button, so a direct call does not get round the missing
    // right either.
    QVERIFY(!form->press(form->okButton()));
    // Checked while the form is still open: unlike a new zone, a new currency is not stored on
    // opening.
    QVERIFY(all<Moneda>().empty());
    form->press(form->cancelButton());
    QCOMPARE(form->answer().response, Response::Cancelled);
}

// ---------------------------------------------------------------------------------------------------
// Economic groups

void ZoneCurrencyGroupWindowsTest::theGroupListHidesTheButtonsTheUserHasNoRightTo()
{
    addGroup(1, "CORPORACION ANDINA");
    int calls = 0;
    // Calls are answered here instead of opening the form, so the count tells which keys got
    // through.
    interceptCalls([&](std::string_view name, const CallRequest&) -> std::optional<CallAnswer> {
        if (name == "UPDATEGRUPECON")
            ++calls;
        return CallAnswer {};
    });
    // Set before the browse starts. Bit 2 is missing, which hides Insert and leaves Change in
    // view.
    rights_->masks["BrowseGrupEcon"] = 1 | 4 | 8;
    BROWSEGRUPECON* browse = startBrowse<BROWSEGRUPECON>();
    QVERIFY(browse);
    QCOMPARE(browse->windowTitle(), QString("GRUPOS ECONOMICOS"));
    QVERIFY(browse->control(BROWSEGRUPECON::Insert)->isHidden());
    QVERIFY(!browse->control(BROWSEGRUPECON::Change)->isHidden());
    // The key has to obey the same right as the hidden button, or the mask could be sidestepped
    // from the keyboard.
    QTest::keyClick(browse->browseList(0).table(), Qt::Key_Insert);
    QCOMPARE(calls, 0);
    // A key the user does have a right to gets through, which shows that the 0 above was a refusal
    // and not a key that failed to reach the list.
    QTest::keyClick(browse->browseList(0).table(), Qt::Key_Return, Qt::ControlModifier);
    QCOMPARE(calls, 1);
    browse->press(BROWSEGRUPECON::Close);
}

void ZoneCurrencyGroupWindowsTest::aNewGroupTakesItsClientsAndTheMemberFormOffersClientsOnly()
{
    addContact(10, "CLIENTE", "ABARROTES DEL NORTE SAC");
    // A supplier, there to be left out: with both contacts listed the row count would be 2.
    addContact(20, "PROVEEDOR", "MOLINOS DEL SUR");
    UPDATEGRUPECON* form = open<UPDATEGRUPECON>(Request::Insert);
    QCOMPARE(form->hostWindow()->windowTitle(), QString("Agregando un Grupo Economico"));
    QCOMPARE(form->control<QLineEdit>(UPDATEGRUPECON::Code)->text().trimmed(), QString("0001"));
    type(form, UPDATEGRUPECON::Name, "CORPORACION ANDINA");

    QString shownGroup;
    std::string listedKind;
    // A count no list can have, so a pick list that never opens fails the check.
    int listedRows = -1;
    // Called twice, the second time from within the first. Pressing ClientButton opens the pick
    // list, which this same callback drives, and only when that closes does the member form go on
    // to its OK. The casts tell which of the two windows has opened.
    driveModalCalls([&](Procedure& procedure) {
        if (auto* member = dynamic_cast<UPDATEGRUPCLIE*>(&procedure)) {
            shownGroup = member->control<QLineEdit>(UPDATEGRUPCLIE::Group)->text().trimmed();
            member->press(UPDATEGRUPCLIE::ClientButton);
            member->press(member->okButton());
        } else if (auto* pick = dynamic_cast<SELECTCONTACTO*>(&procedure)) {
            listedKind = pick->kind();
            listedRows = pick->browseList(0).table()->model()->rowCount();
            pick->press(SELECTCONTACTO::Select);
        }
    });
    form->press(UPDATEGRUPECON::AddMember);
    // The member form already knows the new group's number, although the group itself has not been
    // confirmed with OK.
    QCOMPARE(shownGroup, QString("0001"));
    QCOMPARE(listedKind, std::string("CLIENTE"));
    QCOMPARE(listedRows, 1);
    QCOMPARE(Gd_Tipo_Contacto.str(), std::string("CLIENTE")); // the setting outlives the member form

    const QAbstractItemModel* members = form->control<QTableView>(UPDATEGRUPECON::Members)->model();
    // The list inside the group form shows the new member as soon as the member form closes.
    QCOMPARE(members->rowCount(), 1);
    QCOMPARE(members->index(0, UPDATEGRUPECON::NameColumn).data().toString(), QString("ABARROTES DEL NORTE SAC"));
    form->press(form->okButton());
    QCOMPARE(form->answer().response, Response::Completed);
    QCOMPARE(all<GrupEcon>().front().GRUNOM.str(), std::string("CORPORACION ANDINA"));
    QCOMPARE(all<GrupClie>().size(), std::size_t { 1 });
    // Contact 10, the only row the pick list had to offer.
    QCOMPARE(all<GrupClie>().front().CONCOD, 10);
}

void ZoneCurrencyGroupWindowsTest::aClientIsInAGroupOnlyOnce()
{
    addGroup(1, "CORPORACION ANDINA");
    addGroup(2, "GRUPO SUR");
    addContact(10, "CLIENTE", "ABARROTES DEL NORTE SAC");
    addMember(1, 10);
    // Only the group is filled in, as when a group form asks for a new member; the form looks up
    // the group's name from it.
    GrupClie row;
    row.GRUCOD = 1;
    UPDATEGRUPCLIE* again = open<UPDATEGRUPCLIE>(Request::Insert, row);
    QCOMPARE(again->hostWindow()->windowTitle(), QString("Agregando un Cliente"));
    QCOMPARE(again->control<QLineEdit>(UPDATEGRUPCLIE::GroupName)->text().trimmed(), QString("CORPORACION ANDINA"));
    type(again, UPDATEGRUPCLIE::Client, "10");
    again->press(again->okButton());
    QVERIFY(!again->hasReturned());
    // The pair 1-10 is already stored. The repeat is judged on group and client together, which is
    // why changing only the group below is enough to save it.
    QVERIFY(warned(24, "Grupo Cliente"));

    type(again, UPDATEGRUPCLIE::Group, "2"); // another group takes the same client
    again->press(again->okButton());
    QCOMPARE(again->answer().response, Response::Completed);
    QCOMPARE(all<GrupClie>().size(), std::size_t { 2 });
}

void ZoneCurrencyGroupWindowsTest::cancellingANewGroupRemovesItAndTheClientsAddedToIt()
{
    addGroup(1, "CORPORACION ANDINA");
    addContact(10, "CLIENTE", "ABARROTES DEL NORTE SAC");
    // The same client in another group: a clean-up that went by client instead of by group would
    // take this row too.
    addMember(1, 10);
    UPDATEGRUPECON* form = open<UPDATEGRUPECON>(Request::Insert);
    driveModalCalls([&](Procedure& procedure) {
        if (auto* member = dynamic_cast<UPDATEGRUPCLIE*>(&procedure)) {
            type(member, UPDATEGRUPCLIE::Client, "10");
            member->press(member->okButton());
        }
    });
    form->press(UPDATEGRUPECON::AddMember);
    // The member form writes its row at once, before the new group has been confirmed. Cancelling
    // therefore has a stored row to remove, not just one on screen.
    QCOMPARE(all<GrupClie>().size(), std::size_t { 2 });
    form->press(form->cancelButton());
    QCOMPARE(form->answer().response, Response::Cancelled);
    // No membership may be left pointing at a group that is gone (D8); the other group keeps its own.
    QCOMPARE(all<GrupEcon>().size(), std::size_t { 1 });
    QCOMPARE(all<GrupClie>().size(), std::size_t { 1 });
    QCOMPARE(all<GrupClie>().front().GRUCOD, 1);
}

void ZoneCurrencyGroupWindowsTest::aGroupWithClientsCannotBeDeleted()
{
    addGroup(1, "CORPORACION ANDINA");
    addContact(10, "CLIENTE", "ABARROTES DEL NORTE SAC");
    addMember(1, 10);
    GrupEcon group;
    group.GRUCOD = 1;
    group.GRUNOM = "CORPORACION ANDINA";
    // As with zones and currencies, the closing No ends the refused deletion.
    warnings_->answers = { WarningButton::Ok, WarningButton::Ok, WarningButton::No };
    UPDATEGRUPECON* refused = open<UPDATEGRUPECON>(Request::Delete, group);
    QCOMPARE(refused->answer().response, Response::Cancelled);
    QCOMPARE(warnings_->ids(), (std::vector<int> { 32, 13, 18 }));
    QCOMPARE(all<GrupEcon>().size(), std::size_t { 1 });

    GrupClie row;
    row.GRUCOD = 1;
    row.CONCOD = 10;
    // One Ok for each of the two deletions that follow. The member has to go first; while it
    // exists the group would be refused again.
    warnings_->answers = { WarningButton::Ok, WarningButton::Ok };
    QCOMPARE(open<UPDATEGRUPCLIE>(Request::Delete, row)->answer().response, Response::Completed);
    QCOMPARE(open<UPDATEGRUPECON>(Request::Delete, group)->answer().response, Response::Completed);
    QVERIFY(all<GrupEcon>().empty());
}

// The member list is a list of its own kind inside the group form: Insert, Delete, Ctrl+Enter and a
// double click reach the member form with the highlighted row (another group's members are not
// listed), names come from the clients, and the member the form writes is highlighted when it closes.
void ZoneCurrencyGroupWindowsTest::theMemberListActsOnItsKeysAndShowsTheMemberJustWritten_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<int>("request");
    // The client code the member form must receive: 0 for a new member, since only the group is
    // filled in, and 20 for the highlighted BODEGA SAN JUAN.
    QTest::addColumn<int>("handed");
    QTest::newRow("Insert adds a member to this group") << "insert" << int(Request::Insert) << 0;
    QTest::newRow("Ctrl+Enter changes the highlighted member") << "ctrl+enter" << int(Request::Change) << 20;
    QTest::newRow("a double click changes the member clicked") << "double click" << int(Request::Change) << 20;
    QTest::newRow("Delete deletes the highlighted member") << "delete" << int(Request::Delete) << 20;
}

// Runs once for each data row, with a fresh bench every time. The member form is replaced by an
// answer written here, so the test sees both what the list hands over and what it does with the
// result.
void ZoneCurrencyGroupWindowsTest::theMemberListActsOnItsKeysAndShowsTheMemberJustWritten()
{
    QFETCH(QString, action);
    QFETCH(int, request);
    QFETCH(int, handed);
    addContact(10, "CLIENTE", "ABARROTES DEL NORTE SAC");
    addContact(20, "CLIENTE", "BODEGA SAN JUAN");
    addContact(30, "CLIENTE", "COMERCIAL LIMA");
    addGroup(1, "CORPORACION ANDINA");
    addGroup(2, "GRUPO SUR");
    addMember(1, 10);
    // Entered between the two members of group 1, so the list must pick its rows by group. Client
    // 30 is also the one added to group 1 later, as a different pair.
    addMember(2, 30);
    addMember(1, 20);
    recordCalls();
    GrupEcon group;
    group.GRUCOD = 1;
    auto* form = open<UPDATEGRUPECON>(Request::Change, group);
    form->control<QTabWidget>(UPDATEGRUPECON::Sheet)->setCurrentIndex(1);
    auto* members = form->control<QTableView>(UPDATEGRUPECON::Members);
    QCOMPARE(
        column(members, UPDATEGRUPECON::NameColumn), (QStringList { "ABARROTES DEL NORTE SAC", "BODEGA SAN JUAN" }));
    // The second row, client 20, so an action that fell back to the first row would hand over 10
    // and be noticed.
    members->setCurrentIndex(members->model()->index(1, 0));

    // Stays empty if the action calls nothing; the check after actOn then stops the test before
    // the request is read.
    std::optional<CallRequest> called;
    answer_ = [&](std::string_view name, const CallRequest& r) -> std::optional<CallAnswer> {
        if (name != "UPDATEGRUPCLIE")
            return CallAnswer {};
        // Kept as a copy, because the request is passed by reference and is looked at only after
        // the call has ended.
        called = r;
        if (r.request != Request::Insert)
            return CallAnswer {};
        // Starts from the record handed over, so the new row carries the group the list supplied;
        // only the client is added.
        GrupClie written = *r.recordAs<GrupClie>();
        written.CONCOD = 30;
        // The row has to be in the file before the answer goes back, as the list is expected to
        // show it straight afterwards.
        addMember(written.GRUCOD, written.CONCOD);
        return CallAnswer { Response::Completed, written };
    };
    // Only Insert is answered with Completed and a record; the other actions are judged by the
    // request alone.
    actOn(members, action, 1);

    QVERIFY(called);
    QCOMPARE(int(called->request), request);
    const GrupClie* row = called->recordAs<GrupClie>();
    QVERIFY(row);
    QCOMPARE(row->GRUCOD, 1);
    QCOMPARE(row->CONCOD, handed);
    if (called->request == Request::Insert) {
        QCOMPARE(column(members, UPDATEGRUPECON::NameColumn),
            (QStringList { "ABARROTES DEL NORTE SAC", "BODEGA SAN JUAN", "COMERCIAL LIMA" }));
        // By name COMERCIAL LIMA comes third, hence row 2. The highlight has moved there from row
        // 1.
        QCOMPARE(members->currentIndex().row(), 2);
        // The form's own member record must follow the highlight, not just the table on screen.
        QCOMPARE(form->members.rec.CONCOD, 30);
    }
    QVERIFY(form->press(form->cancelButton()));
}

} // namespace vlm::test

// A main of its own: these windows are tested in a separate program from the links.
VELMOR_QT_TEST_MAIN(tst_zone_currency_group_windows, vlm::test::ZoneCurrencyGroupWindowsTest)
#include "zone_currency_group_windows_test.moc"
