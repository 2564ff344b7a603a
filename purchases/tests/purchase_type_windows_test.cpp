// The purchase-condition list and form, driven as a user, the menu and a purchase header drive them.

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
#include "dictionary/records/cabmov.h"
#include "dictionary/records/contacto.h"
#include "dictionary/records/tipocomp.h"
#include "purchases/procedures.h"
#include "purchases/windows/browse_tipocomp.h"
#include "purchases/windows/update_tipocomp.h"
#include "shell/support/form/form_history.h"
#include "shell/support/procedure_call.h"
#include "shell/support/procedure_registry.h"
#include "shell/support/tests/qt_test_program.h"
#include "shell/support/tests/support_test_kit.h"
#include "shell/support/tests/window_test_bench.h"
#include "warehouse/documents/tests/support/stock_test_store.h"

#include <memory>
#include <string>
#include <vector>

namespace vlm::test {

using namespace purchases;

// The cases count on an empty store at their start: init opens the bench and cleanup closes it
// around each slot. The static helpers write straight to the files, without going through the form
// under test.
class PurchaseTypeWindowsTest : public QObject, public WindowTestBench {
    Q_OBJECT

private slots:
    void initTestCase() { purchases::registerProcedures(ProcedureRegistry::instance()); }
    void init();
    void cleanup();

