// Qt's headers come first: moc cannot read <compare> unless Qt has read it before.
// clang-format off
#include <QApplication>
#include <QLineEdit>
#include <QCheckBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
// clang-format on

#include "dictionary/globals.h"
#include "dictionary/records/cliebita.h"
#include "dictionary/std_date.h"
#include "masters/windows/select_contacto.h"
#include "masters/windows/update_cliente.h"
#include "masters/windows/update_contacto.h"
#include "shell/support/procedure_call.h"
#include "shell/support/tests/qt_test_program.h"
#include "shell/support/tests/support_test_kit.h"
#include "shell/support/tests/window_test_bench.h"

#include <memory>
#include <optional>

namespace vlm::test {

using masters::SELECTCONTACTO;
using masters::UPDATECLIENTE;
using masters::UPDATECONTACTO;

// Opens the contact windows on a test bench and checks which rows a list shows, which window an
// action calls and what a form stores. Tests steer the bench through rights_ and answer_ before
// pressing a control, and read calls_ and the window's answer afterwards. Qt Test runs init and
// cleanup around each test, and a slot ending in _data supplies the rows for the slot it is named
// after.
class ContactWindowsTest : public QObject, public WindowTestBench {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void thePickListShowsOnlyTheKindItsCallerSetInAnyCase_data();
    void thePickListShowsOnlyTheKindItsCallerSetInAnyCase();
    void thePickListKeepsTheKindItOpenedWithAndHandsItToANewContact();
    void aClientFormHasItsThreeTabsGuardedByTheirRights();
    void onlyLevelThreeMayEditTheCreationDateAndStartsThere_data();
    void onlyLevelThreeMayEditTheCreationDateAndStartsThere();
    void aNewClientIsStoredWithItsRulesAndTheChosenZoneFillsTheDeliveryPlace();
    void okWithAZoneThatDoesNotExistOpensThePickListAndCompletesOnlyWithAZone();
    void theLogListActsOnItsKeysAndShowsTheEntryJustWritten_data();
    void theLogListActsOnItsKeysAndShowsTheEntryJustWritten();
    void theSelectedTabOfTheClientFormIsRed();

private:
    static void comeBackTo(const Procedure& window);
    static void addContact(Long code, const char* kind, const char* name);
    static void addZone(Long code, const char* name);
    static void addLogEntry(Long client, Long day, const char* remark);
};

// Runs before each test and again for each data row. The masks are set anew because a test may
// narrow them, and the global kind is blanked so that a test begins without the one its
// predecessor chose.
void ContactWindowsTest::init()
{
    openBench();
    rights_->masks = { { "SelectContacto", 0x7F }, { "UpdateContacto", 0x1F }, { "UpdateCliente", 0x3F } };
    recordCalls();
    Gd_Tipo_Contacto = "";
}

// Qt Test calls this after a failed test as well, so a kind set before a QVERIFY stopped the test
// does not outlive it.
void ContactWindowsTest::cleanup()
{
    closeBench();
    Gd_Tipo_Contacto = "";
}

// The user works in another window and brings this one to the front again.
void ContactWindowsTest::comeBackTo(const Procedure& window)
{
    // Showing and activating a second window takes the activation away from the one under test;
    // giving it back then makes that window see a return, not just a repeated activation. The
    // extra widget is gone when the function ends.
    QWidget elsewhere;
    elsewhere.show();
    QApplication::setActiveWindow(&elsewhere);
    QApplication::setActiveWindow(window.hostWindow());
}

void ContactWindowsTest::addContact(Long code, const char* kind, const char* name)
{
    addRecord<Contacto>([&](Contacto& contact) {
        contact.CONCOD = code;
        contact.CONTIPO = kind;
        contact.CONRAZ = name;
    });
}

void ContactWindowsTest::addZone(Long code, const char* name)
{
    addRecord<Zona>([&](Zona& zone) {
        zone.ZONCOD = code;
        zone.ZONNOM = name;
    });
}

// All entries get the same time, nine o'clock, so the day passed in is what puts one client's
// entries in order.
void ContactWindowsTest::addLogEntry(Long client, Long day, const char* remark)
{
    addRecord<ClieBita>([&](ClieBita& entry) {
        entry.CONCOD = client;
        entry.FECHA = day;
        entry.HORA = toStdTime(9, 0, 0);
        entry.DESCRIPCION = remark;
    });
}

void ContactWindowsTest::thePickListShowsOnlyTheKindItsCallerSetInAnyCase_data()
{
    // The names are expected in alphabetical order, not in the order of their codes: CASA VERDE
    // has code 1 and comes last among the clients.
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QStringList>("names");
    QTest::newRow("clients") << "CLIENTE" << QStringList { "ANDES SAC", "BODEGA LUZ", "CASA VERDE" };
    QTest::newRow("clients asked in lower case")
        << "cliente" << QStringList { "ANDES SAC", "BODEGA LUZ", "CASA VERDE" };
    QTest::newRow("providers") << "PROVEEDOR" << QStringList { "AGRO PROVEE", "DISTRIBUIDORA SUR" };
    // A blank kind asks for contacts without a kind. None is stored, so the list is empty instead
    // of showing everybody.
    QTest::newRow("no kind") << "" << QStringList {};
}

void ContactWindowsTest::thePickListShowsOnlyTheKindItsCallerSetInAnyCase()
{
    QFETCH(QString, kind);
    QFETCH(QStringList, names);
    addContact(1, "CLIENTE", "CASA VERDE");
    addContact(2, "PROVEEDOR", "DISTRIBUIDORA SUR");
    // Stored in small letters, so the comparison is tried on the record's side as well as on the
    // caller's.
    addContact(3, "cliente", "ANDES SAC");
    addContact(4, "PROVEEDOR", "AGRO PROVEE");
    addContact(5, "CLIENTE", "BODEGA LUZ");
    // The list takes its kind from this global when it opens, so it has to be set before open().
    Gd_Tipo_Contacto = kind.toStdString();

    auto* list = open<SELECTCONTACTO>(Request::Select);
    QVERIFY(list->hostWindow());
    QCOMPARE(column(*list, 0), names);
    QVERIFY(list->control(SELECTCONTACTO::Select)->isVisible());

    if (!names.isEmpty()) {
        // The user works in another window and comes back: the list is read again and the contact
        // highlighted before is the one highlighted, and chosen, now.
        list->browseList(0).chooseRow(0);
        comeBackTo(*list);
        QCOMPARE(list->browseList(0).table()->currentIndex().row(), 0);
        QCOMPARE(column(*list, 0), names);
        QVERIFY(list->press(SELECTCONTACTO::Select));
        QVERIFY(list->answer().completed());
        const Contacto* chosen = list->answer().recordAs<Contacto>();
        QVERIFY(chosen);
        // Row 0 was highlighted before leaving the window, so the record handed back must carry
        // the first name expected.
        QCOMPARE(QString::fromStdString(chosen->CONRAZ.str()), names.front());
    }
}

void ContactWindowsTest::thePickListKeepsTheKindItOpenedWithAndHandsItToANewContact()
{
    addContact(1, "CLIENTE", "CASA VERDE");
    addContact(2, "PROVEEDOR", "DISTRIBUIDORA SUR");
    Gd_Tipo_Contacto = "PROVEEDOR";
    auto* list = open<SELECTCONTACTO>(Request::Select);
    // Another window sets its own kind while the list is open.
    Gd_Tipo_Contacto = "CLIENTE";
    // The kind was taken at opening. A list that read the global again would now show clients and
    // label a new supplier as a client.
    QCOMPARE(QString::fromStdString(list->kind()), QString("PROVEEDOR"));

    std::optional<Contacto> handed;
    // Plays the part of the contact form. The record is copied because the pointer comes from this
    // call's request, while the checks run after the call has ended.
    answer_ = [&](std::string_view name, const CallRequest& request) -> std::optional<CallAnswer> {
        if (name == "UPDATECONTACTO" && request.request == Request::Insert)
            if (const Contacto* contact = request.recordAs<Contacto>())
                handed = *contact;
        return CallAnswer {};
    };
    QVERIFY(list->press(SELECTCONTACTO::Insert));
    QVERIFY(handed);
    QCOMPARE(QString::fromStdString(handed->CONTIPO.str()), QString("PROVEEDOR"));
    // Nothing was stored by the call, and the list still leaves out CASA VERDE although the global
    // now says CLIENTE.
    QCOMPARE(column(*list, 0), QStringList { "DISTRIBUIDORA SUR" });

    // The contact form takes that kind for the new contact, not the global's.
    addZone(1, "CERCADO");
    // The global is still CLIENTE here, so PROVEEDOR in the form's record can only come from the
    // contact handed over.
    auto* form = open<UPDATECONTACTO>(Request::Insert, *handed);
    QVERIFY(form->hostWindow());
    QCOMPARE(QString::fromStdString(form->contacts.rec.CONTIPO.str()), QString("PROVEEDOR"));
    form->procedureReturn();
}

void ContactWindowsTest::aClientFormHasItsThreeTabsGuardedByTheirRights()
{
    // Access, OK, Cancelar, Ayuda and Bitacora, but not Cobranzas.
    rights_->masks["UpdateCliente"] = 0x1 | 0x2 | 0x4 | 0x8 | 0x20;
    auto* form = open<UPDATECLIENTE>(Request::Insert);
    QVERIFY(form->hostWindow());
    auto* sheet = form->control<QTabWidget>(UPDATECLIENTE::Sheet);
    QVERIFY(sheet);
    QCOMPARE(sheet->count(), 3);
    QCOMPARE(sheet->tabText(0).remove('&'), QString("General"));
    QCOMPARE(sheet->tabText(1).remove('&'), QString("Cobranzas"));
    QCOMPARE(sheet->tabText(2).remove('&'), QString("Bitacora"));
    // A missing right disables the tab but does not remove it: the count above is still 3. Without
    // 0x10 Cobranzas and its Monday check box are off, while 0x20 keeps Bitacora on.
    QVERIFY(!form->control(UPDATECLIENTE::Collections)->isEnabled());
    QVERIFY(!form->control(UPDATECLIENTE::MondayCheck)->isEnabled());
    QVERIFY(form->control(UPDATECLIENTE::Log)->isEnabled());
    // The help button's number equals the count of controls, so it has to remain the last one
    // numbered.
    QCOMPARE(form->helpButton(), form->controlCount());
    // The day check boxes are numbered in a row from MondayCheck, so MondayCheck + 6 is the
    // seventh. A control numbered in between would break this addressing.
    for (int day = 0; day < 7; ++day)
        QVERIFY(form->control<QCheckBox>(UPDATECLIENTE::MondayCheck + day));
    QCOMPARE(form->windowTitle(), QString("Agregando un Cliente"));
    form->procedureReturn();

    // The opposite case: 0x10 is granted and 0x20 is not, so Cobranzas responds and the log list
    // does not.
    rights_->masks["UpdateCliente"] = 0x1 | 0x2 | 0x4 | 0x8 | 0x10;
    form = open<UPDATECLIENTE>(Request::Insert);
    QVERIFY(form->control(UPDATECLIENTE::MondayCheck)->isEnabled());
    QVERIFY(!form->control(UPDATECLIENTE::LogList)->isEnabled());
    form->procedureReturn();
}

void ContactWindowsTest::onlyLevelThreeMayEditTheCreationDateAndStartsThere_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<bool>("editable");
    QTest::newRow("level 2") << 2 << false;
    QTest::newRow("level 3") << 3 << true;
    QTest::newRow("level 4") << 4 << false;
}

