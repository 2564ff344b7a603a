// The warehouse and transaction-type windows, driven as a user, a document header and a report window
// drive them.

// Qt's headers come first: moc cannot read <compare> unless Qt has read it before.
// clang-format off
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
// clang-format on

#include "dictionary/engine/file.h"
#include "dictionary/fixed_string.h"
#include "dictionary/globals.h"
#include "dictionary/records/almacen.h"
#include "dictionary/records/cabmov.h"
#include "dictionary/records/krdexres.h"
#include "dictionary/records/transac.h"
#include "shell/support/procedure_call.h"
#include "shell/support/procedure_registry.h"
#include "shell/support/tests/qt_test_program.h"
#include "shell/support/tests/window_test_bench.h"
#include "warehouse/documents/windows/browse_almacen.h"
#include "warehouse/documents/windows/browse_transac.h"
#include "warehouse/documents/windows/select_transac.h"
#include "warehouse/documents/windows/update_almacen.h"
#include "warehouse/documents/windows/update_transac.h"
#include "warehouse/procedures.h"

#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace vlm::test {

using namespace warehouse;
using masters::NameCodeBrowse;

// Runs the warehouse and transaction-type lists and their edit forms on a test bench, pressing
// buttons and typing in fields, then reads the stored records and the warnings shown. Qt Test
// calls the private slots in the order declared: initTestCase once, then init and cleanup around
// each test. The expected counts and first codes assume that a test begins with empty files. The
// two forms share checks through templates that take the form and its record type. A QVERIFY or
// QCOMPARE that fails returns only from the function or lambda it stands in, so the caller of a
// helper goes on after it.
class WarehouseTableWindowsTest : public QObject, public WindowTestBench {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void bothFormsNumberLastPlusOneAndGiveTheHighestCodeAgainOnceDeleted();
    void aNameRepeatedInOtherLetterCaseIsRefusedAsNombre();
    void aNewWarehouseCostsAndANewTypeIsAnInflow();
    void warehousesWithoutANameAreListedOnlyByCode();
    void codesOfThreeDigitsShowWhole();
    void twoTransactionTypesCanBeAddedAtOnce();
    void aWarehouseInUseIsNotDeletedAndTheHeadersAreNamedBeforeTheBalances();
    void aTypeUsedOnlyByAnAnnulledHeaderIsNotDeleted();
    void theTransactionPickListShowsTheDirectionItsCallerSet();
    void theWarehousePickListOpensAtTheFirstNameWhateverTheCallerHad();
    void eachButtonFollowsItsOwnRightOrNone();
    void aMovementHeaderPickListThatWasNeverBuiltIsReportedAsSuch();

private:
    template <class Form> Long newCode();
    template <class Form, class R> Response deleteThrough(const R& record, std::deque<WarningButton> answers);
    template <class Form, class R> void checkNumbering(const std::function<R(Long)>& make);
    template <class Form, class R> void checkNameRepeatedInOtherCase(const R& existing);
    // The defaults serve requests where only the code matters, such as a deletion or the caller's
    // record handed to a pick list.
    static Almacen warehouse(Long code, const char* name = "", const char* costing = "SI");
    static Transac transac(Long code, const char* name = "", const char* direction = "INGRESO");
    static void addWarehouse(Long code, const char* name, const char* costing = "SI");
    static void addType(Long code, const char* name, const char* direction);
    static void addHeader(Long nromov, Long warehouse, Long type, const char* annulled = "NO");
    static void addBalance(Long warehouse, Long article);
};

// callProcedure looks a window up by its name, so the registry has to be filled before the first
// test. Once is enough, as all tests share the one instance.
void WarehouseTableWindowsTest::initTestCase()
{
    registerProcedures(ProcedureRegistry::instance());
}

