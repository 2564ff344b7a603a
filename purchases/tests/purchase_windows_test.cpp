// Qt's headers come first: moc cannot read <compare> unless Qt has read it before.
// clang-format off
#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QTableView>
#include <QTest>

#include "dictionary/globals.h"
#include "dictionary/records/equivale.h"
#include "dictionary/tests/other_station_writing.h"
#include "purchases/procedures.h"
#include "purchases/tests/support/purchase_header_masters.h"
#include "purchases/tests/support/random_purchase_writer.h"
#include "purchases/windows/browse_compras.h"
#include "purchases/windows/update_cabecera_compras.h"
#include "purchases/windows/update_detalle_compras.h"
#include "shell/support/procedure_call.h"
#include "shell/support/procedure_registry.h"
#include "shell/support/report/report_procedure.h"
#include "shell/support/tests/qt_test_program.h"
#include "shell/support/tests/report_calls.h"
#include "shell/support/tests/question_recorder.h"
#include "shell/support/tests/window_test_bench.h"
#include "warehouse/documents/tests/support/stock_window_checks.h"
#include "warehouse/procedures.h"

#include <memory>
// clang-format on

namespace vlm::test {

using purchases::UPDATECABECERA_COMPRAS;
using purchases::UPDATEDETALLE_COMPRAS;
using Header = UPDATECABECERA_COMPRAS;
using Line = UPDATEDETALLE_COMPRAS;

// Masters every case shares: warehouses 1 (costing) and 2, the test transactions, supplier 1 (usual
// condition 3) and contact 2 (none), conditions 2 and 3, documents FA and BV, currencies MN and ME,
// unit 1, and the purchase masters: article 1 (line L1, margin 20, taxed) and article 3 (line L0,
// margin 100). Purchase 1, a factura in soles, holds 10 of article 1 at 11.80.
class PurchaseWindowsTest : public QObject, public WindowTestBench {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void theListShowsPurchasesOnlyFromTheDateAsked();
    void aNewPurchaseStartsWithItsDefaultsAndCancelLeavesNothing();
    void aDollarPurchaseWithoutRateIsRefused();
    void theSuppliersConditionFillsOnlyAnEmptyOne();
    void eachMissingCodeIsNamedByWarning11_data();
    void eachMissingCodeIsNamedByWarning11();
    void aPrintedPurchaseOpensNoFormForAnyRequest_data();
    void aPrintedPurchaseOpensNoFormForAnyRequest();
    void aChangedHeaderRewritesItsLines();

    void linesStayOpenForTheNextAndAnswerTheLastAsWritten();
    void okOfTheLineFormIsTheFourthRight();
    void aNewLineWithoutSalesPriceIsRefused();
    void aDollarLineIsOfferedTheLastPriceAtTheRate();
    void theListChangesAndDeletesLinesThroughTheForms();
    void aLineWriteThatFailsStoresNothingAndTheFormStays();

    void imprimirPrintsThePurchaseAndMarksItOnce();

private:
    Line* lineForm(Request request, const DetMov& line) { return open<Line>(request, line); }
    void enterLine(Line* form, Long article, double quantity, double cost);
    Long addPurchase(const char* moncod = "MN", Real rate = 0);
    double stock(Long article, Long warehouse = 1);