void ContactWindowsTest::onlyLevelThreeMayEditTheCreationDateAndStartsThere()
{
    QFETCH(int, level);
    QFETCH(bool, editable);
    // Set before the form opens, because the creation date must already be enabled or disabled
    // when open() returns.
    rights_->level = level;
    auto* form = open<UPDATECLIENTE>(Request::Insert);
    QVERIFY(form->hostWindow());
    QCOMPARE(form->control(UPDATECLIENTE::Created)->isEnabled(), editable);
    if (editable) {
        // Focus can depend on events still waiting in the queue, so they are processed before
        // asking which control has it.
        QApplication::processEvents();
        QCOMPARE(QApplication::focusWidget(), form->control(UPDATECLIENTE::Created));
    }
    form->procedureReturn();
}

void ContactWindowsTest::aNewClientIsStoredWithItsRulesAndTheChosenZoneFillsTheDeliveryPlace()
{
    addZone(3, "SURQUILLO");
    Gd_Tipo_Contacto = "PROVEEDOR"; // the client form does not take it
    auto* form = open<UPDATECLIENTE>(Request::Insert);
    QVERIFY(form->hostWindow());
    type(form, UPDATECLIENTE::Name, "FERRETERIA EL SOL");
    type(form, UPDATECLIENTE::Address, "AV. PRINCIPAL 120");
    // Entering the zone is what fills the blank place, and it uses the address, so the address is
    // typed first. Code 3 finds SURQUILLO and gives the text checked below.
    type(form, UPDATECLIENTE::Zone, "3");
    QCOMPARE(
        form->control<QLineEdit>(UPDATECLIENTE::Place)->text().trimmed(), QString("AV. PRINCIPAL 120 - SURQUILLO"));
    QVERIFY(form->press(form->okButton()));
    QVERIFY(form->answer().completed());

    // Read back through a separate File, so the checks see what was stored and not what the form
    // still holds in memory.
    File<Contacto> contacts;
    QVERIFY(contacts.open());
    // No code was typed: the form has to number the first contact 1 itself. The key field is
    // filled before get(), which looks the record up by it.
    contacts.rec.CONCOD = 1;
    QVERIFY(contacts.get("Contac01"));
    QCOMPARE(QString::fromStdString(contacts.rec.CONTIPO.str()), QString("CLIENTE"));
    QCOMPARE(QString::fromStdString(contacts.rec.ESTADO.str()), QString("ACTIVO"));
    // The three flags are joined to be compared at once: NO, NO and SI make NONOSI.
    QCOMPARE(
        QString::fromStdString(contacts.rec.AGERET.str() + contacts.rec.FACTORING.str() + contacts.rec.ULTPRE.str()),
        QString("NONOSI"));
    QCOMPARE(contacts.rec.FECHA_CREACION, today());
    QCOMPARE(contacts.rec.FECHA_MODIFICACION, today());
    QCOMPARE(QString::fromStdString(contacts.rec.LUGLLE.str()), QString("AV. PRINCIPAL 120 - SURQUILLO"));
}