void WarehouseTableWindowsTest::init()
{
    openBench();
    // 0x7F sets the seven bits from 1 to 64, one for each entry of a rights list such as
    // BROWSETRANSAC's, so every button starts out allowed. A test that needs fewer rights
    // overwrites the mask before it opens the window.
    for (const char* name : { "BrowseAlmacen", "UpdateAlmacen", "BrowseTransac", "SelectTransac", "UpdateTransac" })
        rights_->masks[name] = 0x7F;
    Gd_Tipo_Transaccion = "";
}

// Qt Test calls this also after a test that failed halfway, so a direction set by one test does
// not stay behind in the global that SELECTTRANSAC filters by.
void WarehouseTableWindowsTest::cleanup()
{
    closeBench();
    Gd_Tipo_Transaccion = "";
}

Almacen WarehouseTableWindowsTest::warehouse(Long code, const char* name, const char* costing)
{
    Almacen r;
    r.ALMCOD = code;
    r.ALMNOM = name;
    r.ALMCOSTEA = costing;
    return r;
}

Transac WarehouseTableWindowsTest::transac(Long code, const char* name, const char* direction)
{
    Transac r;
    r.TRACOD = code;
    r.TRANOM = name;
    r.TRATIPO = direction;
    return r;
}

void WarehouseTableWindowsTest::addWarehouse(Long code, const char* name, const char* costing)
{
    addRecord<Almacen>([&](Almacen& r) { r = warehouse(code, name, costing); });
}

void WarehouseTableWindowsTest::addType(Long code, const char* name, const char* direction)
{
    addRecord<Transac>([&](Transac& r) { r = transac(code, name, direction); });
}

// Stores a header with just the fields the deletion tests depend on: the warehouse and type it
// refers to and its annulled mark. It has no lines.
void WarehouseTableWindowsTest::addHeader(Long nromov, Long warehouse, Long type, const char* annulled)
{
    addRecord<CabMov>([&](CabMov& r) {
        r.NROMOV = nromov;
        r.ALMCOD = warehouse;
        r.TRACOD = type;
        r.FLGANU = annulled;
    });
}

// Stores the other kind of record that refers to a warehouse. The tests pass article 500 without
// adding an article of that code.
void WarehouseTableWindowsTest::addBalance(Long warehouse, Long article)
{
    addRecord<KrdexRes>([&](KrdexRes& r) {
        r.ALMCOD = warehouse;
        r.ARTCOD = article;
        r.SALACT = 4;
    });
}

// The code an insert form shows when it opens; the form is then cancelled.
template <class Form> Long WarehouseTableWindowsTest::newCode()
{
    Form* form = open<Form>(Request::Insert);
    // The field shows the code padded, as "05"; toInt reads base ten by default, so the leading
    // zero does no harm. The `template` keyword is needed because Form is a template parameter.
    const Long code = form->template control<QLineEdit>(Form::Code)->text().trimmed().toInt();
    // An insert form left open would keep its code taken, and the next call would show one more.
    form->press(form->cancelButton());
    return code;
}

// Opens the form on `record` for deletion and returns its response. The warnings take `answers` in
// the order they come up, so the list must follow the dialogue: one Ok for a deletion nothing
// prevents, Ok, Ok, No for one that is refused and not tried again.
template <class Form, class R>
Response WarehouseTableWindowsTest::deleteThrough(const R& record, std::deque<WarningButton> answers)
{
    // Cleared first, so that ids() and warned() speak of this deletion alone when a test makes
    // several.
    warnings_->shown.clear();
    warnings_->answers = std::move(answers);
    // No button is pressed: the deletion runs through its warnings while the form opens, and the
    // answer already stands when open returns.
    return open<Form>(Request::Delete, record)->answer().response;
}

