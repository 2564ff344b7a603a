// Qt's headers come first: moc cannot read <compare> unless Qt has read it before.
// clang-format off
#include <QLineEdit>
#include <QTest>

#include "dictionary/globals.h"
#include "dictionary/records/cctacte.h"
#include "purchases/procedures.h"
#include "purchases/tests/support/purchase_header_masters.h"
#include "purchases/windows/browse_otrascompras.h"
#include "purchases/windows/update_cabotras_compras.h"
#include "shell/support/procedure_registry.h"
#include "shell/support/tests/qt_test_program.h"
#include "shell/support/tests/question_recorder.h"
#include "shell/support/tests/window_test_bench.h"
#include "warehouse/documents/tests/support/stock_test_store.h"

#include <memory>
// clang-format on

namespace vlm::test {

using purchases::BROWSEOTRASCOMPRAS;
using Form = purchases::UPDATECABOTRAS_COMPRAS;

// Supplier 1 (usual condition 3), contact 2 (none), conditions 2 and 3, documents FA and BV,
// currencies MN and ME; IGV 18 % and warehouse 1 configured.
class OtherPurchaseWindowsTest : public QObject, public WindowTestBench {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void theListShowsOnlyOtherPurchasesFromTheDateAsked();
    void okSumsTheTypedAmountsAsTheyStand();
    void aChangeIsSummedAgainFromWhatIsWritten();
    // Qt Test calls the slot with the _data suffix first and then runs its namesake once for each
    // row it added.
    void aDollarPurchaseWithoutRateIsRefused_data();
    void aDollarPurchaseWithoutRateIsRefused();
    void anUnknownCodeOpensItsPickListThenWarning11_data();
    void anUnknownCodeOpensItsPickListThenWarning11();
    void theSuppliersConditionFillsOnlyAnEmptyOne();
    void cancellingAnInsertLeavesNoHeader();
    void aPurchaseWithAnAccountIsNotDeleted();

private:
    // The defaults make an "other purchase": the purchase transaction with a blank direction.
    // Passing another transaction or "INGRESO" gives a header the list must leave out.
    Long addOther(StdDate date, Long tracod = codes::Compra, const char* tipmov = "");
    Form* newPurchase();