    std::unique_ptr<QuestionRecorder> questions_;
    std::unique_ptr<TestCodesInForce> codes_;
    // The movement number addPurchase gives out next. init uses 1 for the purchase each case
    // starts with, so the first one a case adds itself is 2.
    Long nextNumber_ = 1;
};

void PurchaseWindowsTest::initTestCase()
{
    purchases::registerProcedures(ProcedureRegistry::instance());
    warehouse::registerProcedures(ProcedureRegistry::instance());
}

// Builds the shared masters anew for each case, then purchase 1, whose header has to exist before
// its line. The line goes in through addPurchaseLine and not as a bare record, so the cases start
// from a header total, a balance and a catalogue entry that agree with it: 118.00, 10 units and
// one entry.
void PurchaseWindowsTest::init()
{
    openBench();
    // The rights go by other names than the procedures: the mask that governs
    // UPDATEDETALLE_COMPRAS is UpdateDetalle_Ingresos, as okOfTheLineFormIsTheFourthRight shows by
    // clearing one bit of it.
    for (const char* name : { "BrowseCompras", "UpdateCabecera_Ingresos", "UpdateDetalle_Ingresos" })
        rights_->masks[name] = 0xFFFFFFFF;
    questions_ = std::make_unique<QuestionRecorder>();
    codes_ = std::make_unique<TestCodesInForce>();
    // Globals outlast a case, so they are set again for each one. The defaults case expects these
    // values in a new purchase, as ALMCOD 1 and PIGV 18.
    Gd_CFG_Almacen = 1;
    Gd_CFG_IGV = 18;
    nextNumber_ = 1;
    for (Long code : { 1, 2 })
        addRecord<Almacen>([code](Almacen& r) {
            r.ALMCOD = code;
            r.ALMNOM = "ALMACEN " + std::to_string(code);
            r.ALMCOSTEA = code == 1 ? "SI" : "NO";
        });
    for (Long code : { codes::Venta, codes::Compra, codes::Inventario, codes::Otra })
        addRecord<Transac>([code](Transac& r) {
            r.TRACOD = code;
            r.TRANOM = "TRANSACCION " + std::to_string(code);
        });
    QVERIFY(addPurchaseHeaderMasters());
    addRecord<Unidades>([](Unidades& r) {
        r.UNDCOD = 1;
        r.UNDABR = "UND";
    });
    for (Long article : { 1, 3 })
        addRecord<Equivale>([article](Equivale& r) {
            r.ARTCOD = article;
            r.UNDCOD = 1;
            r.EQUIVALENCIA = 1;
        });
    purchases::PurchaseFiles files;
    files.stock.codes = testCodes();
    QVERIFY(files.open());
    addPurchaseMasters(files);
    const Long first = addPurchase();
    DetMov d;
    d.NROMOV = first;
    d.ARTCOD = 1;
    d.LINCOD = "L1";
    d.EXONERADO = "NO";
    d.CANTID = 10;
    d.UNDCOD = 1;
    d.EQUIVALENCIA = 1;
    // The cost includes the 18 % tax: 10 × 11.80 = 118.00, which the list shows as 100.00 plus
    // 18.00.
    d.PRECIO = 11.80;
    QVERIFY(purchases::addPurchaseLine(files, d).done());
}

void PurchaseWindowsTest::cleanup()
{
    // The kit goes first: the one the print case installs counts into a vector local to that case,
    // which no longer exists by now. The rest is undone in the reverse order of init.
    ReportProcedure::useKit({});
    codes_.reset();
    questions_.reset();
    closeBench();
}

// The cost comes last because the form offers a price of its own once article, quantity and unit
// are in; typed earlier, the entry could be replaced by that offer. The outcome of OK is not
// checked here, as some cases expect the line to be refused, so callers check it themselves.
void PurchaseWindowsTest::enterLine(Line* form, Long article, double quantity, double cost)
{
    type(form, Line::Article, QString::number(article));
    type(form, Line::Quantity, QString::number(quantity));
    type(form, Line::Unit, "1");
    type(form, Line::Cost, QString::number(cost));
    form->press(form->okButton());
}

// Stores a bare header for supplier 1, dated today in warehouse 1, without lines and so with a
// total of 0. Returns 0 if the files do not open, which cannot be mistaken for a purchase as
// numbers start at 1; the number is taken after that check, so none is skipped.
Long PurchaseWindowsTest::addPurchase(const char* moncod, Real rate)
{
    warehouse::StockFiles files;
    if (!files.open())
        return 0;
    const Long number = nextNumber_++;
    CabMov h = header(number, today(), "INGRESO", codes::Compra, 1, "FA");
    h.CONCOD = 1;
    h.MONCOD = moncod;
    h.DOLVEN = rate;
    addHeader(files, h);
    return number;
}

// Takes the article first, while storedStock takes the warehouse first.
double PurchaseWindowsTest::stock(Long article, Long warehouse)
{
    return storedStock(warehouse, article);
}

// ---------------------------------------------------------------------------------------------------
// The list and the header form

void PurchaseWindowsTest::theListShowsPurchasesOnlyFromTheDateAsked()
{
    // Four headers exist once the block below is done: number 1 of today, this one moved back a
    // week, and two of today that are not purchases. The list starts with number 1 alone and gains
    // number 2 when the date goes back 30 days.
    const Long lastWeek = addPurchase();
    {
        warehouse::StockFiles files;
        QVERIFY(files.open());
        // One has the purchases' TIPMOV with another transaction, the other the purchase
        // transaction with an empty TIPMOV. Neither is listed, so both fields have to match.
        for (auto [tipmov, tracod] : { std::pair { "INGRESO", codes::Otra }, { "", codes::Compra } })
            addHeader(files, header(nextNumber_++, today(), tipmov, tracod, 1, "FA"));
        files.cab.rec.NROMOV = lastWeek;
        QVERIFY(files.cab.get("CabMov01"));
        files.cab.rec.FECHA = today() - 7;
        QVERIFY(files.cab.put());
    }
    auto* list = startBrowse<purchases::BROWSECOMPRAS>();
    QVERIFY(list);
    QCOMPARE(list->windowTitle(), QString("INGRESO DE COMPRAS"));
    QCOMPARE(column(*list, 0), QStringList { "0000001" });
    QCOMPARE(row(*list, 0).mid(5, 7), (QStringList { "PROVEEDOR UNO", "", "S/.", "100.00", "18.00", "118.00", "NO" }));
    QCOMPARE(list->Gd_Total, 118.0);
    type(list->control<QLineEdit>(purchases::BROWSECOMPRAS::FromDate),
        QDate::currentDate().addDays(-30).toString("dd/MM/yyyy"));
    QCOMPARE(column(*list, 0), (QStringList { "0000001", "0000002" }));
}

// The form stores the header as it opens, so the count rises by one before anything is typed and
// Cancel has to delete that record again.
void PurchaseWindowsTest::aNewPurchaseStartsWithItsDefaultsAndCancelLeavesNothing()
{
    const std::size_t before = all<CabMov>().size();
    auto* form = open<Header>(Request::Insert, CabMov {});
    QVERIFY(form && form->hostWindow());
    QCOMPARE(form->windowTitle(), QString("Agregando Comprobante"));
    QCOMPARE(all<CabMov>().size(), before + 1);
    const CabMov& h = form->cab.rec;
    QCOMPARE(h.FECHA, today());
    QCOMPARE(h.FCHDOC, today());
    QCOMPARE(h.TRACOD, codes::Compra);
    QCOMPARE(h.DOCCOD.str(), std::string("FA"));
    QCOMPARE(h.SERIE, Long { 1 });
    QCOMPARE(h.MONCOD.str(), std::string("MN"));
    QCOMPARE(h.INCLUYE.str(), std::string("SI"));
    QCOMPARE(h.ALMCOD, Long { 1 });
    QCOMPARE(h.PIGV, 18.0);
    QCOMPARE(h.TIPMOV.str(), std::string("INGRESO"));
    QCOMPARE(h.IMPRESO.str(), std::string("NO"));
    form->press(form->cancelButton());
    QCOMPARE(all<CabMov>().size(), before);
}

// The rate is left at 0, and with the supplier in place it is the one thing that stops OK: the
// same form completes as soon as the currency is MN. The header record exists all along, so the
// contact is what tells whether the entries were written.
void PurchaseWindowsTest::aDollarPurchaseWithoutRateIsRefused()
{
    auto* form = open<Header>(Request::Insert, CabMov {});
    QVERIFY(form);
    type(form, Header::Contact, "1");
    type(form, Header::Currency, "ME");
    form->press(form->okButton());
    QVERIFY(!form->hasReturned());
    QCOMPARE(questions_->told.size(), std::size_t { 1 });
    QCOMPARE(questions_->told.back().caption, std::string("COMPRA EN DOLARES"));
    QCOMPARE(questions_->told.back().text, std::string("FALTA INGRESAR EL TIPO DE CAMBIO ||"));
    QCOMPARE(storedHeader(form->cab.rec.NROMOV).CONCOD, 0.0); // numbered, the entries never written

    type(form, Header::Currency, "MN"); // soles take a rate of 0
    form->press(form->okButton());
    QVERIFY(form->hasReturned() && form->answer().completed());
    QCOMPARE(storedHeader(form->cab.rec.NROMOV).CONCOD, 1.0);
}

void PurchaseWindowsTest::theSuppliersConditionFillsOnlyAnEmptyOne()
{
    auto* form = open<Header>(Request::Insert, CabMov {});
    QVERIFY(form);
    type(form, Header::Contact, "1");
    QCOMPARE(form->cab.rec.CODCOM, Long { 3 });
    QCOMPARE(form->control<QLineEdit>(Header::Condition)->text().trimmed(), QString("03"));
    // Contact 2 has no condition and contact 1 has 3. Going to contact 2 and back makes contact 1
    // a new entry again, and its 3 still does not displace the 2 typed here.
    type(form, Header::Condition, "2");
    type(form, Header::Contact, "2");
    type(form, Header::Contact, "1");
    QCOMPARE(form->cab.rec.CODCOM, Long { 2 }); // a condition chosen stays
    form->press(form->cancelButton());
}

void PurchaseWindowsTest::eachMissingCodeIsNamedByWarning11_data()
{
    QTest::addColumn<int>("entry");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("label");
    QTest::newRow("contact") << int(Header::Contact) << "99"
                             << "Contacto";
    QTest::newRow("document") << int(Header::DocumentCode) << "ZZ"
                              << "Documento";
    QTest::newRow("currency") << int(Header::Currency) << "XX"
                              << "Moneda";
    QTest::newRow("warehouse") << int(Header::Warehouse) << "99"
                               << "Almacen";
}

void PurchaseWindowsTest::eachMissingCodeIsNamedByWarning11()
{
    QFETCH(int, entry);
    QFETCH(QString, code);
    QFETCH(QString, label);
    auto* form = open<Header>(Request::Insert, CabMov {});
    QVERIFY(form);
    type(form, Header::Contact, "1");
    recordCalls();
    // Stands in for whatever the form calls when it meets an unknown code. The answer says
    // Completed but brings the request's own record back, so the form has to check the code again
    // instead of trusting a completed answer.
    answer_ = [](std::string_view, const CallRequest& request) -> std::optional<CallAnswer> {
        return CallAnswer { Response::Completed, request.record }; // the same missing code back
    };
    type(form, entry, code);
    QVERIFY(warned(11, label.toStdString()));
    form->press(form->okButton());
    QVERIFY(!form->hasReturned());
    // Supplier 1 was typed earlier and is valid in the rows that test another entry; the stored 0
    // shows that a refused OK does not write the good entries either.
    QCOMPARE(storedHeader(form->cab.rec.NROMOV).CONCOD, 0.0);
    form->press(form->cancelButton());
}

void PurchaseWindowsTest::aPrintedPurchaseOpensNoFormForAnyRequest_data()
{
    QTest::addColumn<bool>("header");
    QTest::addColumn<int>("request");
    QTest::addColumn<QString>("caption");
    // Insert is left out for the header: it starts a new purchase, which is not printed yet. For
    // lines all three requests count, since each would alter purchase 1.
    for (Request r : { Request::Change, Request::Delete })
        QTest::newRow(r == Request::Change ? "header change" : "header delete") << true << int(r) << "ADVERTENCIA";
    for (Request r : { Request::Insert, Request::Change, Request::Delete })
        QTest::newRow(r == Request::Insert ? "line insert"
                : r == Request::Change     ? "line change"
                                           : "line delete")
            << false << int(r) << "¡ E R R O R !";
}

void PurchaseWindowsTest::aPrintedPurchaseOpensNoFormForAnyRequest()
{
    QFETCH(bool, header);
    QFETCH(int, request);
    QFETCH(QString, caption);
    {
        File<CabMov> cab;
        QVERIFY(cab.open());
        cab.rec.NROMOV = 1;
        QVERIFY(cab.get("CabMov01"));
        cab.rec.IMPRESO = "SI";
        QVERIFY(cab.put());
    }
    const auto linesBefore = all<DetMov>().size();
    DetMov line = storedLine(1, 1);
    if (Request(request) == Request::Insert)
        line = DetMov { .NROMOV = 1 };
    Procedure* form = header ? static_cast<Procedure*>(open<Header>(Request(request), storedHeader(1)))
                             : open<Line>(Request(request), line);
    QVERIFY(!form->hostWindow());
    QVERIFY(!form->answer().completed());
    QCOMPARE(questions_->told.size(), std::size_t { 1 });
    QCOMPARE(QString::fromStdString(questions_->told.back().caption), caption);
    QCOMPARE(questions_->told.back().text, std::string("EL DOCUMENTO YA ESTA IMPRESO ||"));
    QCOMPARE(all<DetMov>().size(), linesBefore);
    QCOMPARE(storedHeader(1).NROMOV, Long { 1 });
}

// The one entry changed is the document code, yet the line changes value: under FA 118.00 splits
// into 100.00 and 18.00 of tax, under BV the full 118.00 stands as the line's TOTSOL. The
// warehouse balance has to follow to 118.00 while the header's total stays the same.
void PurchaseWindowsTest::aChangedHeaderRewritesItsLines()
{
    auto* form = open<Header>(Request::Change, storedHeader(1));
    QVERIFY(form && form->hostWindow());
    type(form, Header::DocumentCode, "BV");
    form->press(form->okButton());
    QVERIFY(form->hasReturned() && form->answer().completed());
    QCOMPARE(storedLine(1, 1).TOTSOL, 118.0);
    QCOMPARE(storedHeader(1).TOTAL, 118.0);
    warehouse::StockFiles files;
    QVERIFY(files.open());
    QCOMPARE(balanceOf(files, 1, 1).TOTVAL, 118.0);
    checkStockInvariants();
}

// ---------------------------------------------------------------------------------------------------
// The line form

void PurchaseWindowsTest::linesStayOpenForTheNextAndAnswerTheLastAsWritten()
{
    const Long number = addPurchase();
    auto* form = lineForm(Request::Insert, DetMov { .NROMOV = number });
    QVERIFY(form && form->hostWindow());
    QVERIFY(form->control(Line::SalePrice)->isHidden());
    enterLine(form, 1, 10, 11.80);
    QVERIFY(!form->hasReturned());
    QVERIFY(form->control(Line::SalePrice)->isHidden()); // primed again for the next line
    // Both lines are of article 1. Their net values are 118.00 / 1.18 = 100.00 and 45.00 / 1.18 =
    // 38.14, together 138.14; 18 % of that is 24.87, so the header reads 163.01 and not the 163.00
    // of the costs typed.
    enterLine(form, 1, 5, 9);
    QVERIFY(!form->hasReturned());
    // With lines already stored, Cancel ends the form as completed and answers the last line; with
    // none stored, as in aNewLineWithoutSalesPriceIsRefused, it does not.
    form->press(form->cancelButton());
    QVERIFY(form->answer().completed());
    const auto* last = form->answer().recordAs<purchases::PurchaseLineAnswer>();
    QVERIFY(last);
    QCOMPARE(last->line.CANTID, 5.0);
    QCOMPARE(last->line.TOTSOL, 38.14); // 45 without the IGV it includes
    QCOMPARE(last->pricing.cost, 9.0);
    // Article 1 has a margin of 20, taken on the sales price: 9.00 / (1 - 0.20) = 11.25.
    QCOMPARE(last->pricing.salePrice.value_or(0), 11.25);
    QCOMPARE(last->pricing.articleName, std::string("UNO"));
    QCOMPARE(storedHeader(number).TOTAL, 163.01); // 100.00 + 38.14, and 18 % of that
    QCOMPARE(stock(1), 25.0);
    checkStockInvariants();
}

void PurchaseWindowsTest::okOfTheLineFormIsTheFourthRight()
{
    // Takes away just the bit worth 4, the one OK depends on; Cancel stays enabled without it.
    rights_->masks["UpdateDetalle_Ingresos"] = 0xFFFFFFFF & ~4u;
    const Long number = addPurchase();
    auto* form = lineForm(Request::Insert, DetMov { .NROMOV = number });
    QVERIFY(form && form->hostWindow());
    QVERIFY(!form->control(form->okButton())->isEnabled());
    QVERIFY(form->control(form->cancelButton())->isEnabled());
    enterLine(form, 1, 10, 11.80);
    // storedLine gives a NROMOV of 0 when there is no such line, so this says that the OK pressed
    // in enterLine stored nothing.
    QCOMPARE(storedLine(number, 1).NROMOV, Long { 0 });
    form->press(form->cancelButton());
}

void PurchaseWindowsTest::aNewLineWithoutSalesPriceIsRefused()
{
    const Long number = addPurchase();
    auto* form = lineForm(Request::Insert, DetMov { .NROMOV = number });
    QVERIFY(form && form->hostWindow());
    // A margin of 100 would make the divisor 1 - 1.00 zero, so no sales price can be worked out
    // from the cost, and a new line needs one.
    enterLine(form, 3, 1, 11.80); // a line whose margin is 100 %
    QVERIFY(!form->hasReturned());
    QCOMPARE(questions_->told.size(), std::size_t { 1 });
    QCOMPARE(questions_->told.back().caption, std::string("¡ E R R O R !"));
    QCOMPARE(questions_->told.back().text, std::string("FALTA PRECIO DE VENTA ||"));
    QCOMPARE(storedLine(number, 3).NROMOV, Long { 0 });
    QCOMPARE(stock(3), 0.0);
    form->press(form->cancelButton());
    QVERIFY(!form->answer().completed());
}

// The last price paid is in soles: a dollar purchase is offered it at its rate.
void PurchaseWindowsTest::aDollarLineIsOfferedTheLastPriceAtTheRate()
{
    const Long number = addPurchase("ME", 2.95);
    auto* form = lineForm(Request::Insert, DetMov { .NROMOV = number });
    QVERIFY(form && form->hostWindow());
    // The cost is not typed, so PRECIO below is the form's own offer, taken from the line of
    // purchase 1.
    type(form, Line::Article, "1");
    type(form, Line::Quantity, "1");
    type(form, Line::Unit, "1");
    QCOMPARE(form->det.rec.PRECIO, 4.0); // 11.80 soles at 2.95
    form->press(form->cancelButton());
}

void PurchaseWindowsTest::theListChangesAndDeletesLinesThroughTheForms()
{
    auto* list = startBrowse<purchases::BROWSECOMPRAS>();
    QVERIFY(list);
    // The line form runs modally inside press, so its handler has to be in place before the button
    // is pressed. Unlike on an insert, the sales price shows here.
    driveModalCalls([&](Procedure& procedure) {
        auto& form = static_cast<Line&>(procedure);
        QCOMPARE(form.windowTitle(), QString("Cambiar un Articulo"));
        QVERIFY(!form.control(Line::SalePrice)->isHidden());
        type(&form, Line::Quantity, "20");
        form.press(form.okButton());
    });
    QVERIFY(list->press(purchases::BROWSECOMPRAS::ChangeLine));
    // The change replaces the old line instead of adding to it: stock goes from 10 to 20, not 30,
    // and 20 × 11.80 gives 236.00. The list's own total follows without reopening it.
    QCOMPARE(storedLine(1, 1).CANTID, 20.0);
    QCOMPARE(storedHeader(1).TOTAL, 236.0);
    QCOMPARE(stock(1), 20.0);
    QCOMPARE(list->Gd_Total, 236.0);

    driveModalCalls([&](Procedure& procedure) {
        auto& form = static_cast<Line&>(procedure);
        QCOMPARE(form.windowTitle(), QString("Eliminar un Articulo"));
        form.press(form.okButton());
    });
    QVERIFY(list->press(purchases::BROWSECOMPRAS::DeleteLine));
    QCOMPARE(storedLine(1, 1).NROMOV, Long { 0 });
    QCOMPARE(storedHeader(1).TOTAL, 0.0);
    QCOMPARE(stock(1), 0.0);
    QCOMPARE(all<Catalogo>().size(), std::size_t { 1 }); // a deleted line leaves the catalogue
    QCOMPARE(list->Gd_Total, 0.0);
    checkStockInvariants();
}

// The report runs as the call runs it, showing its pages to a kit that counts them.
void PurchaseWindowsTest::imprimirPrintsThePurchaseAndMarksItOnce()
{
    std::vector<int> shown;
    countShownPages(shown);
    runCalls(ProcedureRegistry::instance());
    {
        File<CabMov> cab;
        QVERIFY(cab.open());
        cab.rec.NROMOV = 1;
        QVERIFY(cab.get("CabMov01"));
        cab.rec.TOTAL = 999; // the print corrects it from the line
        QVERIFY(cab.put());
    }

    auto* list = startBrowse<purchases::BROWSECOMPRAS>();
    QVERIFY(list);
    QCOMPARE(column(*list, 11), QStringList { "NO" });
    QVERIFY(list->press(purchases::BROWSECOMPRAS::Print));
    QCOMPARE(shown, std::vector<int> { 1 });
    QCOMPARE(storedHeader(1).IMPRESO, "SI");
    QCOMPARE(storedHeader(1).TOTAL, 118.0);
    QCOMPARE(column(*list, 11), QStringList { "SI" });

    // The second press does reach PRINT_COMPRA, as calls_ shows, so the refusal comes from the
    // called procedure and not from the list: shown gains no entry and the user is told why.
    QVERIFY(list->press(purchases::BROWSECOMPRAS::Print));
    QCOMPARE(shown, std::vector<int> { 1 });
    QCOMPARE(calls_, (std::vector<std::string> { "PRINT_COMPRA", "PRINT_COMPRA" }));
    QVERIFY(!questions_->told.empty());
    QCOMPARE(questions_->told.back().caption, std::string("IMPRIMIR EL DOCUMENTO"));
    QCOMPARE(questions_->told.back().text, std::string("EL DOCUMENTO YA ESTA IMPRESO ||"));
}

void PurchaseWindowsTest::aLineWriteThatFailsStoresNothingAndTheFormStays()
{
    const Long number = addPurchase();
    auto* form = lineForm(Request::Insert, DetMov { .NROMOV = number });
    QVERIFY(form && form->hostWindow());
    {
        // Holds the store for the length of this block, so the OK inside enterLine meets a store
        // it cannot write to. The block must end before the OK further down, which needs the store
        // free.
        OtherStationWriting other;
        QVERIFY(other.holdsTheStore());
        enterLine(form, 1, 2, 11.80);
    }
    QVERIFY(!form->hasReturned());
    QVERIFY(!warnings_->shown.empty());
    QCOMPARE(warnings_->shown.back().id, 14);
    // Line, header total and stock are all as before the attempt: the 10 in stock is purchase 1
    // alone.
    QCOMPARE(storedLine(number, 1).NROMOV, Long { 0 });
    QCOMPARE(storedHeader(number).TOTAL, 0.0);
    QCOMPARE(stock(1), 10.0);
    form->press(form->okButton()); // the store free again, the same line goes in
    QCOMPARE(storedLine(number, 1).CANTID, 2.0);
    form->press(form->cancelButton());
    checkStockInvariants();
}

} // namespace vlm::test

VELMOR_QT_TEST_MAIN(tst_purchase_windows, vlm::test::PurchaseWindowsTest)
#include "purchase_windows_test.moc"