// Checks that a new code is the highest stored plus one and not the first gap: over 1, 2 and 5 it
// is 6, although 3 and 4 are free. Once 6 has been added and deleted, 6 is given again, because
// only stored records count.
template <class Form, class R> void WarehouseTableWindowsTest::checkNumbering(const std::function<R(Long)>& make)
{
    QCOMPARE(newCode<Form>(), 1);
    QVERIFY(all<R>().empty()); // the cancelled insert took its placeholder away
    for (Long code : { 1, 2, 5 })
        addRecord<R>([&](R& r) { r = make(code); });
    QCOMPARE(newCode<Form>(), 6);
    addRecord<R>([&](R& r) { r = make(6); });
    QCOMPARE(deleteThrough<Form>(make(6), { WarningButton::Ok }), Response::Completed);
    QCOMPARE(newCode<Form>(), 6);
    // Codes 1, 2 and 5 remain: 6 was deleted and the three cancelled inserts left nothing.
    QCOMPARE(all<R>().size(), std::size_t { 3 });
}

void WarehouseTableWindowsTest::bothFormsNumberLastPlusOneAndGiveTheHighestCodeAgainOnceDeleted()
{
    // Both template arguments are written out because R cannot be deduced from a lambda through
    // std::function. The temporary QString behind qPrintable lives until the return expression is
    // evaluated, so the name is still there when warehouse() reads it.
    checkNumbering<UPDATEALMACEN, Almacen>(
        [](Long code) { return warehouse(code, qPrintable(QString("ALMACEN %1").arg(code))); });
    checkNumbering<UPDATETRANSAC, Transac>(
        [](Long code) { return transac(code, qPrintable(QString("TIPO %1").arg(code))); });
}

// A repeated name must leave the form open, so that the same form can take another name and
// complete. The two records at the end are `existing` and the one saved after the correction.
template <class Form, class R> void WarehouseTableWindowsTest::checkNameRepeatedInOtherCase(const R& existing)
{
    addRecord<R>([&](R& r) { r = existing; });
    Form* form = open<Form>(Request::Insert);
    type(form, Form::Name, "almacen central");
    // The ids() check below must see only what pressing OK raises.
    warnings_->shown.clear();
    form->press(form->okButton());
    QVERIFY(!form->hasReturned());
    QCOMPARE(warnings_->ids(), std::vector<int> { 24 });
    QVERIFY(warned(24, "Nombre"));
    type(form, Form::Name, "ALMACEN SUR");
    form->press(form->okButton());
    QCOMPARE(form->answer().response, Response::Completed);
    QCOMPARE(all<R>().size(), std::size_t { 2 });
}

void WarehouseTableWindowsTest::aNameRepeatedInOtherLetterCaseIsRefusedAsNombre()
{
    checkNameRepeatedInOtherCase<UPDATEALMACEN>(warehouse(1, "ALMACEN CENTRAL"));
    checkNameRepeatedInOtherCase<UPDATETRANSAC>(transac(1, "ALMACEN CENTRAL"));
}

void WarehouseTableWindowsTest::aNewWarehouseCostsAndANewTypeIsAnInflow()
{
    UPDATEALMACEN* store = open<UPDATEALMACEN>(Request::Insert);
    QCOMPARE(store->hostWindow()->windowTitle(), QString("Agregando registro a Almacenes"));
    QCOMPARE(store->control<QComboBox>(UPDATEALMACEN::Costing)->currentText(), QString("SI"));
    // The form numbers the code itself, so the user starts at the name.
    QCOMPARE(QApplication::focusWidget(), store->control(UPDATEALMACEN::Name));
    type(store, UPDATEALMACEN::Name, "TIENDA");
    // Moving away from the primed "SI" shows that the choice is what gets stored, not the default.
    store->control<QComboBox>(UPDATEALMACEN::Costing)->setCurrentText("NO");
    store->press(store->okButton());
    QCOMPARE(store->answer().response, Response::Completed);
    QCOMPARE(all<Almacen>().front().ALMCOSTEA.str(), std::string("NO"));

    UPDATETRANSAC* kind = open<UPDATETRANSAC>(Request::Insert);
    QCOMPARE(kind->hostWindow()->windowTitle(), QString("Agregando registro a Transacciones"));
    QCOMPARE(kind->control<QComboBox>(UPDATETRANSAC::Direction)->currentText(), QString("INGRESO"));
    // The direction is left untouched here, so the "INGRESO" read back is the value the form
    // primed.
    type(kind, UPDATETRANSAC::Name, "COMPRA");
    type(kind, UPDATETRANSAC::Position, "7");
    kind->press(kind->okButton());
    QCOMPARE(kind->answer().response, Response::Completed);
    const Transac stored = all<Transac>().front();
    QCOMPARE(stored.TRATIPO.str(), std::string("INGRESO"));
    QCOMPARE(stored.TRAPOS, 7);
}