    void theFirstConditionGetsCodeOneWithoutPayableAndCancellingRemovesTheNext();
    void aRepeatedDescriptionIsRefusedAsDescripcion();
    void thePickListOpensOnTheCallersConditionAndAnswersTheChosenOne();
    void closingThePickListAnswersNothing();
    void fromTheMenuSeleccionarIsHiddenAndADoubleClickChanges();
    void aChangedCodeMovesItsPurchasesAndContactsButNotTheMarkOnSales();
    void aConditionInUseIsNotDeletedAndItsHeadersAreNamedFirst();

private:
    static void addType(Long code, const char* description);
    static void addHeader(Long nromov, Long tracod, Long codcom);
    static void addContact(Long concod, Long codcom);
    static TipoComp storedType(Long code);
    // The condition codes of every header, in movement order, then of every contact.
    static std::vector<Long> conditionsInUse();
};

void PurchaseTypeWindowsTest::init()
{
    openBench();
    // The four lowest rights, 1 + 2 + 4 + 8. The bit worth 1 is the one that lets the list open:
    // closingThePickListAnswersNothing takes it away and the list no longer appears.
    rights_->masks["BrowseTipoCompra"] = 0x0F;
}

void PurchaseTypeWindowsTest::cleanup()
{
    closeBench();
}

void PurchaseTypeWindowsTest::addType(Long code, const char* description)
{
    File<TipoComp> types;
    QVERIFY(types.open());
    types.rec.CODCOM = code;
    types.rec.DESCOM = description;
    types.rec.CTACTE = "NO";
    QVERIFY(types.add());
}

// TRACOD matters as much as the condition here: a changed condition code carries over to headers
// under Compra and Otra, but not under Venta.
void PurchaseTypeWindowsTest::addHeader(Long nromov, Long tracod, Long codcom)
{
    addRecord<CabMov>([&](CabMov& h) {
        h.NROMOV = nromov;
        h.TRACOD = tracod;
        h.CODCOM = codcom;
    });
}

void PurchaseTypeWindowsTest::addContact(Long concod, Long codcom)
{
    addRecord<Contacto>([&](Contacto& c) {
        c.CONCOD = concod;
        c.CONRAZ = "PROVEEDOR " + std::to_string(concod);
        c.CODCOM = codcom;
    });
}

TipoComp PurchaseTypeWindowsTest::storedType(Long code)
{
    File<TipoComp> types;
    types.open();
    types.rec.CODCOM = code;
    types.get("KeyCodCom");
    return types.rec;
}

std::vector<Long> PurchaseTypeWindowsTest::conditionsInUse()
{
    std::vector<Long> codes;
    for (const CabMov& h : all<CabMov>("CabMov01"))
        codes.push_back(h.CODCOM);
    for (const Contacto& c : all<Contacto>("Contac01"))
        codes.push_back(c.CODCOM);
    return codes;
}

// The insert form stores its record on opening, before OK: the count is already 1 while the
// description is still to be typed. OK then completes that record, and Cancel has to take it out
// again, which is why the second form can show 02 and yet leave a count of 1.
void PurchaseTypeWindowsTest::theFirstConditionGetsCodeOneWithoutPayableAndCancellingRemovesTheNext()
{
    UPDATETIPOCOMP* first = open<UPDATETIPOCOMP>(Request::Insert);
    QVERIFY(first->hostWindow());
    QCOMPARE(first->hostWindow()->windowTitle(), QString("Agregando registro a Tipos de Compra"));
    QCOMPARE(first->control<QLineEdit>(UPDATETIPOCOMP::Code)->text().trimmed(), QString("01"));
    QCOMPARE(first->control<QComboBox>(UPDATETIPOCOMP::Account)->currentText(), QString("NO"));
    QCOMPARE(all<TipoComp>().size(), std::size_t { 1 });
    QCOMPARE(all<TipoComp>().front().CTACTE.str(), std::string("NO"));
    type(first, UPDATETIPOCOMP::Description, "CONTADO");
    type(first, UPDATETIPOCOMP::Days, "15");
    first->press(first->okButton());
    QCOMPARE(first->answer().response, Response::Completed);
    QCOMPARE(all<TipoComp>().front().MAXDIA, 15);

    UPDATETIPOCOMP* second = open<UPDATETIPOCOMP>(Request::Insert);
    QCOMPARE(second->control<QLineEdit>(UPDATETIPOCOMP::Code)->text().trimmed(), QString("02"));
    second->press(second->cancelButton());
    QCOMPARE(second->answer().response, Response::Cancelled);
    QCOMPARE(all<TipoComp>().size(), std::size_t { 1 });
}

// The entry differs from the stored text only in letter case and is still refused. The form stays
// open with the one warning, 24, and the same insert goes through once the description is changed.
void PurchaseTypeWindowsTest::aRepeatedDescriptionIsRefusedAsDescripcion()
{
    addType(1, "CREDITO 30");
    UPDATETIPOCOMP* form = open<UPDATETIPOCOMP>(Request::Insert);
    type(form, UPDATETIPOCOMP::Description, "credito 30");
    form->press(form->okButton());
    QVERIFY(!form->hasReturned());
    QCOMPARE(warnings_->ids(), std::vector<int> { 24 });
    QVERIFY(warned(24, "Descripcion"));
    type(form, UPDATETIPOCOMP::Description, "CREDITO 60");
    form->press(form->okButton());
    QCOMPARE(form->answer().response, Response::Completed);
    QCOMPARE(all<TipoComp>().size(), std::size_t { 2 });
}

void PurchaseTypeWindowsTest::thePickListOpensOnTheCallersConditionAndAnswersTheChosenOne()
{
    addType(1, "CONTADO");
    addType(2, "CREDITO 30");
    addType(3, "ANTICIPADO");
    QStringList highlighted;
    bool selectShown = false;
    // The handler is set before callProcedure because that call does not return until the list has
    // closed. It presses Select without moving the highlight, so the answer is the row the list
    // opened on; the findings are kept in locals and checked after the call.
    driveModalCalls([&](Procedure& procedure) {
        auto& browse = static_cast<BROWSETIPOCOMP&>(procedure);
        selectShown = !browse.control<QPushButton>(BROWSETIPOCOMP::Select)->isHidden();
        highlighted = row(browse, browse.browseList(0).table()->currentIndex().row());
        browse.press(BROWSETIPOCOMP::Select);
    });
    // A purchase header hands its condition's code and whatever else the buffer last held.
    TipoComp handed;
    // Just the code is filled in, so the description CREDITO 30 in the answer comes from the
    // stored record and is not the caller's buffer handed back.
    handed.CODCOM = 2;
    const CallAnswer answer = callProcedure("BROWSETIPOCOMP", { Request::Select, handed }, frame_.get());
    QVERIFY(selectShown);
    QVERIFY(answer.completed());
    QCOMPARE(highlighted.mid(0, 2), (QStringList { "02", "CREDITO 30" }));
    QCOMPARE(answer.recordAs<TipoComp>()->CODCOM, 2);
    QCOMPARE(answer.recordAs<TipoComp>()->DESCOM.str(), std::string("CREDITO 30"));
}

// Covers two ways to a Cancelled answer: the user closes the list, or the rights keep it from
// opening at all. In neither does the valid condition handed in turn into a completed answer.
void PurchaseTypeWindowsTest::closingThePickListAnswersNothing()
{
    addType(1, "CONTADO");
    driveModalCalls([&](Procedure& procedure) { procedure.press(BROWSETIPOCOMP::Close); });
    TipoComp handed;
    handed.CODCOM = 1;
    CallAnswer answer = callProcedure("BROWSETIPOCOMP", { Request::Select, handed }, frame_.get());
    QCOMPARE(answer.response, Response::Cancelled);

    // 15 without the bit worth 1 is 14: the other three rights do not open the list, so the
    // handler below is not reached and opened stays false.
    rights_->masks["BrowseTipoCompra"] = 2 | 4 | 8;
    bool opened = false;
    driveModalCalls([&](Procedure&) { opened = true; });
    answer = callProcedure("BROWSETIPOCOMP", { Request::Select, handed }, frame_.get());
    QVERIFY(!opened);
    QCOMPARE(answer.response, Response::Cancelled);
}

void PurchaseTypeWindowsTest::fromTheMenuSeleccionarIsHiddenAndADoubleClickChanges()
{
    addType(4, "CONTADO");
    int changes = 0;
    // Takes the place of the called procedure: the double click's request is counted and answered
    // with a default CallAnswer, so no update form opens on top of the list.
    interceptCalls([&](std::string_view name, const CallRequest& request) -> std::optional<CallAnswer> {
        if (name == "UPDATETIPOCOMP" && request.request == Request::Change)
            ++changes;
        return CallAnswer {};
    });
    auto owned = std::make_unique<BROWSETIPOCOMP>();
    BROWSETIPOCOMP* browse = owned.get();
    QVERIFY(startProcedure(std::move(owned), frame_.get()));
    QCOMPARE(browse->windowTitle(), QString("Consulta Tipos de Compra"));
    QVERIFY(browse->control<QPushButton>(BROWSETIPOCOMP::Select)->isHidden());
    QCOMPARE(row(*browse, 0), (QStringList { "04", "CONTADO", "0.00", "0", "NO" }));
    QTableView* table = browse->browseList(0).table();
    // Item views receive mouse events on their viewport, and visualRect is in viewport
    // coordinates, so the click goes there and not to the table itself.
    QTest::mouseDClick(table->viewport(), Qt::LeftButton, {}, table->visualRect(table->model()->index(0, 1)).center());
    QCOMPARE(changes, 1);
    browse->press(BROWSETIPOCOMP::Close);
}

// The new code follows into Compra and Otra headers and into contacts, while a Venta header keeps
// the old number. In file order: headers 1, 2 and 4 go from 1 to 7, header 3 stays at 1, header 5
// has condition 2 and is left alone, and contacts 10 and 11 become 7, which gives 7, 7, 1, 7, 2,
// 7, 7.
void PurchaseTypeWindowsTest::aChangedCodeMovesItsPurchasesAndContactsButNotTheMarkOnSales()
{
    const TestCodesInForce inForce;
    addType(1, "CONTADO");
    addHeader(1, codes::Compra, 1);
    addHeader(2, codes::Otra, 1);
    addHeader(3, codes::Venta, 1); // a factura made from several guides
    // A purchase behind the sales header: the rewrite has to pass over header 3 and go on, not
    // stop at it.
    addHeader(4, codes::Compra, 1);
    addHeader(5, codes::Compra, 2);
    addContact(10, 1);
    addContact(11, 1);

    UPDATETIPOCOMP* form = open<UPDATETIPOCOMP>(Request::Change, storedType(1));
    type(form, UPDATETIPOCOMP::Code, "7");
    form->press(form->okButton());
    QCOMPARE(form->answer().response, Response::Completed);
    QCOMPARE(conditionsInUse(), (std::vector<Long> { 7, 7, 1, 7, 2, 7, 7 }));
}

// Condition 1 is held by a purchase header and a contact, and marked on a sale. Each attempt names
// the first holder left: CabMov, then Contacto once header 2 is gone. With the contact gone too,
// the deletion completes although the sale still carries the 1.
void PurchaseTypeWindowsTest::aConditionInUseIsNotDeletedAndItsHeadersAreNamedFirst()
{
    const TestCodesInForce inForce;
    addType(1, "CONTADO");
    addHeader(1, codes::Venta, 1);
    addContact(10, 1);
    addHeader(2, codes::Compra, 1);

    // Clearing shown makes the warned() checks below speak of the latest attempt alone; the
    // answers are set afresh for each attempt as well.
    const auto removal = [&] {
        warnings_->shown.clear();
        warnings_->answers = { WarningButton::Ok, WarningButton::Ok, WarningButton::No };
        return open<UPDATETIPOCOMP>(Request::Delete, storedType(1))->answer().response;
    };
    QCOMPARE(removal(), Response::Cancelled);
    QVERIFY(warned(13, "CabMov"));
    File<CabMov> headers;
    QVERIFY(headers.open());
    headers.rec.NROMOV = 2;
    QVERIFY(headers.get("CabMov01"));
    QVERIFY(headers.remove());

    QCOMPARE(removal(), Response::Cancelled);
    QVERIFY(warned(13, "Contacto"));
    QVERIFY2(!warned(13, "CabMov"), "the sales header's mark holds nothing back");
    File<Contacto> contacts;
    QVERIFY(contacts.open());
    contacts.rec.CONCOD = 10;
    QVERIFY(contacts.get("Contac01"));
    QVERIFY(contacts.remove());

    QCOMPARE(removal(), Response::Completed);
    QVERIFY(all<TipoComp>().empty());
    // Header 2 was removed above, so the front one is the sale, its condition number untouched by
    // the deletion.
    QCOMPARE(all<CabMov>("CabMov01").front().CODCOM, 1);
}

} // namespace vlm::test

VELMOR_QT_TEST_MAIN(tst_purchase_type_windows, vlm::test::PurchaseTypeWindowsTest)
#include "purchase_type_windows_test.moc"
