// The salesman-client link form, driven as the links list calls it.

// Qt's headers come first: moc cannot read <compare> unless Qt has read it before.
// clang-format off
#include <QApplication>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QTableView>
#include <QTest>
// clang-format on

#include "dictionary/all_files.h"
#include "dictionary/engine/file.h"
#include "dictionary/globals.h"
#include "dictionary/records/contacto.h"
#include "dictionary/records/venclien.h"
#include "dictionary/records/vendedor.h"
#include "masters/procedures.h"
#include "masters/windows/browse_venclien.h"
#include "masters/windows/update_venclien.h"
#include "shell/support/form/form_history.h"
#include "shell/support/procedure_call.h"
#include "shell/support/procedure_registry.h"
#include "shell/support/tests/support_test_kit.h"

#include <memory>
#include <vector>

namespace vlm::test {

using masters::BROWSEVENCLIEN;
using masters::UPDATEVENCLIEN;

class VenClienWindowsTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { masters::registerProcedures(ProcedureRegistry::instance()); }
    void init();
    void cleanup();

    void aRepeatedPairOrATakenClientIsRefusedWithItsName();
    void aLinkToAMissingSalesmanIsNotSaved();
    void theBrowseListsClientsWhateverKindWasSetBefore();

private:
    UPDATEVENCLIEN* openInsert();
    static void type(Procedure* form, int number, const QString& text);
    static void addSalesman(Long code, const char* name);
    static void addContact(Long code, const char* name);
    static void addLink(Long salesman, Long client);
    static std::int64_t linkCount();

    std::unique_ptr<InstallFolder> folder_;
    std::unique_ptr<FakeRights> rights_;
    std::unique_ptr<WarningRecorder> warnings_;
    std::unique_ptr<EndRecorder> end_;
    std::unique_ptr<QMainWindow> frame_;
    std::vector<std::unique_ptr<Procedure>> windowless_;
};

void VenClienWindowsTest::init()
{
    folder_ = std::make_unique<InstallFolder>();
    for (const FileDecl* decl : allFiles())
        if (decl->place == FilePlace::SharedData)
            *decl->nameVariable = std::string(decl->label) + ".tps";
    rights_ = std::make_unique<FakeRights>();
    rights_->masks["BrowseVenClien"] = 15;
    warnings_ = std::make_unique<WarningRecorder>();
    end_ = std::make_unique<EndRecorder>();
    FormHistory::forgetAll();
    frame_ = std::make_unique<QMainWindow>();
    frame_->setCentralWidget(new QMdiArea);
    frame_->show();
    addSalesman(1, "PEREZ, JUAN");
    addSalesman(2, "QUISPE, ANA");
    addContact(100, "BODEGA SAN JOSE");
    addContact(200, "FERRETERIA LIMA");
    addLink(1, 100);
}

void VenClienWindowsTest::cleanup()
{
    interceptCalls({});
    driveModalCalls({});
    windowless_.clear();
    frame_.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    end_.reset();
    warnings_.reset();
    rights_.reset();
    for (const FileDecl* decl : allFiles())
        if (decl->nameVariable)
            *decl->nameVariable = "";
    folder_.reset();
}

UPDATEVENCLIEN* VenClienWindowsTest::openInsert()
{
    auto form = std::make_unique<UPDATEVENCLIEN>();
    UPDATEVENCLIEN* raw = form.get();
    raw->begin({ Request::Insert, VenClien {} }, Procedure::Mode::Called, frame_.get());
    if (raw->hostWindow())
        form.release();
    else
        windowless_.push_back(std::move(form));
    return raw;
}

void VenClienWindowsTest::type(Procedure* form, int number, const QString& text)
{
    auto* edit = form->control<QLineEdit>(number);
    QVERIFY(edit);
    edit->setText(text);
    emit edit->editingFinished();
}

void VenClienWindowsTest::addSalesman(Long code, const char* name)
{
    File<Vendedor> file;
    QVERIFY(file.open());
    file.rec.VENCOD = code;
    file.rec.VENNOM = name;
    QVERIFY(file.add());
}