void WarehouseTableWindowsTest::warehousesWithoutANameAreListedOnlyByCode()
{
    addWarehouse(1, "PRINCIPAL");
    addWarehouse(2, "");
    addWarehouse(3, "");
    BROWSEALMACEN* browse = startBrowse<BROWSEALMACEN>();
    QVERIFY(browse);
    QCOMPARE(browse->windowTitle(), QString("ALMACENES"));
    QCOMPARE(column(*browse, 0), QStringList { "01" });
    // The first tab lists by name and leaves out warehouses 2 and 3, which have none; the second
    // lists by code and must show all three.
    browse->control<QTabWidget>(NameCodeBrowse::Sheet)->setCurrentIndex(1);
    QCOMPARE(column(*browse, 0), (QStringList { "01", "02", "03" }));
    browse->press(NameCodeBrowse::Close);

    // A form still open at another station holds a warehouse without a name; another insert goes on.
    UPDATEALMACEN* first = open<UPDATEALMACEN>(Request::Insert);
    // Codes 1 to 3 are stored and the first form holds 4, so this one gets 5. Several nameless
    // warehouses exist at this point, and they must not count as repeated names.
    UPDATEALMACEN* second = open<UPDATEALMACEN>(Request::Insert);
    QCOMPARE(second->control<QLineEdit>(UPDATEALMACEN::Code)->text().trimmed(), QString("05"));
    first->press(first->cancelButton());
    second->press(second->cancelButton());
}

// The code is padded to two digits, 7 showing as "07", but a longer one must not be cut: 100 stays
// "100", and the next insert shows 101.
void WarehouseTableWindowsTest::codesOfThreeDigitsShowWhole()
{
    addWarehouse(7, "PRINCIPAL");
    addWarehouse(100, "TIENDA 100");
    BROWSEALMACEN* browse = startBrowse<BROWSEALMACEN>();
    QCOMPARE(row(*browse, 0), (QStringList { "07", "PRINCIPAL", "SI" }));
    QCOMPARE(row(*browse, 1), (QStringList { "100", "TIENDA 100", "SI" }));
    browse->press(NameCodeBrowse::Close);
    UPDATEALMACEN* next = open<UPDATEALMACEN>(Request::Insert);
    QCOMPARE(next->control<QLineEdit>(UPDATEALMACEN::Code)->text().trimmed(), QString("101"));
    next->press(next->cancelButton());
}

// Two insert forms open together hold different codes, 2 and 3 after the stored 1. They are saved
// in reverse order to show that each keeps the code it displayed.
void WarehouseTableWindowsTest::twoTransactionTypesCanBeAddedAtOnce()
{
    addType(1, "COMPRA", "INGRESO");
    UPDATETRANSAC* first = open<UPDATETRANSAC>(Request::Insert);
    UPDATETRANSAC* second = open<UPDATETRANSAC>(Request::Insert);
    QVERIFY(second->hostWindow());
    QVERIFY(!warned(25, ""));
    QCOMPARE(first->control<QLineEdit>(UPDATETRANSAC::Code)->text().trimmed(), QString("02"));
    QCOMPARE(second->control<QLineEdit>(UPDATETRANSAC::Code)->text().trimmed(), QString("03"));
    type(second, UPDATETRANSAC::Name, "VENTA");
    second->press(second->okButton());
    QCOMPARE(second->answer().response, Response::Completed);
    type(first, UPDATETRANSAC::Name, "DEVOLUCION");
    first->press(first->okButton());
    QCOMPARE(first->answer().response, Response::Completed);
    std::vector<std::string> names;
    // Transa01 reads by code, so the order of the names ties each to its code: COMPRA 1,
    // DEVOLUCION 2, VENTA 3.
    for (const Transac& t : all<Transac>("Transa01"))
        names.push_back(t.TRANOM.str());
    QCOMPARE(names, (std::vector<std::string> { "COMPRA", "DEVOLUCION", "VENTA" }));
}

