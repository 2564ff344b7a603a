// The salesman-client link form, driven as the links list calls it.

// Qt's headers come first: moc cannot read <compare> unless Qt has read it before.
// clang-format off
#include <QApplication>
#include <QLineEdit>
#include <QTableView>
#include <QTest>
// clang-format on

#include "dictionary/engine/file.h"
#include "dictionary/globals.h"
#include "dictionary/records/contacto.h"
#include "dictionary/records/venclien.h"
#include "dictionary/records/vendedor.h"
#include "masters/procedures.h"
#include "masters/windows/browse_venclien.h"
#include "masters/windows/update_venclien.h"
#include "shell/support/procedure_call.h"
#include "shell/support/procedure_registry.h"
#include "shell/support/tests/qt_test_program.h"
#include "shell/support/tests/support_test_kit.h"
#include "shell/support/tests/window_test_bench.h"

#include <memory>
#include <vector>

namespace vlm::test {

using masters::BROWSEVENCLIEN;
using masters::UPDATEVENCLIEN;

// Qt Test runs init and cleanup around each test slot, so every test starts from the same two
// salesmen, two clients and one link. QObject has to be the first base class, because moc requires
// it.
class VenClienWindowsTest : public QObject, public WindowTestBench {
    Q_OBJECT

private slots:
    // Runs once, before the first init; the registry is a single shared instance, so it is not
    // filled again for each test.
    void initTestCase() { masters::registerProcedures(ProcedureRegistry::instance()); }
    void init();
    void cleanup();

    void aRepeatedPairOrATakenClientIsRefusedWithItsName();
    void aLinkToAMissingSalesmanIsNotSaved();
    void theBrowseListsClientsWhateverKindWasSetBefore();

private:
    // Starts from an empty link, so both codes must be typed by the test.
    UPDATEVENCLIEN* openInsert() { return open<UPDATEVENCLIEN>(Request::Insert, VenClien {}); }
    static void addSalesman(Long code, const char* name);
    static void addContact(Long code, const char* name);
    static void addLink(Long salesman, Long client);
    static std::int64_t linkCount();
};

void VenClienWindowsTest::init()
{
    openBench();
    rights_->masks["BrowseVenClien"] = 15;
    addSalesman(1, "PEREZ, JUAN");
    addSalesman(2, "QUISPE, ANA");
    addContact(100, "BODEGA SAN JOSE");
    addContact(200, "FERRETERIA LIMA");
    // Client 100 is taken by salesman 1 and client 200 is free. The refusals and the accepted link
    // below rest on this.
    addLink(1, 100);
}

void VenClienWindowsTest::cleanup()
{
    closeBench();
}

void VenClienWindowsTest::addSalesman(Long code, const char* name)
{
    addRecord<Vendedor>([&](Vendedor& salesman) {
        salesman.VENCOD = code;
        salesman.VENNOM = name;
    });
}

void VenClienWindowsTest::addContact(Long code, const char* name)
{
    addRecord<Contacto>([&](Contacto& contact) {
        contact.CONCOD = code;
        contact.CONRAZ = name;
        contact.CONTIPO = "CLIENTE";
    });
}

void VenClienWindowsTest::addLink(Long salesman, Long client)
{
    addRecord<VenClien>([&](VenClien& link) {
        link.VENCOD = salesman;
        link.CONCOD = client;
    });
}

// Counts through a file object of its own. A failed open gives -1, which no expected count equals,
// so it cannot pass for an empty file.
std::int64_t VenClienWindowsTest::linkCount()
{
    File<VenClien> file;
    return file.open() ? file.records() : -1;
}

// Two rules are tried against the link 1-100. Typing 1 and 100 breaks both, and only the pair is
// reported; typing 2 and 100 is a new pair, so the client's own rule refuses it.
void VenClienWindowsTest::aRepeatedPairOrATakenClientIsRefusedWithItsName()
{
    const struct {
        const char* salesman;
        const char* label;
    } cases[] = { { "1", "Vendedor Cliente" }, { "2", "Cliente" } };
    for (const auto& c : cases) {
        // Warnings pile up over the loop; without this the second case would see two ids instead
        // of one.
        warnings_->shown.clear();
        UPDATEVENCLIEN* form = openInsert();
        QCOMPARE(form->hostWindow()->windowTitle(), QString("Agregando un Cliente"));
        type(form, UPDATEVENCLIEN::Salesman, c.salesman);
        type(form, UPDATEVENCLIEN::Client, "100");
        form->press(form->okButton());
        QVERIFY(!form->hasReturned());
        QCOMPARE(warnings_->ids(), std::vector<int> { 24 });
        // The "key:" prefix matters: "Vendedor Cliente" also ends in "Cliente", so the bare label
        // could not tell the two refusals apart.
        QVERIFY(warnings_->shown[0].text.ends_with(std::string("key:") + c.label));
        form->press(form->cancelButton());
    }
    QCOMPARE(linkCount(), std::int64_t { 1 });

    // The same salesman with the free client is accepted, which shows that the second refusal was
    // about client 100 and not about salesman 2.
    UPDATEVENCLIEN* form = openInsert();
    type(form, UPDATEVENCLIEN::Salesman, "2");
    type(form, UPDATEVENCLIEN::Client, "200");
    // The name is filled in from the typed code before OK is pressed.
    QCOMPARE(form->control<QLineEdit>(UPDATEVENCLIEN::SalesmanName)->text().trimmed(), QString("QUISPE, ANA"));
    form->press(form->okButton());
    QCOMPARE(form->answer().response, Response::Completed);
    QCOMPARE(linkCount(), std::int64_t { 2 });
}

void VenClienWindowsTest::aLinkToAMissingSalesmanIsNotSaved()
{
    // A pick list that opens modally would hold up the test, so its last control is pressed at
    // once.
    driveModalCalls([](Procedure& pickList) { pickList.press(pickList.controlCount() - 1); });
    // Intercepted calls get a default answer with no record filled in, so no other salesman is put
    // in place of code 9.
    interceptCalls([](std::string_view, const CallRequest&) -> std::optional<CallAnswer> { return CallAnswer {}; });
    UPDATEVENCLIEN* form = openInsert();
    type(form, UPDATEVENCLIEN::Salesman, "9");
    type(form, UPDATEVENCLIEN::Client, "200");
    form->press(form->okButton());
    QVERIFY(!form->hasReturned());
    // Still only the link made by init.
    QCOMPARE(linkCount(), std::int64_t { 1 });
    form->press(form->cancelButton());
}

void VenClienWindowsTest::theBrowseListsClientsWhateverKindWasSetBefore()
{
    // A kind left by some other window. The browse has to replace it with its own, since the
    // setting is global.
    Gd_Tipo_Contacto = "PROVEEDOR";
    auto* browse = startBrowse<BROWSEVENCLIEN>();
    QVERIFY(browse);
    QCOMPARE(Gd_Tipo_Contacto.str(), std::string("CLIENTE"));
    QCOMPARE(browse->browseList(0).table()->model()->rowCount(), 1);
    // Only the first two columns are compared. They show names, although the link itself holds
    // just the codes 1 and 100.
    QCOMPARE(row(*browse, 0).mid(0, 2), (QStringList { "PEREZ, JUAN", "BODEGA SAN JOSE" }));
    browse->press(BROWSEVENCLIEN::Close);
}

} // namespace vlm::test

// Supplies the program's main. The .moc include after it is needed because the Q_OBJECT class is
// defined in this source file and not in a header.
VELMOR_QT_TEST_MAIN(tst_venclien_windows, vlm::test::VenClienWindowsTest)
#include "venclien_windows_test.moc"
