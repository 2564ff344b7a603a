// Qt's headers come first: moc cannot read <compare> unless Qt has read it before.
// clang-format off
#include <QApplication>
#include <QLineEdit>
#include <QMainWindow>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
// clang-format on

#include "dictionary/all_files.h"
#include "dictionary/globals.h"
#include "masters/windows/select_contacto.h"
#include "masters/windows/update_cliente.h"
#include "masters/windows/update_contacto.h"
#include "shell/support/form/form_history.h"
#include "shell/support/procedure_call.h"
#include "shell/support/tests/support_test_kit.h"

#include <memory>

namespace vlm::test {

using masters::SELECTCONTACTO;
using masters::UPDATECLIENTE;
using masters::UPDATECONTACTO;

class ContactWindowsTest : public QObject {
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

private:
    static void addContact(Long code, const char* kind, const char* name);
    static void addZone(Long code, const char* name);
    template <class P> P* open(Request request, std::any record = {});
    QStringList shownNames(SELECTCONTACTO* list);

    std::unique_ptr<InstallFolder> folder_;
    std::unique_ptr<FakeRights> rights_;
    std::unique_ptr<WarningRecorder> warnings_;
    std::unique_ptr<QMainWindow> frame_;
    std::vector<std::unique_ptr<Procedure>> windowless_;
    std::vector<std::string> calls_;
    std::function<std::optional<CallAnswer>(std::string_view, const CallRequest&)> answer_;
};

void ContactWindowsTest::init()
{
    folder_ = std::make_unique<InstallFolder>();
    for (const FileDecl* decl : allFiles())
        if (decl->place == FilePlace::SharedData)
            *decl->nameVariable = std::string(decl->label) + ".tps";
    rights_ = std::make_unique<FakeRights>();
    rights_->masks = { { "SelectContacto", 0x7F }, { "UpdateContacto", 0x1F }, { "UpdateCliente", 0x3F } };
    warnings_ = std::make_unique<WarningRecorder>();
    FormHistory::forgetAll();
    frame_ = std::make_unique<QMainWindow>();
    frame_->show();
    calls_.clear();
    answer_ = {};
    interceptCalls([this](std::string_view name, const CallRequest& request) -> std::optional<CallAnswer> {
        calls_.emplace_back(name);
        if (answer_)
            return answer_(name, request);
        return CallAnswer {};
    });
    Gd_Tipo_Contacto = "";
}

void ContactWindowsTest::cleanup()
{
    interceptCalls({});
    windowless_.clear();
    frame_.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    warnings_.reset();
    rights_.reset();
    for (const FileDecl* decl : allFiles())
        if (decl->nameVariable)
            *decl->nameVariable = "";
    folder_.reset();
    Gd_Tipo_Contacto = "";
}

void ContactWindowsTest::addContact(Long code, const char* kind, const char* name)
{
    File<Contacto> contacts;
    QVERIFY(contacts.open());
    contacts.rec.CONCOD = code;
    contacts.rec.CONTIPO = kind;
    contacts.rec.CONRAZ = name;
    QVERIFY(contacts.add());
}

void ContactWindowsTest::addZone(Long code, const char* name)
{
    File<Zona> zones;
    QVERIFY(zones.open());
    zones.rec.ZONCOD = code;
    zones.rec.ZONNOM = name;
    QVERIFY(zones.add());
}

template <class P> P* ContactWindowsTest::open(Request request, std::any record)
{
    auto window = std::make_unique<P>();
    P* raw = window.get();
    raw->begin({ request, std::move(record) }, Procedure::Mode::Called, frame_.get());
    if (raw->hostWindow())
        window.release();
    else
        windowless_.push_back(std::move(window));
    return raw;
}

QStringList ContactWindowsTest::shownNames(SELECTCONTACTO* list)
{
    QStringList names;
    QAbstractItemModel* model = list->browseList(0).table()->model();
    for (int row = 0; row < model->rowCount(); ++row) {
        const QString name = model->index(row, 0).data().toString().trimmed();
        if (!name.isEmpty())
            names << name;
    }
    return names;
}

void ContactWindowsTest::thePickListShowsOnlyTheKindItsCallerSetInAnyCase_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QStringList>("names");
    QTest::newRow("clients") << "CLIENTE" << QStringList { "ANDES SAC", "BODEGA LUZ", "CASA VERDE" };
    QTest::newRow("clients asked in lower case") << "cliente" << QStringList { "ANDES SAC", "BODEGA LUZ", "CASA VERDE" };
    QTest::newRow("providers") << "PROVEEDOR" << QStringList { "AGRO PROVEE", "DISTRIBUIDORA SUR" };
    QTest::newRow("no kind") << "" << QStringList {};
}