// Warehouse 1 has a header and a balance, warehouse 2 only a balance. The deletion stops at the
// first file that refers to the warehouse, so for 1 the warning names CabMov and not KrdexRes, and
// only 2 gets as far as KrdexRes.
void WarehouseTableWindowsTest::aWarehouseInUseIsNotDeletedAndTheHeadersAreNamedBeforeTheBalances()
{
    addWarehouse(1, "PRINCIPAL");
    addWarehouse(2, "TIENDA");
    addHeader(10, 1, 1);
    addBalance(1, 500);
    addBalance(2, 500);
    // These meet warnings 32, 13 and 18 in that order; the closing No ends the deletion as
    // Cancelled.
    const std::deque<WarningButton> declineRetry { WarningButton::Ok, WarningButton::Ok, WarningButton::No };
    struct Case {
        Long code;
        const char* named;
        const char* notNamed;
    };
    for (const Case& c : { Case { 1, "CabMov", "KrdexRes" }, Case { 2, "KrdexRes", "CabMov" } }) {
        QCOMPARE(deleteThrough<UPDATEALMACEN>(warehouse(c.code), declineRetry), Response::Cancelled);
        QCOMPARE(warnings_->ids(), (std::vector<int> { 32, 13, 18 }));
        // The file name is passed as the message too, so a failure tells which case it belongs to.
        QVERIFY2(warned(13, c.named), c.named);
        QVERIFY2(!warned(13, c.notNamed), c.notNamed);
    }
    QCOMPARE(all<Almacen>().size(), std::size_t { 2 });
}

// A header marked "SI" in FLGANU still refers to its type, so type 1 stays. Type 2 has no header
// and goes with a single Ok, which shows that the header is what holds type 1.
void WarehouseTableWindowsTest::aTypeUsedOnlyByAnAnnulledHeaderIsNotDeleted()
{
    addType(1, "VENTA", "SALIDA");
    addType(2, "AJUSTE", "SALIDA");
    addHeader(10, 1, 1, "SI");
    QCOMPARE(deleteThrough<UPDATETRANSAC>(transac(1), { WarningButton::Ok, WarningButton::Ok, WarningButton::No }),
        Response::Cancelled);
    QVERIFY(warned(13, "CabMov"));
    QCOMPARE(deleteThrough<UPDATETRANSAC>(transac(2), { WarningButton::Ok }), Response::Completed);
    QCOMPARE(all<Transac>().size(), std::size_t { 1 });
}