void ContactWindowsTest::okWithAZoneThatDoesNotExistOpensThePickListAndCompletesOnlyWithAZone()
{
    addZone(7, "CHORRILLOS");
    Gd_Tipo_Contacto = "CLIENTE";
    auto* form = open<UPDATECONTACTO>(Request::Insert);
    QVERIFY(form->hostWindow());
    type(form, UPDATECONTACTO::Name, "PANADERIA LOS ANDES");
    type(form, UPDATECONTACTO::Address, "JR. LIMA 4");

    // The zone was never touched: OK opens the zone pick list, and closing it keeps the form open.
    QVERIFY(form->press(OkButton));
    // Comparing the whole vector shows that the zone list was called once and that no other window
    // was called.
    QCOMPARE(calls_, std::vector<std::string> { "BROWSEZONA" });
    QVERIFY(!form->hasReturned());

    // Chosen the second time: the form completes with the place filled in.
    answer_ = [](std::string_view, const CallRequest&) -> std::optional<CallAnswer> {
        // Plays a user who picks zone 7: a completed answer carrying the Zona record is how the
        // choice gets back to the form. The same zone was stored at the start of the test, so it
        // exists on file.
        Zona zone;
        zone.ZONCOD = 7;
        zone.ZONNOM = "CHORRILLOS";
        return CallAnswer { Response::Completed, zone };
    };
    // The same form, still open with its name and address, gets a second OK; what has changed is
    // that the pick list now returns a zone.
    QVERIFY(form->press(OkButton));
    QVERIFY(form->answer().completed());
    const Contacto* written = form->answer().recordAs<Contacto>();
    QVERIFY(written);
    QCOMPARE(written->ZONCOD, 7);
    QCOMPARE(QString::fromStdString(written->CONTIPO.str()), QString("CLIENTE"));
    // The zone was picked and not typed, yet the place is composed in the same way.
    QCOMPARE(QString::fromStdString(written->LUGLLE.str()), QString("JR. LIMA 4 - CHORRILLOS"));
}