void ContactWindowsTest::thePickListShowsOnlyTheKindItsCallerSetInAnyCase()
{
    QFETCH(QString, kind);
    QFETCH(QStringList, names);
    addContact(1, "CLIENTE", "CASA VERDE");
    addContact(2, "PROVEEDOR", "DISTRIBUIDORA SUR");
    addContact(3, "cliente", "ANDES SAC");
    addContact(4, "PROVEEDOR", "AGRO PROVEE");
    addContact(5, "CLIENTE", "BODEGA LUZ");
    Gd_Tipo_Contacto = kind.toStdString();

    auto* list = open<SELECTCONTACTO>(Request::Select);
    QVERIFY(list->hostWindow());
    QCOMPARE(shownNames(list), names);
    QVERIFY(list->control(SELECTCONTACTO::Select)->isVisible());

    if (!names.isEmpty()) {
        QVERIFY(list->press(SELECTCONTACTO::Select));
        QVERIFY(list->answer().completed());
        const Contacto* chosen = list->answer().recordAs<Contacto>();
        QVERIFY(chosen);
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
    QCOMPARE(QString::fromStdString(list->kind()), QString("PROVEEDOR"));

    std::optional<Contacto> handed;
    answer_ = [&](std::string_view name, const CallRequest& request) -> std::optional<CallAnswer> {
        if (name == "UPDATECONTACTO" && request.request == Request::Insert)
            if (const Contacto* contact = request.recordAs<Contacto>())
                handed = *contact;
        return CallAnswer {};
    };
    QVERIFY(list->press(SELECTCONTACTO::Insert));
    QVERIFY(handed);
    QCOMPARE(QString::fromStdString(handed->CONTIPO.str()), QString("PROVEEDOR"));
    QCOMPARE(shownNames(list), QStringList { "DISTRIBUIDORA SUR" });

    // The contact form takes that kind for the new contact, not the global's.
    addZone(1, "CERCADO");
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
    QVERIFY(!form->control(UPDATECLIENTE::Collections)->isEnabled());
    QVERIFY(!form->control(UPDATECLIENTE::MondayCheck)->isEnabled());
    QVERIFY(form->control(UPDATECLIENTE::Log)->isEnabled());
    QCOMPARE(form->controlCount(), UPDATECLIENTE::Help);
    // Each day's check box leads its seven controls.
    for (int day = 0; day < 7; ++day)
        QVERIFY(form->control(UPDATECLIENTE::MondayCheck + day * UPDATECLIENTE::ControlsPerDay));
    QCOMPARE(form->windowTitle(), QString("Agregando un Cliente"));
    form->procedureReturn();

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
    rights_->level = level;
    auto* form = open<UPDATECLIENTE>(Request::Insert);
    QVERIFY(form->hostWindow());
    QCOMPARE(form->control(UPDATECLIENTE::Created)->isEnabled(), editable);
    if (editable) {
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
    form->control<QLineEdit>(UPDATECLIENTE::Name)->setText("FERRETERIA EL SOL");
    emit form->control<QLineEdit>(UPDATECLIENTE::Name)->editingFinished();
    form->control<QLineEdit>(UPDATECLIENTE::Address)->setText("AV. PRINCIPAL 120");
    emit form->control<QLineEdit>(UPDATECLIENTE::Address)->editingFinished();
    form->control<QLineEdit>(UPDATECLIENTE::Zone)->setText("3");
    emit form->control<QLineEdit>(UPDATECLIENTE::Zone)->editingFinished();
    QCOMPARE(form->control<QLineEdit>(UPDATECLIENTE::Place)->text().trimmed(), QString("AV. PRINCIPAL 120 - SURQUILLO"));
    QVERIFY(form->press(UPDATECLIENTE::Ok));
    QVERIFY(form->answer().completed());

    File<Contacto> contacts;
    QVERIFY(contacts.open());
    contacts.rec.CONCOD = 1;
    QVERIFY(contacts.get("Contac01"));
    QCOMPARE(QString::fromStdString(contacts.rec.CONTIPO.str()), QString("CLIENTE"));
    QCOMPARE(QString::fromStdString(contacts.rec.ESTADO.str()), QString("ACTIVO"));
    QCOMPARE(QString::fromStdString(contacts.rec.AGERET.str() + contacts.rec.FACTORING.str() + contacts.rec.ULTPRE.str()),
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
    form->control<QLineEdit>(UPDATECONTACTO::Name)->setText("PANADERIA LOS ANDES");
    emit form->control<QLineEdit>(UPDATECONTACTO::Name)->editingFinished();
    form->control<QLineEdit>(UPDATECONTACTO::Address)->setText("JR. LIMA 4");
    emit form->control<QLineEdit>(UPDATECONTACTO::Address)->editingFinished();

    // The zone was never touched: OK opens the zone pick list, and closing it keeps the form open.
    QVERIFY(form->press(UPDATECONTACTO::Ok));
    QCOMPARE(calls_, std::vector<std::string> { "BROWSEZONA" });
    QVERIFY(!form->hasReturned());

    // Chosen the second time: the form completes with the place filled in.
    answer_ = [](std::string_view, const CallRequest&) -> std::optional<CallAnswer> {
        Zona zone;
        zone.ZONCOD = 7;
        zone.ZONNOM = "CHORRILLOS";
        return CallAnswer { Response::Completed, zone };
    };
    QVERIFY(form->press(UPDATECONTACTO::Ok));
    QVERIFY(form->answer().completed());
    const Contacto* written = form->answer().recordAs<Contacto>();
    QVERIFY(written);
    QCOMPARE(written->ZONCOD, 7);
    QCOMPARE(QString::fromStdString(written->CONTIPO.str()), QString("CLIENTE"));
    QCOMPARE(QString::fromStdString(written->LUGLLE.str()), QString("JR. LIMA 4 - CHORRILLOS"));
}

} // namespace vlm::test

QTEST_MAIN(vlm::test::ContactWindowsTest)
#include "contact_windows_test.moc"