// The list holds the types whose direction equals the caller's, trailing blanks ignored on both
// sides: "SALIDA   " as stored matches "SALIDA". Letter case does count, so MERMA with "salida"
// appears in no case, and an empty direction lists only the type that has none.
void WarehouseTableWindowsTest::theTransactionPickListShowsTheDirectionItsCallerSet()
{
    addType(1, "COMPRA", "INGRESO");
    addType(2, "VENTA", "SALIDA");
    addType(3, "CONSUMO", "SALIDA   ");
    addType(4, "SIN TIPO", "");
    addType(5, "MERMA", "salida");
    struct Case {
        const char* direction;
        QStringList names;
    };
    const Case cases[] = {
        { "SALIDA", { "CONSUMO", "VENTA" } },
        { "SALIDA    ", { "CONSUMO", "VENTA" } },
        { "INGRESO", { "COMPRA" } },
        { "", { "SIN TIPO" } },
    };
    for (const Case& c : cases) {
        Gd_Tipo_Transaccion = c.direction;
        QStringList listed;
        // The driver has to be in place before callProcedure, which returns only after the modal
        // window has closed. It presses Select without moving the highlight.
        driveModalCalls([&](Procedure& procedure) {
            auto& pick = static_cast<SELECTTRANSAC&>(procedure);
            QCOMPARE(pick.windowTitle(), QString("SELECCIONAR TRANSACCION"));
            listed = column(pick, 1);
            pick.press(NameCodeBrowse::Select);
        });
        // The caller hands over type 2, VENTA, yet the answer is the first name listed: CONSUMO
        // for "SALIDA", COMPRA for "INGRESO".
        const CallAnswer answer = callProcedure("SELECTTRANSAC", { Request::Select, transac(2) }, frame_.get());
        QCOMPARE(listed, c.names);
        QCOMPARE(answer.completed(), true);
        QCOMPARE(answer.recordAs<Transac>()->TRANOM.str(), c.names.front().toStdString());
        // The pick list must leave the caller's direction as it was set.
        QCOMPARE(Gd_Tipo_Transaccion.str(), std::string(clip(c.direction)));
    }

    // A type added from the list is kept, and leaves it when it was given the other direction.
    Gd_Tipo_Transaccion = "INGRESO";
    SELECTTRANSAC* pick = startBrowse<SELECTTRANSAC>();
    QVERIFY(pick);
    Gd_Tipo_Transaccion = "SALIDA"; // another window's direction no longer reaches this one
    // Acts on the insert form that the list's Insert button opens further down.
    driveModalCalls([&](Procedure& procedure) {
        auto& form = static_cast<UPDATETRANSAC&>(procedure);
        type(&form, UPDATETRANSAC::Name, "DONACION");
        form.control<QComboBox>(UPDATETRANSAC::Direction)->setCurrentText("SALIDA");
        form.press(form.okButton());
    });
    pick->press(NameCodeBrowse::Insert);
    // Had the list read the global again, it would show CONSUMO, DONACION and VENTA instead.
    QCOMPARE(column(*pick, 1), QStringList { "COMPRA" });
    // The five types added at the start and DONACION, which is stored although this list does not
    // show it.
    QCOMPARE(all<Transac>().size(), std::size_t { 6 });
    pick->press(NameCodeBrowse::Close);
}

// The caller brings warehouse 1, PRINCIPAL, but the highlight stands on ALMACEN LIMA, first by
// name, and Select returns its code 2. Closing the list instead of selecting answers Cancelled.
void WarehouseTableWindowsTest::theWarehousePickListOpensAtTheFirstNameWhateverTheCallerHad()
{
    addWarehouse(1, "PRINCIPAL");
    addWarehouse(2, "ALMACEN LIMA");
    QStringList highlighted;
    driveModalCalls([&](Procedure& procedure) {
        auto& browse = static_cast<BROWSEALMACEN&>(procedure);
        // The row is read before Select is pressed, while the list is still open.
        highlighted = row(browse, browse.browseList(0).table()->currentIndex().row());
        QVERIFY(!browse.control<QPushButton>(NameCodeBrowse::Select)->isHidden());
        browse.press(NameCodeBrowse::Select);
    });
    CallAnswer answer = callProcedure("BROWSEALMACEN", { Request::Select, warehouse(1) }, frame_.get());
    QVERIFY(answer.completed());
    QCOMPARE(highlighted, (QStringList { "02", "ALMACEN LIMA", "SI" }));
    QCOMPARE(answer.recordAs<Almacen>()->ALMCOD, 2);

    driveModalCalls([&](Procedure& procedure) { static_cast<BROWSEALMACEN&>(procedure).press(NameCodeBrowse::Close); });
    answer = callProcedure("BROWSEALMACEN", { Request::Select, warehouse(1) }, frame_.get());
    QCOMPARE(answer.response, Response::Cancelled);
}

