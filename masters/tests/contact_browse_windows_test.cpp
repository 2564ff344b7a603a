// Qt's headers come first: moc cannot read <compare> unless Qt has read it before.
// clang-format off
#include <QAbstractItemModel>
#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTableView>
#include <QTest>
// clang-format on

#include "dictionary/dbase/dbf_file.h"
#include "dictionary/dbase/user_wording.h"
#include "dictionary/globals.h"
#include "dictionary/records/clientes.h"
#include "dictionary/records/venclien.h"
#include "masters/windows/browse_cliente.h"
#include "masters/windows/browse_contacto.h"
#include "masters/windows/browse_proveedor.h"
#include "masters/windows/update_cliebita.h"
#include "masters/windows/update_proveedor.h"
#include "masters/windows/winexportar_clientes.h"
#include "shell/support/procedure_call.h"
#include "shell/support/tests/qt_test_program.h"
#include "shell/support/tests/question_recorder.h"
#include "shell/support/tests/support_test_kit.h"
#include "shell/support/tests/window_test_bench.h"

#include <fstream>
#include <memory>

namespace vlm::test {

using namespace vlm::masters;

// Opens the contact lists, their forms and the client export window on a test bench, and works
// them as a user would. Qt Test runs each private slot as a test, with init before it and cleanup
// after it. Procedures that a window calls are not run: their names collect in calls_, and
// answer_, when a test sets it, supplies what they return. That is how a test plays the user
// choosing from a pick list, or cancelling it when no answer is set.
class ContactBrowseWindowsTest : public QObject, public WindowTestBench {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void theKindBrowsesListTheirKindInAnyCase();
    void theKindBrowsesPrintTheirOwnListsAndGreyAMissingRight();
    void theContactBrowseListsAZonesContactsOnTheZoneTab();
    void aLogEntryIsStampedWithItsAuthorAndTheMomentItsFormOpened();
    void aChangedLogEntryTakesTheModifierOnlyWhenConfirmed();
    void aNewProviderIsAProviderWhateverKindIsListed();
    void aMissingPurchaseConditionOpensItsPickListAndCancellingKeepsTheForm();
    void theExportTellsTheFileWasCreatedOnlyAfterWritingIt();
    void aFailedExportIsToldAndTheWindowStaysOpen();
    void anUnknownSalesmanOpensThePickListAndCancellingKeepsTheCode();

private:
    static void comeBackTo(const Procedure& window);
    static void addContact(Long code, const char* kind, const char* name, const char* tradeName = "", Long zone = 0);
    static void addZone(Long code, const char* name);