    std::unique_ptr<QuestionRecorder> questions_;
    std::unique_ptr<TestCodesInForce> codes_;
    Long nextNumber_ = 1;
};

void OtherPurchaseWindowsTest::initTestCase()
{
    purchases::registerProcedures(ProcedureRegistry::instance());
}

void OtherPurchaseWindowsTest::init()
{
    // The bench is opened first because the rights set below belong to it.
    openBench();
    for (const char* name : { "BrowseOtrasCompras", "UpdateCabecera_Ingresos" })
        rights_->masks[name] = 0xFFFFFFFF;
    questions_ = std::make_unique<QuestionRecorder>();
    codes_ = std::make_unique<TestCodesInForce>();
    // These are globals that a test may change, as the one that sets the IGV to 19 does; setting
    // them before each test keeps one from affecting the next.
    Gd_CFG_Almacen = 1;
    Gd_CFG_IGV = 18;
    nextNumber_ = 1;
    QVERIFY(addPurchaseHeaderMasters());
}

void OtherPurchaseWindowsTest::cleanup()
{
    // Taken down in the reverse order of init, with the bench last.
    codes_.reset();
    questions_.reset();
    closeBench();
}

// Writes the header straight to the file, past the form, with totals that already agree: 100 + 18
// = 118. Returns its number, which counts from 1 in each test, so the tests can name headers by
// the order in which they were added.
Long OtherPurchaseWindowsTest::addOther(StdDate date, Long tracod, const char* tipmov)
{
    const Long number = nextNumber_++;
    addRecord<CabMov>([&](CabMov& r) {
        r.NROMOV = number;
        r.FECHA = date;
        r.FCHDOC = date;
        r.TRACOD = tracod;
        r.TIPMOV = tipmov;
        r.CONCOD = 1;
        r.CODCOM = 3;
        r.DOCCOD = "FA";
        r.SERIE = 1;
        r.NUMERO = number;
        r.MONCOD = "MN";
        r.BIOG = r.BI = r.SUBTOT = 100;
        r.IGV = 18;
        r.TOTAL = 118;
        r.FLGANU = "NO";
        r.IMPRESO = "NO";
    });
    return number;
}

Form* OtherPurchaseWindowsTest::newPurchase()
{
    // The form may come back null or without a host window. The contact is typed only when there
    // is a window to type into, and the callers check the result before they go on.
    auto* form = open<Form>(Request::Insert, CabMov {});
    if (form && form->hostWindow())
        type(form, Form::Contact, "1");
    return form;
}

// ---------------------------------------------------------------------------------------------------

void OtherPurchaseWindowsTest::theListShowsOnlyOtherPurchasesFromTheDateAsked()
{
    addOther(today()); // 1
    addOther(today(), codes::Compra, "INGRESO"); // 2: entered line by line
    addOther(today(), codes::Otra); // 3: another transaction
    addOther(today() - 7); // 4: before the date asked
    const Long unnamed = addOther(today() - 1); // 5: its contact, condition and currency are gone
    {
        // Codes 99, 77 and XX are in none of the masters. The block closes the file before the
        // list is opened.
        File<CabMov> cab;
        QVERIFY(cab.open());
        cab.rec.NROMOV = unnamed;
        QVERIFY(cab.get("CabMov01"));
        cab.rec.CONCOD = 99;
        cab.rec.CODCOM = 77;
        cab.rec.MONCOD = "XX";
        QVERIFY(cab.put());
    }
    auto* list = startBrowse<BROWSEOTRASCOMPRAS>();
    QVERIFY(list);
    QCOMPARE(list->windowTitle(), QString("INGRESO DE OTRAS COMPRAS"));
    QCOMPARE(Gd_Tipo_Contacto.str(), std::string("PROVEEDOR"));
    // Before a date is typed, yesterday's header 5 is left out as well as last week's 4.
    QCOMPARE(column(*list, 0), QStringList { "0000001" });
    QCOMPARE(row(*list, 0).mid(5),
        (QStringList { "PROVEEDOR UNO", "CONDICION 3", "S/.", "100.00", "18.00", "118.00", "NO" }));

    // Thirty days back takes in headers 5 and 4. Headers 2 and 3 stay out although they are dated
    // today, because direction and transaction still exclude them.
    type(list->control<QLineEdit>(BROWSEOTRASCOMPRAS::FromDate),
        QDate::currentDate().addDays(-30).toString("dd/MM/yyyy"));
    QCOMPARE(column(*list, 0), (QStringList { "0000001", "0000005", "0000004" })); // newest entry first
    // A header whose codes are not found keeps its row, with the three names blank.
    QCOMPARE(row(*list, 1).mid(5, 3), (QStringList { "", "", "" }));
}

void OtherPurchaseWindowsTest::okSumsTheTypedAmountsAsTheyStand()
{
    Gd_CFG_IGV = 19; // an IGV percent that would give another tax: the typed one stands
    auto* form = newPurchase();
    QVERIFY(form && form->hostWindow());
    QCOMPARE(form->windowTitle(), QString("Agregando Comprobante"));
    // A reference to the form's own record, so the checks below read what the form filled in
    // before any amount was typed.
    const CabMov& h = form->cab.rec;
    QCOMPARE(h.TRACOD, codes::Compra);
    QVERIFY(h.TIPMOV.blank());
    QCOMPARE(h.DOCCOD.str(), std::string("FA"));
    QCOMPARE(h.SERIE, Long { 1 });
    QCOMPARE(h.NUMERO, Long { 0 });
    QCOMPARE(h.FCHDOC, today());
    // Warehouse and IGV percent come from the configuration globals: 1 from init and the 19 set
    // above.
    QCOMPARE(h.ALMCOD, Long { 1 });
    QCOMPARE(h.PIGV, 19.0);
    type(form, Form::TaxedBase, "100");
    type(form, Form::ExemptBase, "20");
    type(form, Form::Tax, "19");
    form->press(form->okButton());
    QVERIFY(form->hasReturned() && form->answer().completed());
    const CabMov stored = storedHeader(form->cab.rec.NROMOV);
    // 100 taxed + 20 exempt = 120, and the typed tax of 19 brings the total to 139.
    QCOMPARE(stored.BI, 120.0);
    QCOMPARE(stored.SUBTOT, 120.0);
    QCOMPARE(stored.TOTAL, 139.0);
    QCOMPARE(stored.IGV, 19.0);
    QCOMPARE(stored.CONCOD, 1.0);
}

// The header form holds the purchase while another station writes its taxed base without its totals
// (a repair): the form shows the stored purchase, and what it writes then adds up.
void OtherPurchaseWindowsTest::aChangeIsSummedAgainFromWhatIsWritten()
{
    const Long number = addOther(today());
    auto* form = open<Form>(Request::Change, storedHeader(number));
    QVERIFY(form && form->hostWindow());
    {
        // Plays the other station: only the taxed base changes, to 200, so the stored subtotal of
        // 100 and total of 118 no longer fit it.
        File<CabMov> station;
        QVERIFY(station.open());
        station.rec.NROMOV = number;
        QVERIFY(station.get("CabMov01"));
        station.rec.BIOG = 200;
        QVERIFY(station.put());
    }
    type(form, Form::Tax, "36");
    form->press(form->okButton());
    // The first OK is refused with warning 38, because the stored header changed after the form
    // read it. The form then shows the stored record, so the typed 36 gives way to 18.00.
    QVERIFY(!form->hasReturned());
    QCOMPARE(warnings_->ids(), std::vector<int> { 38 });
    QCOMPARE(form->control<QLineEdit>(Form::Tax)->text().trimmed(), QString("18.00"));
    form->press(form->okButton());
    QVERIFY(form->hasReturned() && form->answer().completed());
    const CabMov stored = storedHeader(number);
    // The second OK sums the reloaded figures: 200 + 18 = 218. Summing the amounts the form first
    // held would have given 118 or 136.
    QCOMPARE(stored.BIOG, 200.0);
    QCOMPARE(stored.SUBTOT, 200.0);
    QCOMPARE(stored.TOTAL, 218.0);
}

void OtherPurchaseWindowsTest::aDollarPurchaseWithoutRateIsRefused_data()
{
    QTest::addColumn<QString>("currency");
    QTest::addColumn<bool>("saved");
    // Both rows go through the same steps with a rate of 0, so the currency alone decides whether
    // the purchase is saved.
    QTest::newRow("dollars") << "ME" << false;
    QTest::newRow("soles") << "MN" << true;
}

void OtherPurchaseWindowsTest::aDollarPurchaseWithoutRateIsRefused()
{
    QFETCH(QString, currency);
    QFETCH(bool, saved);
    auto* form = newPurchase();
    QVERIFY(form);
    type(form, Form::Currency, currency);
    type(form, Form::Rate, "0");
    type(form, Form::TaxedBase, "50");
    form->press(form->okButton());
    QCOMPARE(form->hasReturned(), saved);
    // The header is stored as soon as the insert opens, so a refused purchase is still found, with
    // a total of 0. The one in soles has a base of 50 and no tax typed, which makes 50.
    QCOMPARE(storedHeader(form->cab.rec.NROMOV).TOTAL, saved ? 50.0 : 0.0);
    if (saved)
        return;
    QCOMPARE(questions_->told.size(), std::size_t { 1 });
    QCOMPARE(questions_->told.back().caption, std::string("COMPRA EN DOLARES"));
    QCOMPARE(questions_->told.back().text, std::string("FALTA INGRESAR EL TIPO DE CAMBIO ||"));
    // The refusal leaves the form open with its amounts; typing the rate is enough for the next OK
    // to go through, and the rate is stored with its three decimals.
    type(form, Form::Rate, "3.456");
    form->press(form->okButton());
    QVERIFY(form->hasReturned() && form->answer().completed());
    QCOMPARE(storedHeader(form->cab.rec.NROMOV).DOLVEN, 3.456);
}

void OtherPurchaseWindowsTest::anUnknownCodeOpensItsPickListThenWarning11_data()
{
    QTest::addColumn<int>("entry");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("pickList");
    QTest::addColumn<QString>("label");
    QTest::newRow("contact") << int(Form::Contact) << "99"
                             << "SELECTCONTACTO"
                             << "Contacto";
    QTest::newRow("document") << int(Form::DocumentCode) << "ZZ"
                              << "BROWSEDOCUMENT"
                              << "Documento";
    QTest::newRow("currency") << int(Form::Currency) << "XX"
                              << "BROWSEMONEDA"
                              << "Moneda";
}

void OtherPurchaseWindowsTest::anUnknownCodeOpensItsPickListThenWarning11()
{
    QFETCH(int, entry);
    QFETCH(QString, code);
    QFETCH(QString, pickList);
    QFETCH(QString, label);
    auto* form = newPurchase();
    QVERIFY(form);
    // An amount other than 0, so that a header saved by mistake would show it in the stored total
    // checked below.
    type(form, Form::TaxedBase, "10");
    // Recording starts after newPurchase has typed its contact, just before the code under test is
    // entered.
    recordCalls();
    // The pick list is answered as completed but with the record it was given, so the code is
    // still unknown on return and the form has to warn.
    answer_ = [](std::string_view, const CallRequest& request) -> std::optional<CallAnswer> {
        return CallAnswer { Response::Completed, request.record }; // the same missing code back
    };
    type(form, entry, code);
    QCOMPARE(calls_, std::vector<std::string> { pickList.toStdString() });
    QVERIFY(warned(11, label.toStdString()));
    // OK must not get round the warning: the form stays open and the stored header keeps contact 0
    // and total 0.
    form->press(form->okButton());
    QVERIFY(!form->hasReturned());
    const CabMov stored = storedHeader(form->cab.rec.NROMOV);
    QCOMPARE(stored.CONCOD, 0.0);
    QCOMPARE(stored.TOTAL, 0.0);
    form->press(form->cancelButton());
}

// The supplier picked from its list (not typed) brings its condition while none is chosen, and never
// replaces one chosen.
void OtherPurchaseWindowsTest::theSuppliersConditionFillsOnlyAnEmptyOne()
{
    // Opened without newPurchase, which would type a contact; here the pick button has to supply
    // it.
    auto* form = open<Form>(Request::Insert, CabMov {});
    QVERIFY(form && form->hostWindow());
    recordCalls();
    Long picked = 1;
    // Captures picked by reference, so changing the variable changes what the next press of the
    // button returns.
    answer_ = [&picked](std::string_view, const CallRequest&) -> std::optional<CallAnswer> {
        Contacto chosen;
        chosen.CONCOD = picked;
        // Contact 1 brings condition 3; contact 2 has none.
        chosen.CODCOM = picked == 1 ? 3 : 0;
        return CallAnswer { Response::Completed, chosen };
    };
    QVERIFY(form->press(Form::ContactPick));
    QCOMPARE(calls_, std::vector<std::string> { "SELECTCONTACTO" });
    QCOMPARE(form->cab.rec.CODCOM, Long { 3 });
    QCOMPARE(form->control<QLineEdit>(Form::Condition)->text().trimmed(), QString("03"));
    type(form, Form::Condition, "2");
    // With condition 2 typed, contact 2 must not blank it and contact 1 must not turn it back into
    // 3.
    picked = 2;
    QVERIFY(form->press(Form::ContactPick));
    picked = 1;
    QVERIFY(form->press(Form::ContactPick));
    QCOMPARE(form->cab.rec.CODCOM, Long { 2 });
    form->press(form->okButton());
    QCOMPARE(storedHeader(form->cab.rec.NROMOV).CODCOM, Long { 2 });
}

void OtherPurchaseWindowsTest::cancellingAnInsertLeavesNoHeader()
{
    // A second header that has to survive: the count goes from 1 to 2 when the insert opens and
    // back to 1 on cancel, so only the form's own header is removed.
    addOther(today());
    auto* form = newPurchase();
    QVERIFY(form && form->hostWindow());
    QCOMPARE(all<CabMov>().size(), std::size_t { 2 }); // numbered at once
    type(form, Form::TaxedBase, "100");
    form->press(form->cancelButton());
    QVERIFY(form->hasReturned() && !form->answer().completed());
    QCOMPARE(all<CabMov>().size(), std::size_t { 1 });
}

void OtherPurchaseWindowsTest::aPurchaseWithAnAccountIsNotDeleted()
{
    const Long owed = addOther(today());
    const Long paid = addOther(today());
    // The account entry is tied to the first purchase by its number. The two headers are otherwise
    // alike but for their numbers, so the entry alone explains the different outcome.
    addRecord<CCtaCte>([owed](CCtaCte& r) {
        r.NROMOV = owed;
        r.TIPO = "COMPRAS";
    });
    for (Long number : { owed, paid }) {
        auto* form = open<Form>(Request::Delete, storedHeader(number));
        QVERIFY(form && form->hostWindow());
        QCOMPARE(form->windowTitle(), QString("Eliminando Comprobante"));
        // Set afresh in each pass, so both deletions start with the same answers.
        warnings_->answers = { WarningButton::Ok, WarningButton::No };
        form->press(form->okButton());
    }
    QCOMPARE(storedHeader(owed).NROMOV, owed);
    // A number of 0 means that no header was found: this purchase is gone, while the one with an
    // account is still there.
    QCOMPARE(storedHeader(paid).NROMOV, Long { 0 });
}

} // namespace vlm::test

// The test class is declared in a source file, not a header, so moc's output has to be included
// below, after the class it refers to.
VELMOR_QT_TEST_MAIN(tst_other_purchase_windows, vlm::test::OtherPurchaseWindowsTest)
#include "other_purchase_windows_test.moc"