// The client's log is a list of its own kind inside the form: Insert, Delete, Ctrl+Enter and a double
// click reach the entry form with the highlighted entry (another client's entries are not listed), and
// an entry the form writes is the one highlighted when it closes.
void ContactWindowsTest::theLogListActsOnItsKeysAndShowsTheEntryJustWritten_data()
{
    // The last column is the remark expected in the record passed to the entry form: blank for a
    // new entry, MARTES for the others, which act on an existing one.
    QTest::addColumn<QString>("action");
    QTest::addColumn<int>("request");
    QTest::addColumn<QString>("handed");
    QTest::newRow("Insert adds an entry of this client") << "insert" << int(Request::Insert) << "";
    QTest::newRow("Ctrl+Enter changes the highlighted entry") << "ctrl+enter" << int(Request::Change) << "MARTES";
    QTest::newRow("a double click changes the entry clicked") << "double click" << int(Request::Change) << "MARTES";
    QTest::newRow("Delete deletes the highlighted entry") << "delete" << int(Request::Delete) << "MARTES";
}

void ContactWindowsTest::theLogListActsOnItsKeysAndShowsTheEntryJustWritten()
{
    QFETCH(QString, action);
    QFETCH(int, request);
    QFETCH(QString, handed);
    addContact(7, "CLIENTE", "CASA VERDE");
    addContact(8, "CLIENTE", "CASA AZUL");
    addLogEntry(7, 80001, "LUNES");
    addLogEntry(7, 80002, "MARTES");
    // Dated between two entries of client 7, so a list that went by date and ignored the client
    // would show it in the middle.
    addLogEntry(8, 80003, "DE OTRO CLIENTE");
    addLogEntry(7, 80004, "JUEVES");
    Contacto client;
    client.CONCOD = 7;
    auto* form = open<UPDATECLIENTE>(Request::Change, client);
    // Page 2 is Bitacora. It is brought to the front so that the list is visible when it receives
    // keys and clicks.
    form->control<QTabWidget>(UPDATECLIENTE::Sheet)->setCurrentIndex(2);
    auto* log = form->control<QTableView>(UPDATECLIENTE::LogList);
    QCOMPARE(column(log, 4), (QStringList { "LUNES", "MARTES", "JUEVES" }));
    // Row 1 is MARTES. The keys act on this highlighted row, and the double click below is given
    // the same row number.
    log->setCurrentIndex(log->model()->index(1, 0));

    // Stays empty if the action never reaches the entry form, which tells a missing call from one
    // with the wrong request.
    std::optional<CallRequest> called;
    // Plays the entry form. Change and Delete are noted and get an empty answer, with nothing
    // altered on file; Insert goes on to store an entry and return it as completed, as a user
    // pressing OK would.
    answer_ = [&](std::string_view name, const CallRequest& r) -> std::optional<CallAnswer> {
        if (name != "UPDATECLIEBITA")
            return CallAnswer {};
        called = r;
        if (r.request != Request::Insert)
            return CallAnswer {};
        // Starting from the record handed over keeps its client code, 7. With another code the new
        // entry would not be listed in this form.
        ClieBita written = *r.recordAs<ClieBita>();
        written.FECHA = 80005;
        written.HORA = toStdTime(10, 0, 0);
        written.DESCRIPCION = "NUEVA";
        // The list reads its rows from the file, so the entry has to be stored before the
        // completed answer is returned.
        addRecord<ClieBita>([&](ClieBita& entry) { entry = written; });
        return CallAnswer { Response::Completed, written };
    };
    actOn(log, action, 1);

    QVERIFY(called);
    QCOMPARE(int(called->request), request);
    const ClieBita* entry = called->recordAs<ClieBita>();
    QVERIFY(entry);
    // Applies to Insert too: the form must put its client's code into the new entry before
    // calling.
    QCOMPARE(entry->CONCOD, 7);
    QCOMPARE(QString::fromStdString(entry->DESCRIPCION.str()).trimmed(), handed);
    if (called->request == Request::Insert) {
        // Day 80005 is later than the others, so NUEVA becomes the fourth row, and the highlight
        // has to move from row 1 to row 3.
        QCOMPARE(column(log, 4), (QStringList { "LUNES", "MARTES", "JUEVES", "NUEVA" }));
        QCOMPARE(log->currentIndex().row(), 3);
        // The form's own log record must be on the new entry as well, not just the highlight in
        // the table.
        QCOMPARE(form->log.rec.FECHA, 80005);
    }
    QVERIFY(form->press(CancelButton));
}

void ContactWindowsTest::theSelectedTabOfTheClientFormIsRed()
{
    auto* form = open<UPDATECLIENTE>(Request::Insert);
    auto* sheet = form->control<QTabWidget>(UPDATECLIENTE::Sheet);
    const QColor red(255, 0, 0);
    // Checked before any tab is changed, so the colour has to be set when the form opens and not
    // just on a switch.
    QCOMPARE(sheet->tabBar()->tabTextColor(0), red);
    sheet->setCurrentIndex(2);
    QCOMPARE(sheet->tabBar()->tabTextColor(2), red);
    // The tab left behind must lose its red, or the tabs already visited would look selected too.
    QVERIFY(sheet->tabBar()->tabTextColor(0) != red);
    QVERIFY(sheet->tabBar()->styleSheet().contains("bold"));
    QVERIFY(form->press(CancelButton));
}

} // namespace vlm::test

// Supplies the program's entry point, which runs the class. The moc include after it is needed
// because a Q_OBJECT class declared in a .cpp file must have its generated code compiled together
// with it.
VELMOR_QT_TEST_MAIN(tst_contact_windows, vlm::test::ContactWindowsTest)
#include "contact_windows_test.moc"