    // Holds the messages the windows tell the user. It is made anew for each test, so counts of
    // told start from zero.
    std::unique_ptr<QuestionRecorder> notices_;
};

// The bench is opened first because rights_ is filled in right after. Each window a test opens
// under rights needs its mask here; a test that wants fewer rights changes the mask before opening
// the window.
void ContactBrowseWindowsTest::init()
{
    openBench();
    rights_->masks = { { "BrowseCliente", 0xF }, { "BrowseProveedor", 0xF }, { "BrowseContacto", 0xF },
        { "UpdateProveedor", 0xF }, { "WinExportar_Clientes", 0x1 } };
    notices_ = std::make_unique<QuestionRecorder>();
    recordCalls();
    // This global outlives a test, so it is cleared here and again in cleanup; otherwise a kind
    // set by one test would reach the next.
    Gd_Tipo_Contacto = "";
}

void ContactBrowseWindowsTest::cleanup()
{
    // The bench closes while the recorder still exists, so a message told during closing has
    // somewhere to go.
    closeBench();
    notices_.reset();
    Gd_Tipo_Contacto = "";
}

// The user works in another window and brings this one to the front again.
void ContactBrowseWindowsTest::comeBackTo(const Procedure& window)
{
    // Making the active window active again changes nothing in Qt, so the focus has to go to
    // another widget first for the window to see itself activated.
    QWidget elsewhere;
    elsewhere.show();
    QApplication::setActiveWindow(&elsewhere);
    QApplication::setActiveWindow(window.hostWindow());
}

void ContactBrowseWindowsTest::addContact(
    Long code, const char* kind, const char* name, const char* tradeName, Long zone)
{
    addRecord<Contacto>([&](Contacto& contact) {
        contact.CONCOD = code;
        contact.CONTIPO = kind;
        contact.CONRAZ = name;
        contact.RAZCOM = tradeName;
        contact.ZONCOD = zone;
    });
}

void ContactBrowseWindowsTest::addZone(Long code, const char* name)
{
    addRecord<Zona>([&](Zona& zone) {
        zone.ZONCOD = code;
        zone.ZONNOM = name;
    });
}

// Kinds are stored in both upper and lower case, and each list must hold both spellings of its own
// kind and none of the other.
void ContactBrowseWindowsTest::theKindBrowsesListTheirKindInAnyCase()
{
    addContact(1, "CLIENTE", "CASA VERDE", "VERDE");
    addContact(2, "PROVEEDOR", "DISTRIBUIDORA SUR", "SUR");
    addContact(3, "cliente", "ANDES SAC");
    addContact(4, "proveedor", "AGRO PROVEE", "AGRO");
    Gd_Tipo_Contacto = "PROVEEDOR"; // the browses keep their own kind

    auto* clients = open<BROWSECLIENTE>(Request::None);
    QVERIFY(clients->hostWindow());
    QCOMPARE(clients->windowTitle(), QString("CONSULTA DE CLIENTES"));
    // Sorted by name, not by code: ANDES SAC is contact 3 and CASA VERDE contact 1.
    QCOMPARE(column(*clients, 0), (QStringList { "ANDES SAC", "CASA VERDE" }));
    // The Select button shows only when the list was opened to choose a record, as the provider
    // list is below.
    QVERIFY(!clients->control(ContactKindBrowse::Select)->isVisible());
    // A client without a trade name is left out of the trade-name order only.
    clients->control<QTabWidget>(ContactKindBrowse::Sheet)->setCurrentIndex(1);
    QCOMPARE(column(*clients, 0), QStringList { "CASA VERDE" });
    clients->procedureReturn();

    auto* providers = open<BROWSEPROVEEDOR>(Request::Select);
    QCOMPARE(providers->windowTitle(), QString("CONSULTA DE PROVEEDORES"));
    QCOMPARE(column(*providers, 0), (QStringList { "AGRO PROVEE", "DISTRIBUIDORA SUR" }));
    QVERIFY(providers->control(ContactKindBrowse::Select)->isVisible());
    // Brought to the front again, the list keeps the provider the user highlighted.
    providers->browseList(0).chooseRow(0);
    comeBackTo(*providers);
    QCOMPARE(providers->browseList(0).table()->currentIndex().row(), 0);
    QVERIFY(providers->press(ContactKindBrowse::Select));
    const Contacto* chosen = providers->answer().recordAs<Contacto>();
    QVERIFY(chosen);
    QCOMPARE(chosen->CONCOD, 4);
}

void ContactBrowseWindowsTest::theKindBrowsesPrintTheirOwnListsAndGreyAMissingRight()
{
    addContact(1, "PROVEEDOR", "DISTRIBUIDORA SUR");
    // The bits add up to 0xD; the one left out, 0x2, is the right to add. It is set before the
    // window opens because the buttons are checked straight after.
    rights_->masks["BrowseProveedor"] = 0x1 | 0x4 | 0x8; // no Agregar
    auto* providers = open<BROWSEPROVEEDOR>(Request::None);
    QVERIFY(!providers->control(ContactKindBrowse::Insert)->isEnabled());
    QVERIFY(providers->control(ContactKindBrowse::Change)->isEnabled());
    // The right must hold for the keyboard as well as for the button: the Insert key on the list
    // may not call the form.
    QTest::keyClick(providers->browseList(0).table(), Qt::Key_Insert);
    QVERIFY(calls_.empty());
    QVERIFY(providers->press(ContactKindBrowse::PrintActive));
    QVERIFY(providers->press(ContactKindBrowse::PrintInactive));
    QCOMPARE(calls_, (std::vector<std::string> { "REPPROVEEDORES_ACTIVOS", "REPPROVEEDORES_DESACTIVOS" }));
    // Change keeps its right and acts on the only provider in the list.
    QVERIFY(providers->press(ContactKindBrowse::Change));
    QCOMPARE(calls_.back(), std::string("UPDATEPROVEEDOR"));
    providers->procedureReturn();

    // Emptied so that the comparison at the end sees only what the client list called.
    calls_.clear();
    auto* clients = open<BROWSECLIENTE>(Request::None);
    QVERIFY(clients->press(ContactKindBrowse::PrintActive));
    QVERIFY(clients->press(ContactKindBrowse::PrintInactive));
    // BrowseCliente still has the full mask from init, so here adding does reach the form.
    QVERIFY(clients->press(ContactKindBrowse::Insert));
    QCOMPARE(calls_, (std::vector<std::string> { "REPCLIENTES_ACTIVOS", "REPCLIENTES_DESACTIVOS", "UPDATECLIENTE" }));
}

void ContactBrowseWindowsTest::theContactBrowseListsAZonesContactsOnTheZoneTab()
{
    addZone(1, "CERCADO");
    addZone(2, "SURQUILLO");
    addContact(1, "CLIENTE", "CASA VERDE", "", 2);
    addContact(2, "PROVEEDOR", "DISTRIBUIDORA SUR", "", 1);
    addContact(3, "CLIENTE", "ANDES SAC", "", 2);
    auto* contacts = open<BROWSECONTACTO>(Request::None);
    QVERIFY(contacts->hostWindow());
    // Every kind, with its zone's name.
    QCOMPARE(column(*contacts, 1), (QStringList { "ANDES SAC", "CASA VERDE", "DISTRIBUIDORA SUR" }));
    // The zones follow the name order of the rows: contacts 3 and 1 are in zone 2, contact 2 in
    // zone 1.
    QCOMPARE(column(*contacts, 4), (QStringList { "SURQUILLO", "SURQUILLO", "CERCADO" }));

    // Stands in for the user choosing SURQUILLO in the zone list. Any other procedure gets a
    // default answer, with no record.
    answer_ = [](std::string_view name, const CallRequest&) -> std::optional<CallAnswer> {
        if (name != "BROWSEZONA")
            return CallAnswer {};
        Zona zone;
        zone.ZONCOD = 2;
        zone.ZONNOM = "SURQUILLO";
        return CallAnswer { Response::Completed, zone };
    };
    contacts->control<QTabWidget>(BROWSECONTACTO::Sheet)->setCurrentIndex(3);
    QVERIFY(contacts->press(BROWSECONTACTO::PickZone));
    // Only zone 2 is left, and in the order of contact codes 1 and 3, the reverse of the name
    // order on the first tab.
    QCOMPARE(column(*contacts, 1), (QStringList { "CASA VERDE", "ANDES SAC" }));

    // A contact added here starts in the zone listed.
    std::optional<Contacto> handed;
    // Catches the record the list hands to the form. It is copied because the pointer belongs to
    // the request, while the check comes after the call has ended.
    answer_ = [&](std::string_view name, const CallRequest& request) -> std::optional<CallAnswer> {
        if (name == "UPDATECONTACTO")
            if (const Contacto* contact = request.recordAs<Contacto>())
                handed = *contact;
        return CallAnswer {};
    };
    QVERIFY(contacts->press(BROWSECONTACTO::Insert));
    QVERIFY(handed);
    QCOMPARE(handed->ZONCOD, 2);

    QVERIFY(contacts->press(BROWSECONTACTO::PrintProviders));
    QVERIFY(contacts->press(BROWSECONTACTO::PrintClients));
    // calls_ also holds the zone list and the form by now, so the two reports are read from its
    // end: clients last, providers before it.
    QCOMPARE(calls_.back(), std::string("REPCLIENTES_ACTIVOS"));
    QCOMPARE(calls_[calls_.size() - 2], std::string("REPPROVEEDORES"));
}

void ContactBrowseWindowsTest::aLogEntryIsStampedWithItsAuthorAndTheMomentItsFormOpened()
{
    addContact(7, "CLIENTE", "CASA VERDE");
    // The author is stored in capitals and cut to eight characters: "secretaria" becomes SECRETAR.
    rights_->login = "secretaria";
    ClieBita fresh;
    fresh.CONCOD = 7;
    // Taken before the form opens, as the lower bound for the stored HORA; the clock read at the
    // check gives the upper one.
    const StdTime before = clockNow();
    auto* form = open<UPDATECLIEBITA>(Request::Insert, fresh);
    QVERIFY(form->hostWindow());
    QCOMPARE(form->windowTitle(), QString("Agregando un Registro"));
    QCOMPARE(form->control<QLineEdit>(UPDATECLIEBITA::ClientName)->text().trimmed(), QString("CASA VERDE"));
    QCOMPARE(form->control<QLineEdit>(UPDATECLIEBITA::Author)->text().trimmed(), QString("SECRETAR"));
    form->control<QPlainTextEdit>(UPDATECLIEBITA::Remark)->setPlainText("Cobrar los jueves");
    QVERIFY(form->press(OkButton));
    QVERIFY(form->answer().completed());

    File<ClieBita> log;
    QVERIFY(log.open());
    // The record buffer is still blank, so reading in key order starts ahead of the only entry.
    log.setAtBuffer("KeyCliente_Fecha_Hora");
    QVERIFY(log.next());
    QCOMPARE(log.rec.CONCOD, 7);
    QCOMPARE(QString::fromStdString(log.rec.USUARIO.str()), QString("SECRETAR"));
    QCOMPARE(QString::fromStdString(log.rec.DESCRIPCION.str()), QString("Cobrar los jueves"));
    QCOMPARE(log.rec.FECHA, today());
    QVERIFY(log.rec.HORA >= before && log.rec.HORA <= clockNow());
    // A new entry has an author but no modifier; those fields are filled only by a later change.
    QVERIFY(log.rec.UPDATE_USUARIO.blank());
    QCOMPARE(log.rec.UPDATE_FECHA, 0);
}

void ContactBrowseWindowsTest::aChangedLogEntryTakesTheModifierOnlyWhenConfirmed()
{
    File<ClieBita> log;
    QVERIFY(log.open());
    log.rec.CONCOD = 7;
    log.rec.USUARIO = "ANA";
    log.rec.FECHA = 80000;
    log.rec.HORA = toStdTime(9, 0, 0);
    log.rec.DESCRIPCION = "Visita";
    // The entry already has a modifier, so a cancelled change can be told from a confirmed one:
    // LUIS must survive the first and be replaced by the second.
    log.rec.UPDATE_USUARIO = "LUIS";
    log.rec.UPDATE_FECHA = 80001;
    log.rec.UPDATE_HORA = toStdTime(10, 0, 0);
    QVERIFY(log.add());
    // Copied after add, so both forms below open on the record as it was stored.
    const ClieBita stored = log.rec;
    rights_->login = "jefe";

    auto* form = open<UPDATECLIEBITA>(Request::Change, stored);
    QCOMPARE(form->windowTitle(), QString("Cambiando un Registro"));
    QVERIFY(form->press(CancelButton));
    // get looks the entry up by the key fields in the buffer, so client, date and time are set
    // before the call.
    log.rec.CONCOD = 7;
    log.rec.FECHA = 80000;
    log.rec.HORA = toStdTime(9, 0, 0);
    QVERIFY(log.get("KeyCliente_Fecha_Hora"));
    QCOMPARE(QString::fromStdString(log.rec.UPDATE_USUARIO.str()), QString("LUIS"));
    QCOMPARE(log.rec.UPDATE_FECHA, 80001);

    // Confirmed without an edit: the entry is rewritten with the new modifier.
    form = open<UPDATECLIEBITA>(Request::Change, stored);
    QVERIFY(form->press(OkButton));
    QVERIFY(form->answer().completed());
    // The buffer still holds the key from the last read, so this fetches the same entry as it now
    // stands on disk.
    QVERIFY(log.get("KeyCliente_Fecha_Hora"));
    QCOMPARE(QString::fromStdString(log.rec.UPDATE_USUARIO.str()), QString("JEFE"));
    QCOMPARE(log.rec.UPDATE_FECHA, today());
    // Only the modifier fields move. Author and entry date stay, and they have to, since the date
    // is part of the key used to find the entry.
    QCOMPARE(QString::fromStdString(log.rec.USUARIO.str()), QString("ANA"));
    QCOMPARE(log.rec.FECHA, 80000);
}

void ContactBrowseWindowsTest::aNewProviderIsAProviderWhateverKindIsListed()
{
    addZone(3, "ATE");
    // The global says CLIENTE, yet the stored CONTIPO must be PROVEEDOR: the form sets its own
    // kind and ignores the global.
    Gd_Tipo_Contacto = "CLIENTE";
    auto* form = open<UPDATEPROVEEDOR>(Request::Insert);
    QVERIFY(form->hostWindow());
    QCOMPARE(form->windowTitle(), QString("Agregando un Proveedor"));
    type(form, UPDATEPROVEEDOR::Name, "MOLINOS DEL NORTE");
    type(form, UPDATEPROVEEDOR::Address, "AV. INDUSTRIAL 9");
    type(form, UPDATEPROVEEDOR::Zone, "3");
    // Condition 0 is accepted without a lookup.
    QVERIFY(form->press(OkButton));
    QVERIFY(form->answer().completed());
    // Zone 3 exists and the condition was left at 0, so no pick list had a reason to open.
    QVERIFY(calls_.empty());

    File<Contacto> contacts;
    QVERIFY(contacts.open());
    // The file was empty, so the new provider gets code 1.
    contacts.rec.CONCOD = 1;
    QVERIFY(contacts.get("Contac01"));
    QCOMPARE(QString::fromStdString(contacts.rec.CONTIPO.str()), QString("PROVEEDOR"));
    QCOMPARE(QString::fromStdString(contacts.rec.ESTADO.str()), QString("ACTIVO"));
    // The form builds LUGLLE from the address typed and the name of zone 3, joined by " - ".
    QCOMPARE(QString::fromStdString(contacts.rec.LUGLLE.str()), QString("AV. INDUSTRIAL 9 - ATE"));
    // Three two-letter answers joined into one comparison: AGERET is NO, FACTORING is NO and
    // ULTPRE is SI.
    QCOMPARE(
        QString::fromStdString(contacts.rec.AGERET.str() + contacts.rec.FACTORING.str() + contacts.rec.ULTPRE.str()),
        QString("NONOSI"));
    QCOMPARE(contacts.rec.FECHA_CREACION, today());
}

void ContactBrowseWindowsTest::aMissingPurchaseConditionOpensItsPickListAndCancellingKeepsTheForm()
{
    addZone(3, "ATE");
    addRecord<TipoComp>([](TipoComp& condition) {
        condition.CODCOM = 2;
        condition.DESCOM = "CREDITO 30 DIAS";
    });
    auto* form = open<UPDATEPROVEEDOR>(Request::Insert);
    type(form, UPDATEPROVEEDOR::Name, "MOLINOS DEL NORTE");
    type(form, UPDATEPROVEEDOR::Zone, "3");
    // Only condition 2 exists, so leaving the field with 9 opens the pick list. No answer is set
    // yet, which counts as the user cancelling it.
    type(form, UPDATEPROVEEDOR::Condition, "9");
    QCOMPARE(calls_, std::vector<std::string> { "BROWSETIPOCOMP" });
    // OK checks the condition again. With the list cancelled once more, the form must neither save
    // nor close.
    QVERIFY(form->press(OkButton));
    QVERIFY(!form->hasReturned());

    answer_ = [](std::string_view, const CallRequest&) -> std::optional<CallAnswer> {
        TipoComp chosen;
        chosen.CODCOM = 2;
        chosen.DESCOM = "CREDITO 30 DIAS";
        return CallAnswer { Response::Completed, chosen };
    };
    // The field still holds 9, so OK opens the list again; this time it answers with condition 2,
    // and the same press goes on to save the provider.
    QVERIFY(form->press(OkButton));
    QVERIFY(form->answer().completed());
    const Contacto* written = form->answer().recordAs<Contacto>();
    QVERIFY(written);
    QCOMPARE(written->CODCOM, 2);
}

void ContactBrowseWindowsTest::theExportTellsTheFileWasCreatedOnlyAfterWritingIt()
{
    addContact(1, "CLIENTE", "CASA VERDE");
    addContact(2, "CLIENTE", "ANDES SAC");
    {
        // The block ends the file object before the window is opened and exports the links.
        File<VenClien> links;
        QVERIFY(links.open());
        // The codes are crossed: salesman 1 has client 2, and salesman 2 has client 1. Rows in
        // salesman order therefore put ANDES SAC, client 2, first, where client order would start
        // with CASA VERDE.
        for (auto [salesman, client] : { std::pair { 1, 2 }, std::pair { 2, 1 } }) {
            links.rec.VENCOD = salesman;
            links.rec.CONCOD = client;
            QVERIFY(links.add());
        }
    }
    auto* window = open<WINEXPORTAR_CLIENTES>(Request::None);
    QVERIFY(window->hostWindow());
    // Opening the window may not announce anything; the one message counted below has to come from
    // the export.
    QVERIFY(notices_->told.empty());
    QVERIFY(window->press(WINEXPORTAR_CLIENTES::Export));
    QVERIFY(window->hasReturned());
    QCOMPARE(notices_->told.size(), std::size_t { 1 });
    // Only the text before the first "|" is compared. Without a "|", find gives npos and substr
    // returns the whole message.
    QCOMPARE(notices_->told[0].text.substr(0, notices_->told[0].text.find('|')),
        "ARCHIVO CREADO: " + userFileName(WINEXPORTAR_CLIENTES::tablePath()));
    QVERIFY(notices_->told[0].text.find('/') == std::string::npos); // no folder of this machine

    const auto rows = DbfFile<CLIENTES>::readAll(WINEXPORTAR_CLIENTES::tablePath(), CLIENTES_file);
    QVERIFY(rows);
    QCOMPARE(rows->size(), std::size_t { 2 });
    QCOMPARE(QString::fromStdString((*rows)[0].RAZSOC.str()), QString("ANDES SAC"));
    QCOMPARE(QString::fromStdString((*rows)[1].RAZSOC.str()), QString("CASA VERDE"));
}

void ContactBrowseWindowsTest::aFailedExportIsToldAndTheWindowStaysOpen()
{
    // A plain file where the EXCEL folder should be: the table cannot be written.
    std::ofstream(folder_->path() / "EXCEL") << "ocupado";
    auto* window = open<WINEXPORTAR_CLIENTES>(Request::None);
    QVERIFY(window->press(WINEXPORTAR_CLIENTES::Export));
    // After a failure the window stays, so the user can try again; a successful export closes it
    // by itself.
    QVERIFY(!window->hasReturned());
    QCOMPARE(notices_->told.size(), std::size_t { 1 });
    QVERIFY(!QString::fromStdString(notices_->told[0].text).contains("ARCHIVO CREADO"));
    QVERIFY(QString::fromStdString(notices_->told[0].text).startsWith("No se pudo crear"));
    // Nothing else closes the window in this test, so it is ended here before cleanup.
    window->procedureReturn();
}

void ContactBrowseWindowsTest::anUnknownSalesmanOpensThePickListAndCancellingKeepsTheCode()
{
    addRecord<Vendedor>([](Vendedor& salesman) {
        salesman.VENCOD = 4;
        salesman.VENNOM = "ROSA QUISPE";
    });
    auto* window = open<WINEXPORTAR_CLIENTES>(Request::None);
    auto* code = window->control<QLineEdit>(WINEXPORTAR_CLIENTES::SalesmanEntry);
    auto* name = window->control<QLineEdit>(WINEXPORTAR_CLIENTES::SalesmanName);
    // A code that exists is looked up quietly: the name appears and no pick list is called.
    type(code, "4");
    QCOMPARE(name->text().trimmed(), QString("ROSA QUISPE"));
    QVERIFY(calls_.empty());

    type(code, "9");
    QCOMPARE(calls_, std::vector<std::string> { "BROWSEVENDEDOR" });
    // Cancelling leaves the unknown 9 in the field, and the name shown is still the one found for
    // code 4.
    QCOMPARE(window->LD_VENCOD, 9);
    QCOMPARE(name->text().trimmed(), QString("ROSA QUISPE"));

    answer_ = [](std::string_view, const CallRequest&) -> std::optional<CallAnswer> {
        Vendedor chosen;
        chosen.VENCOD = 4;
        chosen.VENNOM = "ROSA QUISPE";
        return CallAnswer { Response::Completed, chosen };
    };
    // Code 0 stands for all salesmen and clears the name. The answer set above would have put ROSA
    // QUISPE back, so an empty name also shows that no choice was taken from the pick list.
    type(code, "0");
    QVERIFY(name->text().trimmed().isEmpty());
    // The button opens the same list without a wrong code being typed, and the choice fills both
    // code and name.
    QVERIFY(window->press(WINEXPORTAR_CLIENTES::PickSalesman));
    QCOMPARE(window->LD_VENCOD, 4);
    QCOMPARE(name->text().trimmed(), QString("ROSA QUISPE"));
    window->procedureReturn();
}

} // namespace vlm::test

// Names the test program and the class it runs. The class is declared in a .cpp file, so the code
// moc generates for it has to be included after the class, as the next line does.
VELMOR_QT_TEST_MAIN(tst_contact_browse_windows, vlm::test::ContactBrowseWindowsTest)
#include "contact_browse_windows_test.moc"