void VenClienWindowsTest::addContact(Long code, const char* name)
{
    File<Contacto> file;
    QVERIFY(file.open());
    file.rec.CONCOD = code;
    file.rec.CONRAZ = name;
    file.rec.CONTIPO = "CLIENTE";
    QVERIFY(file.add());
}

void VenClienWindowsTest::addLink(Long salesman, Long client)
{
    File<VenClien> file;
    QVERIFY(file.open());
    file.rec.VENCOD = salesman;
    file.rec.CONCOD = client;
    QVERIFY(file.add());
}

std::int64_t VenClienWindowsTest::linkCount()
{
    File<VenClien> file;
    return file.open() ? file.records() : -1;
}

void VenClienWindowsTest::aRepeatedPairOrATakenClientIsRefusedWithItsName()
{
    const struct {
        const char* salesman;
        const char* label;
    } cases[] = { { "1", "Vendedor Cliente" }, { "2", "Cliente" } };
    for (const auto& c : cases) {
        warnings_->shown.clear();
        UPDATEVENCLIEN* form = openInsert();
        QCOMPARE(form->hostWindow()->windowTitle(), QString("Agregando un Cliente"));
        type(form, UPDATEVENCLIEN::Salesman, c.salesman);
        type(form, UPDATEVENCLIEN::Client, "100");
        form->press(form->okButton());
        QVERIFY(!form->hasReturned());
        QCOMPARE(warnings_->ids(), std::vector<int> { 24 });
        QVERIFY(warnings_->shown[0].text.ends_with(std::string("key:") + c.label));
        form->press(form->cancelButton());
    }
    QCOMPARE(linkCount(), std::int64_t { 1 });

    UPDATEVENCLIEN* form = openInsert();
    type(form, UPDATEVENCLIEN::Salesman, "2");
    type(form, UPDATEVENCLIEN::Client, "200");
    QCOMPARE(form->control<QLineEdit>(UPDATEVENCLIEN::SalesmanName)->text().trimmed(), QString("QUISPE, ANA"));
    form->press(form->okButton());
    QCOMPARE(form->answer().response, Response::Completed);
    QCOMPARE(linkCount(), std::int64_t { 2 });
}

void VenClienWindowsTest::aLinkToAMissingSalesmanIsNotSaved()
{
    driveModalCalls([](Procedure& pickList) { pickList.press(pickList.controlCount() - 1); });
    interceptCalls([](std::string_view, const CallRequest&) -> std::optional<CallAnswer> { return CallAnswer {}; });
    UPDATEVENCLIEN* form = openInsert();
    type(form, UPDATEVENCLIEN::Salesman, "9");
    type(form, UPDATEVENCLIEN::Client, "200");
    form->press(form->okButton());
    QVERIFY(!form->hasReturned());
    QCOMPARE(linkCount(), std::int64_t { 1 });
    form->press(form->cancelButton());
}

void VenClienWindowsTest::theBrowseListsClientsWhateverKindWasSetBefore()
{
    Gd_Tipo_Contacto = "PROVEEDOR";
    auto owned = std::make_unique<BROWSEVENCLIEN>();
    BROWSEVENCLIEN* browse = owned.get();
    QVERIFY(startProcedure(std::move(owned), frame_.get()));
    QCOMPARE(Gd_Tipo_Contacto.str(), std::string("CLIENTE"));
    const QAbstractItemModel* model = browse->browseList(0).table()->model();
    QCOMPARE(model->rowCount(), 1);
    QCOMPARE(model->index(0, 0).data().toString().trimmed(), QString("PEREZ, JUAN"));
    QCOMPARE(model->index(0, 1).data().toString().trimmed(), QString("BODEGA SAN JOSE"));
    browse->press(BROWSEVENCLIEN::Close);
}

} // namespace vlm::test

QTEST_MAIN(vlm::test::VenClienWindowsTest)
#include "venclien_windows_test.moc"