void WarehouseTableWindowsTest::eachButtonFollowsItsOwnRightOrNone()
{
    addWarehouse(1, "PRINCIPAL");
    addType(1, "COMPRA", "INGRESO");
    int changes = 0;
    // Counts the requests to change a record and answers them in place of the forms, so a press on
    // Change can be checked without a form to drive.
    interceptCalls([&](std::string_view name, const CallRequest& request) -> std::optional<CallAnswer> {
        if (request.request == Request::Change && (name == "UPDATEALMACEN" || name == "UPDATETRANSAC"))
            ++changes;
        return CallAnswer {};
    });

    // Without "Cambiar" the button is off and a double click, which asks for a change, does nothing.
    rights_->masks["BrowseAlmacen"] = 1 | 2 | 8;
    BROWSEALMACEN* warehouses = startBrowse<BROWSEALMACEN>();
    QTableView* table = warehouses->browseList(0).table();
    QVERIFY(!warehouses->control(NameCodeBrowse::Change)->isEnabled());
    QVERIFY(warehouses->control(NameCodeBrowse::Insert)->isEnabled());
    // The click goes to the viewport, the widget that receives the mouse over a table's cells, at
    // the centre of the first row's name.
    QTest::mouseDClick(table->viewport(), Qt::LeftButton, {}, table->visualRect(table->model()->index(0, 1)).center());
    QCOMPARE(changes, 0);
    warehouses->press(NameCodeBrowse::Close);

    // Every button of the type list answers to its own right: without "Cerrar" it stays open.
    rights_->masks["BrowseTransac"] = 1 | 4 | 16 | 64;
    BROWSETRANSAC* types = startBrowse<BROWSETRANSAC>();
    // The mask's bits follow the order of the list's rights: 4 is "Cambiar", 16 "Seleccionar" and
    // 64 "Ayuda", while 2 "Agregar", 8 "Eliminar" and 32 "Cerrar" are missing, hence the three
    // buttons expected off.
    const std::vector<std::pair<int, bool>> enabled { { NameCodeBrowse::Insert, false },
        { NameCodeBrowse::Change, true }, { NameCodeBrowse::Delete, false }, { NameCodeBrowse::Close, false },
        { NameCodeBrowse::Help, true } };
    for (const auto& [button, on] : enabled)
        QCOMPARE(types->control(button)->isEnabled(), on);
    QVERIFY(!types->press(NameCodeBrowse::Close));
    QVERIFY(!types->hasReturned());
    types->press(NameCodeBrowse::Change);
    // The count was still 0 after the warehouse list, so this one request comes from the type
    // list's button.
    QCOMPARE(changes, 1);

    // The pick list restricts only its opening.
    rights_->masks["SelectTransac"] = 1;
    Gd_Tipo_Transaccion = "INGRESO";
    SELECTTRANSAC* pick = startBrowse<SELECTTRANSAC>();
    QVERIFY(pick);
    // The mask holds only bit 1, the right to open, and still these four buttons are enabled,
    // unlike in the two lists above.
    for (int button : { NameCodeBrowse::Insert, NameCodeBrowse::Change, NameCodeBrowse::Delete, NameCodeBrowse::Close })
        QVERIFY(pick->control(button)->isEnabled());
    pick->press(NameCodeBrowse::Close);
}

// Calling a name without a window must come back as an ordinary Cancelled answer with warning 6,
// so the calling window can go on.
void WarehouseTableWindowsTest::aMovementHeaderPickListThatWasNeverBuiltIsReportedAsSuch()
{
    const CallAnswer answer = callProcedure("SELECTCABMOV", { Request::Select, {} }, frame_.get());
    QCOMPARE(answer.response, Response::Cancelled);
    QCOMPARE(warnings_->ids(), std::vector<int> { 6 });
}

} // namespace vlm::test

// The class is declared in this source file, so the output of moc is included after it; without
// that include the class would have no meta-object code to link.
VELMOR_QT_TEST_MAIN(tst_warehouse_table_windows, vlm::test::WarehouseTableWindowsTest)
#include "warehouse_table_windows_test.moc"
