// Qt's headers come first: moc cannot read <compare> unless Qt has read it before.
// clang-format off
#include <QAbstractButton>
#include <QLineEdit>
#include <QTableView>
#include <QTest>

#include "dictionary/globals.h"
#include "dictionary/records/cctacte.h"
#include "dictionary/records/precios.h"
#include "dictionary/records/tipovtas.h"
#include "dictionary/records/venclien.h"
#include "dictionary/records/vendedor.h"
#include "dictionary/tests/other_station_writing.h"
#include "sales/documents/sale_line_actions.h"
#include "sales/documents/windows/boleta_browse.h"
#include "sales/documents/windows/boleta_header_form.h"
#include "sales/documents/windows/sale_line_form.h"
#include "sales/procedures.h"
#include "sales/tests/support/boleta_test_data.h"
#include "shell/support/procedure_registry.h"
#include "shell/support/tests/qt_test_program.h"
#include "shell/support/tests/report_calls.h"
#include "shell/support/tests/question_recorder.h"
#include "shell/support/tests/window_test_bench.h"
#include "warehouse/documents/tests/support/stock_window_checks.h"

#include <memory>
// clang-format on

namespace vlm::test {

using sales::BROWSEBOLETAS;
using sales::UPDATECABECERA_BOLETAS;
using sales::UPDATEDETALLE_VENTAS;
using Line = UPDATEDETALLE_VENTAS;
using Head = UPDATECABECERA_BOLETAS;

// Masters every case shares: warehouses 1 and 2; the boleta type "BV" with series 1 at number 41;
// condition 5 and salesman 9, which client 1 has; client 2, who owes; article 7 (line "L1", minimum 5,
// its units: 1, the box of 12 and a half) with 40 in warehouse 1 and a listed price of 118 a box; and
// movement 1, the stock-in that put them there.
class BoletaWindowsTest : public QObject, public WindowTestBench {
    Q_OBJECT

private slots:
    // Qt Test calls init before each test and again before each data row, and cleanup after it, so
    // a row starts from the same masters and the same 40 in stock whatever the row before it
    // wrote.
    void init();
    void cleanup();

    void theListShowsBoletasFromTheDateAsked();
    void anAnnulledBoletaShowsItsLegalIdentityInRed();
    void withoutTheirRightsTheButtonsAreOff();
    void imprimirPrintsTheHighlightedBoletaUnderTheNextNumberOnce();
    // Qt Test pairs a slot named with _data with the slot of the same name: the first fills a
    // table, and the second runs once per row and reads its values with QFETCH. Renaming one
    // without the other breaks the pair.
    void aPrintedBoletaOpensNoFormBeforeAnyRight_data();
    void aPrintedBoletaOpensNoFormBeforeAnyRight();
    void anAnnulledBoletaTakesNoLineButItsHeaderMayChange();

    void aNewBoletaStartsFromTheConfigurationWithThePeekedNumber();
    void eachMissingCodeIsNamedByWarning11_data();
    void eachMissingCodeIsNamedByWarning11();
    void anOverdueClientEndsTheInsertLeavingNoHeader_data();
    void anOverdueClientEndsTheInsertLeavingNoHeader();
    void theClientFillsAnEmptyConditionAndSalesmanOnly();
    void aClientPickedWithItsButtonIsCheckedAtOnce();
    void aConfirmedChangeWritesTotalsFromTheLinesAndMovesTheStock_data();
    void aConfirmedChangeWritesTotalsFromTheLinesAndMovesTheStock();

    void linesThroughTheFormPostTotalsStockAndLastSale();
    void aLineThatWouldFailItsChecksWritesNothing_data();
    void aLineThatWouldFailItsChecksWritesNothing();
    void aChangedOrDeletedLineGivesBackWhatItTook();
    void aCancelledLineFormLeavesNothing();
    void anotherStationPrintingMeanwhileKeepsTheNewLineOut();
    void anotherStationChangingTheLineMeanwhileIsShownFirst();
    void aLineWriteThatFailsStoresNothingAndTheFormStays();

    void annulGivesTheStockBackOnlyAfterYes();

private:
    // A day of 0 stands for today, so a test that does not care about the date can leave it out.
    Long newBoleta(StdDate day = 0, Long client = 1);
    std::int64_t addLine(Long nromov, Real quantity, Long unit, Real price);
    void mark(Long nromov, const char* field);
    void enterLine(Line* form, Long article, double quantity, Long unit, double price);
    DetMov freshLine(Long nromov);
    DetMov storedLine(Long nromov);
    CabMov headerOf(Long nromov);
    Real stock(Long warehouse = 1);
    Equivale lastSaleOf(Long unit);

    // These live for one test: init creates them after openBench, and cleanup drops them in the
    // reverse order before closeBench, so they do not outlast the bench they were made on.
    std::unique_ptr<QuestionRecorder> questions_;
    std::unique_ptr<TestCodesInForce> codes_;
    std::unique_ptr<sales::SaleFiles> files_;
};

constexpr Long Article = 7;
// A box counts as 12 units of stock, so one box sold takes the balance from 40 to 28, and three
// boxes ask for 36.
constexpr Long Box = 2;

// Builds the world each test starts from. The bench comes first because the records are added
// through it, and the sale files are opened after the masters are in. The stock-in comes last and
// takes movement number 1, so the first boleta of a test gets number 2.
void BoletaWindowsTest::init()
{
    openBench();
    // Setting all 32 bits grants every right under these names; a test about missing rights clears
    // bits or the whole table afterwards.
    for (const char* name : { "BrowseBoletas", "UpdateCabecera_Salidas", "UpdateDetalle_Salidas" })
        rights_->masks[name] = 0xFFFFFFFF;
    questions_ = std::make_unique<QuestionRecorder>();
    codes_ = std::make_unique<TestCodesInForce>();
    // A new boleta takes its warehouse, IGV rate and series from these globals;
    // aNewBoletaStartsFromTheConfigurationWithThePeekedNumber expects 1, 18 and 1 back in the
    // header.
    Gd_CFG_Almacen = 1;
    Gd_CFG_IGV = 18;
    Gd_CFG_SerBV = 1;
    for (Long code : { 1, 2 })
        addRecord<Almacen>([code](Almacen& r) {
            r.ALMCOD = code;
            r.ALMNOM = "ALMACEN " + std::to_string(code);
            r.ALMCOSTEA = code == 1 ? "SI" : "NO";
        });
    // The number 41 is what a new header shows and what printing assigns. The tests compare
    // against it literally, so changing it here means changing them too.
    addRecord<Document>([](Document& r) {
        r.DOCCOD = "BV";
        r.SERIE = 1;
        r.NUMERO = 41;
    });
    addRecord<TipoVtas>([](TipoVtas& r) {
        r.CODVTA = 5;
        r.DESVTA = "CONTADO";
    });
    addRecord<Vendedor>([](Vendedor& r) {
        r.VENCOD = 9;
        r.VENNOM = "VENDEDOR NUEVE";
    });
    // Client 2 gets condition 0 and no VenClien record, so choosing that client has no condition
    // or salesman to offer; client 1 has both.
    for (Long client : { 1, 2 })
        addRecord<Contacto>([client](Contacto& r) {
            r.CONCOD = client;
            r.CONRAZ = "CLIENTE " + std::to_string(client);
            r.CONTIPO = "CLIENTE";
            r.CODVTA = client == 1 ? 5 : 0;
        });
    addRecord<VenClien>([](VenClien& r) {
        r.CONCOD = 1;
        r.VENCOD = 9;
    });
    // The unknown unit is registered here as a unit but is not one of the article's. Typing it
    // therefore finds a name, and the line fails later, in the checks at OK. Code 99 is left out
    // altogether, for the tests of missing codes.
    for (Long code : { Long { 1 }, Box, Long { 3 }, sale::UnknownUnit })
        addRecord<Unidades>([code](Unidades& r) {
            r.UNDCOD = code;
            r.UNDABR = code == 1 ? "UND" : "U" + std::to_string(code);
        });
    addRecord<Articulo>([](Articulo& r) {
        r.ARTCOD = Article;
        r.ARTNOM = "ARTICULO SIETE";
        r.LINCOD = "L1";
        r.UNDCOD = 1;
        r.ARTSTKMIN = 5;
        r.EXONERADO = "NO";
    });
    // The box is the one unit with a listed price. A line of boxes entered at price 0 is sold at
    // 118, while a line in unit 1 at price 0 is refused for want of a price.
    addRecord<Precios>([](Precios& r) {
        r.LINCOD = "L1";
        r.ARTCOD = Article;
        r.UNDCOD = Box;
        r.PRECIO = 118;
    });
    files_ = std::make_unique<sales::SaleFiles>();
    files_->stock.codes = testCodes();
    QVERIFY(files_->open());
    addSaleUnits(files_->equ);
    stockIn(files_->stock, 1, today() - 10, Article, 40, 2);
}

void BoletaWindowsTest::cleanup()
{
    // The files are closed explicitly before they are destroyed, and both happen while the bench
    // is still open.
    files_->close();
    files_.reset();
    codes_.reset();
    questions_.reset();
    closeBench();
}

// Stores an empty boleta and returns its movement number. Nothing is checked about the client, so
// a boleta can be made for a client the header form would turn away.
Long BoletaWindowsTest::newBoleta(StdDate day, Long client)
{
    // Boletas share their numbering with the other stock movements, so the next number is one past
    // the last movement of any kind: 2 right after init, since the stock-in is 1.
    const Long nromov = lastMovement(files_->stock) + 1;
    CabMov h = boleta(nromov, day ? day : today());
    h.CONCOD = client;
    addHeader(files_->stock, h);
    return nromov;
}

// Adds a line through the sale action instead of the form, so the totals and the stock follow it
// as in real work. The header is read back from the store first, so the line is built from what is
// stored now.
std::int64_t BoletaWindowsTest::addLine(Long nromov, Real quantity, Long unit, Real price)
{
    const warehouse::ActionResult r
        = sales::addSaleLine(*files_, saleLine(headerOf(nromov), Article, quantity, unit, price));
    // A refused line gives 0, which lets callers wrap the call in QVERIFY and stop before testing
    // against a boleta without its line.
    return r.done() ? r.lineRecord : 0;
}

// Marks a boleta printed or annulled as another window would have.
void BoletaWindowsTest::mark(Long nromov, const char* field)
{
    // The header is written directly, without the annulment action, so marking FLGANU this way
    // gives no stock back. Tests that check the stock of an annulled boleta use annulSale or the
    // list's button instead.
    File<CabMov>& cab = files_->stock.cab;
    cab.clear();
    cab.rec.NROMOV = nromov;
    // In a helper, a failed QVERIFY records the failure and returns from the helper alone; the
    // test that called it goes on to its next statement.
    QVERIFY(cab.get("CabMov01"));
    (std::string(field) == "IMPRESO" ? cab.rec.IMPRESO : cab.rec.FLGANU) = "SI";
    QVERIFY(cab.put());
}

// Types a whole line and presses OK, leaving the caller to look at the outcome. After a successful
// insert the form stays open for another line, so this can be called again on the same form. A
// price of 0 leaves the form to look for a listed one.
void BoletaWindowsTest::enterLine(Line* form, Long article, double quantity, Long unit, double price)
{
    type(form->control<QLineEdit>(Line::Article), QString::number(article));
    type(form->control<QLineEdit>(Line::Quantity), QString::number(quantity));
    type(form->control<QLineEdit>(Line::Cost), QString::number(price));
    type(form->control<QLineEdit>(Line::Unit), QString::number(unit));
    form->press(form->okButton());
}

// A line that carries nothing but its boleta's number, which is what the form is handed to start
// an insert.
DetMov BoletaWindowsTest::freshLine(Long nromov)
{
    DetMov d;
    d.NROMOV = nromov;
    return d;
}

// Returns the first line found for the boleta, so it suits boletas with a single line. With no
// line it returns a blank record, and the tests read its NROMOV of 0 as nothing stored; movement
// numbers here start at 1, so the two cannot be confused.
DetMov BoletaWindowsTest::storedLine(Long nromov)
{
    for (const DetMov& d : all<DetMov>())
        if (d.NROMOV == nromov)
            return d;
    return {};
}

// Reads the header from the store each time, so a test sees what was written and not what a form
// or a file buffer still holds. An unknown number gives a blank header.
CabMov BoletaWindowsTest::headerOf(Long nromov)
{
    for (const CabMov& h : all<CabMov>())
        if (h.NROMOV == nromov)
            return h;
    return {};
}

// The balance of the shared article in one warehouse, counted in single units: a sale of one box
// lowers it by 12.
Real BoletaWindowsTest::stock(Long warehouse)
{
    return balanceOf(files_->stock, warehouse, Article).SALACT;
}

// The last sale is kept per article and unit, in the same record as the unit's equivalence, so the
// box and the single unit each have their own price and date.
Equivale BoletaWindowsTest::lastSaleOf(Long unit)
{
    for (const Equivale& e : all<Equivale>())
        if (e.ARTCOD == Article && e.UNDCOD == unit)
            return e;
    return {};
}

// ---------------------------------------------------------------------------------------------------
// The list

// Only boletas leaving stock, from the date asked on, newest first; the ten-year-old one never shows.
void BoletaWindowsTest::theListShowsBoletasFromTheDateAsked()
{
    const Long ancient = newBoleta(today() - 4000);
    const Long lastWeek = newBoleta(today() - 7);
    const Long todays = newBoleta();
    // Made as a boleta and then turned into a factura below, so it differs from the boleta of
    // today in its document code alone. If it showed, the list would not be filtering on that
    // code.
    const Long factura = newBoleta();
    {
        File<CabMov>& cab = files_->stock.cab;
        cab.rec.NROMOV = factura;
        QVERIFY(cab.get("CabMov01"));
        cab.rec.DOCCOD = "FA";
        QVERIFY(cab.put());
    }
    // A stock exit that is no sale: it is dated today and leaves warehouse 1, but carries another
    // transaction code and document type, so it must stay out of the list as well.
    File<CabMov> out;
    QVERIFY(out.open());
    out.rec = header(lastMovement(files_->stock) + 1, today(), "SALIDA", codes::Otra, 1, "NI");
    QVERIFY(out.add());

    ProcedureRegistry registry;
    sales::registerProcedures(registry);
    // The list is made by its registered name, so the test also covers the registration that the
    // rest of the program relies on to open it.
    auto owned = registry.make("BROWSEBOLETAS");
    auto* list = dynamic_cast<BROWSEBOLETAS*>(owned.get());
    // Ownership passes to startProcedure here, so from now on the list is reached through the
    // plain pointer taken just before.
    QVERIFY(list && startProcedure(std::move(owned), frame_.get()));
    QCOMPARE(list->windowTitle(), QString("BOLETAS DE VENTA"));
    // Numbers are shown with seven digits and leading zeros, so movement 4 reads 0000004.
    const auto number = [](Long nromov) { return QString("%1").arg(nromov, 7, 10, QChar('0')); };
    // The list opens with today as its starting date: last week's boleta appears only after an
    // earlier date is typed, and no button is needed to refresh it.
    QCOMPARE(column(*list, 0), QStringList({ number(todays) }));
    type(list->control<QLineEdit>(BROWSEBOLETAS::FromDate), QDate::currentDate().addDays(-30).toString("dd/MM/yyyy"));
    QCOMPARE(column(*list, 0), QStringList({ number(todays), number(lastWeek) }));
    QVERIFY(!column(*list, 0).contains(number(ancient)));
    const QStringList shown = row(*list, 0);
    QVERIFY(shown.contains("CLIENTE 1"));
    QVERIFY(shown.contains("BV"));
}

void BoletaWindowsTest::anAnnulledBoletaShowsItsLegalIdentityInRed()
{
    const Long annulled = newBoleta();
    // The mark alone is enough here, since the test looks at colours and not at stock.
    mark(annulled, "FLGANU");
    // An ordinary boleta to compare with. Being a day older it falls in row 1, under the annulled
    // one in row 0.
    newBoleta(today() - 1);
    auto* list = startBrowse<BROWSEBOLETAS>();
    QVERIFY(list);
    type(list->control<QLineEdit>(BROWSEBOLETAS::FromDate), QDate::currentDate().addDays(-3).toString("dd/MM/yyyy"));
    const QAbstractItemModel* model = list->browseList(0).table()->model();
    QCOMPARE(model->rowCount(), 2);
    const QColor red(255, 0, 0);
    for (int c : { 2, 3, 4 }) { // "Dc", "Ser", "Numero"
        QCOMPARE(model->index(0, c).data(Qt::ForegroundRole).value<QColor>(), red);
        // An invalid value means the model gives no colour of its own, so the view paints the cell
        // as usual. Checking this on the ordinary row shows that the red depends on the boleta and
        // not on the column.
        QVERIFY(!model->index(1, c).data(Qt::ForegroundRole).isValid());
    }
    QVERIFY(!model->index(0, 5).data(Qt::ForegroundRole).isValid()); // the client's name is not marked
}

void BoletaWindowsTest::withoutTheirRightsTheButtonsAreOff()
{
    // The boleta needs a line, so that a line button found off is off for lack of its right and
    // not for lack of a line to work on.
    QVERIFY(addLine(newBoleta(), 1, 1, 10));
    // Clearing 16, 32 and 128 leaves 0xFFFFFF4F, so the rights to add and delete lines remain and
    // their buttons must stay on. The mask is set before the list is started.
    rights_->masks["BrowseBoletas"] = 0xFFFFFFFF & ~16u & ~32u & ~128u; // no "Imprimir", "Anular", "Cambia Det"
    auto* list = startBrowse<BROWSEBOLETAS>();
    QVERIFY(list);
    QVERIFY(!list->control(BROWSEBOLETAS::Annul)->isEnabled());
    QVERIFY(!list->control(BROWSEBOLETAS::ChangeLine)->isEnabled());
    QVERIFY(list->control(BROWSEBOLETAS::AddLine)->isEnabled());
    QVERIFY(list->control(BROWSEBOLETAS::DeleteLine)->isEnabled());
    QVERIFY(!list->control(BROWSEBOLETAS::Print)->isEnabled());
    recordCalls();
    // Pressing a disabled button reports false. The empty calls and questions below confirm that
    // nothing began behind it.
    QVERIFY(!list->press(BROWSEBOLETAS::Annul));
    QVERIFY(!list->press(BROWSEBOLETAS::Print));
    QVERIFY(calls_.empty());
    QVERIFY(questions_->asked.empty());
}

// The boleta takes the next number of its series as it is printed, and the list shows it printed under
// it; a second press is refused in the boleta's words and takes nothing.
void BoletaWindowsTest::imprimirPrintsTheHighlightedBoletaUnderTheNextNumberOnce()
{
    const Long nromov = newBoleta();
    QVERIFY(addLine(nromov, 1, 1, 10));
    ProcedureRegistry registry;
    sales::registerProcedures(registry);
    // Gains an entry when a report is shown, so finding it unchanged after the second press proves
    // that nothing was printed again.
    std::vector<int> shown;
    countShownPages(shown);
    // Calls made by the list are really run through the registry here, unlike with recordCalls,
    // because the test needs the printing itself to update the header.
    runCalls(registry);
    auto* list = startBrowse<BROWSEBOLETAS>();
    QVERIFY(list);
    QVERIFY(list->press(BROWSEBOLETAS::Print));
    QCOMPARE(calls_, std::vector<std::string>({ "PRINT_BOLETA" }));
    QCOMPARE(shown, std::vector<int>({ 1 }));
    QCOMPARE(storedHeader(nromov).IMPRESO.str(), std::string("SI"));
    QCOMPARE(storedHeader(nromov).NUMERO, 41);
    const QStringList printed = row(*list, 0);
    QVERIFY(printed.contains("0000041"));
    QVERIFY(printed.contains("SI"));

    // The button is still enabled, so the press itself succeeds; the refusal comes as a message,
    // and the number stays at 41.
    QVERIFY(list->press(BROWSEBOLETAS::Print));
    QCOMPARE(shown, std::vector<int>({ 1 }));
    QCOMPARE(questions_->told.size(), std::size_t(1));
    QCOMPARE(questions_->told[0].text, std::string("DOCUMENTO IMPRESO"));
    QCOMPARE(storedHeader(nromov).NUMERO, 41);
    // The kit is set for the whole class of reports and would outlast this test, while the vector
    // that collects the pages ends with it, so the kit is emptied before leaving.
    ReportProcedure::useKit({});
}

void BoletaWindowsTest::aPrintedBoletaOpensNoFormBeforeAnyRight_data()
{
    QTest::addColumn<QString>("form");
    // The request travels as an int, a type Qt's data tables already know, and is turned back into
    // a Request where it is used.
    QTest::addColumn<int>("request");
    QTest::newRow("header change") << "UPDATECABECERA_BOLETAS" << int(Request::Change);
    QTest::newRow("header delete") << "UPDATECABECERA_BOLETAS" << int(Request::Delete);
    QTest::newRow("new line") << "UPDATEDETALLE_VENTAS" << int(Request::Insert);
    QTest::newRow("line change") << "UPDATEDETALLE_VENTAS" << int(Request::Change);
    QTest::newRow("line delete") << "UPDATEDETALLE_VENTAS" << int(Request::Delete);
}

// The lock is told before the rights are asked: without any right the message is still the lock's.
void BoletaWindowsTest::aPrintedBoletaOpensNoFormBeforeAnyRight()
{
    QFETCH(QString, form);
    QFETCH(int, request);
    const Long nromov = newBoleta();
    QVERIFY(addLine(nromov, 1, 1, 10));
    mark(nromov, "IMPRESO");
    // The rights are removed after the boleta, its line and the print mark are in place, so the
    // preparation does not depend on them.
    rights_->masks.clear();
    const std::vector<CabMov> headers = all<CabMov>();
    const std::vector<DetMov> lines = all<DetMov>();
    // Each form expects its own kind of record: the header form a CabMov, the line form a DetMov.
    // An insert is then handed a fresh line in place of the stored one, since no stored line
    // belongs to it.
    std::any handed = form.startsWith("UPDATECABECERA") ? std::any(headerOf(nromov)) : std::any(storedLine(nromov));
    if (request == int(Request::Insert))
        handed = freshLine(nromov);
    ProcedureRegistry registry;
    sales::registerProcedures(registry);
    checkRefusedBeforeAnyRight(
        registry, form.toStdString(), Request(request), handed, *questions_, "DOCUMENTO IMPRESO");
    QCOMPARE(all<CabMov>().size(), headers.size());
    QCOMPARE(all<DetMov>().size(), lines.size());
}

// Annulling closes a boleta to new lines but not to corrections of its header, so both forms are
// tried on the same boleta.
void BoletaWindowsTest::anAnnulledBoletaTakesNoLineButItsHeaderMayChange()
{
    const Long nromov = newBoleta();
    QVERIFY(addLine(nromov, 2, 1, 10));
    // The real annulment is used instead of mark because the invariants are checked at the end,
    // and they need the stock of the 2 units to have been given back.
    QVERIFY(sales::annulSale(*files_, nromov, today()).done());
    auto* line = open<Line>(Request::Insert, freshLine(nromov));
    // Without a host window the form was refused before it was shown; it can still be asked for
    // its answer, which must not be a completed one.
    QVERIFY(!line->hostWindow() && !line->answer().completed());
    QCOMPARE(questions_->told.back().text, std::string("EL DOCUMENTO ESTA ANULADO ||"));

    auto* head = open<Head>(Request::Change, headerOf(nromov));
    QVERIFY(head->hostWindow());
    type(head->control<QLineEdit>(Head::Salesman), "9");
    head->press(head->okButton());
    QVERIFY(head->hasReturned() && head->answer().completed());
    QCOMPARE(headerOf(nromov).VENCOD, Long { 9 });
    // Saving the header of an annulled boleta must not take its lines' stock a second time, and
    // this check would show it.
    checkStockInvariants();
}

// ---------------------------------------------------------------------------------------------------
// The header form

void BoletaWindowsTest::aNewBoletaStartsFromTheConfigurationWithThePeekedNumber()
{
    // A blank header is handed in, so every value checked below was filled in by the form as it
    // opened.
    auto* form = open<Head>(Request::Insert, CabMov {});
    QVERIFY(form && form->hostWindow());
    QCOMPARE(form->windowTitle(), QString("Agregando Comprobante"));
    const CabMov& h = form->cab.rec;
    // Movement 1 is the stock-in made by init.
    QCOMPARE(h.NROMOV, Long { 2 });
    QCOMPARE(h.FECHA, today());
    QCOMPARE(h.DOCCOD.str(), std::string("BV"));
    QCOMPARE(h.SERIE, Long { 1 });
    QCOMPARE(h.NUMERO, Long { 41 });
    QCOMPARE(h.ALMCOD, Long { 1 });
    QCOMPARE(h.PIGV, 18.0);
    QCOMPARE(h.MONCOD.str(), std::string("MN"));
    QCOMPARE(h.INCLUYE.str(), std::string("SI"));
    QCOMPARE(h.TIPMOV.str(), std::string("SALIDA"));
    QCOMPARE(h.TRACOD, Long { codes::Venta });
    type(form->control<QLineEdit>(Head::Contact), "1");
    form->press(form->okButton());
    QVERIFY(form->hasReturned() && form->answer().completed());
    const CabMov stored = headerOf(2);
    QCOMPARE(stored.NUMERO, Long { 41 });
    QCOMPARE(stored.FCHDOC, stored.FECHA);
    // Saving the header leaves the series at 41. The number is taken when the boleta is printed,
    // so two unprinted boletas may show the same one.
    QCOMPARE(all<Document>().front().NUMERO, Long { 41 }); // only peeked
}

void BoletaWindowsTest::eachMissingCodeIsNamedByWarning11_data()
{
    // The entry is the control's id in the header or the line form, as the first column tells. The
    // label and the file name must both appear in warnings 11.
    QTest::addColumn<bool>("header");
    QTest::addColumn<int>("entry");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("file");
    QTest::newRow("warehouse") << true << int(Head::Warehouse) << "Almacen"
                               << "Almacen";
    QTest::newRow("document") << true << int(Head::DocumentCode) << "Documento"
                              << "Document";
    QTest::newRow("client") << true << int(Head::Contact) << "Contacto"
                            << "Contacto";
    QTest::newRow("article") << false << int(Line::Article) << "Articulo"
                             << "Articulo";
    QTest::newRow("unit") << false << int(Line::Unit) << "Unidad"
                          << "Unidades";
}

// The code left names nothing, and the pick list chooses nothing better: nothing is written at OK.
void BoletaWindowsTest::eachMissingCodeIsNamedByWarning11()
{
    QFETCH(bool, header);
    QFETCH(int, entry);
    QFETCH(QString, label);
    QFETCH(QString, file);
    const Long nromov = newBoleta();
    UpdateForm* form = nullptr;
    if (header) {
        auto* head = open<Head>(Request::Insert, CabMov {});
        // The other fields are given good values first, so the code typed later is the one thing
        // wrong. For the client row that later code simply replaces this one.
        type(head->control<QLineEdit>(Head::Contact), "1");
        form = head;
    } else {
        auto* line = open<Line>(Request::Insert, freshLine(nromov));
        type(line->control<QLineEdit>(Line::Article), QString::number(Article));
        type(line->control<QLineEdit>(Line::Quantity), "1");
        type(line->control<QLineEdit>(Line::Cost), "10");
        form = line;
    }
    QVERIFY(form && form->hostWindow());
    QVERIFY(warnings_->shown.empty());
    recordCalls();
    // Plays the pick list that opens when a code is not found. It answers as completed but with a
    // code that is still missing, so the form cannot be rescued by the choice and has to refuse at
    // OK.
    answer_ = [](std::string_view, const CallRequest& request) -> std::optional<CallAnswer> {
        if (request.recordAs<DetMov>()) { // the units' pick list, handed the line
            Equivale unit;
            unit.ARTCOD = Article;
            unit.UNDCOD = 99;
            return CallAnswer { Response::Completed, unit };
        }
        return CallAnswer { Response::Completed, request.record }; // the same missing code back
    };
    // Document codes are letters and the others are numbers; neither ZZ nor 99 is among the
    // records init adds.
    type(form->control<QLineEdit>(entry), entry == Head::DocumentCode ? "ZZ" : "99");
    // A missing code must bring up its pick list as well as the warnings checked next.
    QVERIFY(!calls_.empty());
    QVERIFY(warned(11, label.toStdString()));
    QVERIFY(warned(11, file.toStdString()));
    const std::vector<CabMov> headers = all<CabMov>();
    // OK has to look the code up again: the form stays open, with no new header, no line and the
    // stock still at 40.
    form->press(form->okButton());
    QVERIFY(!form->hasReturned());
    QCOMPARE(storedLine(nromov).NROMOV, Long { 0 });
    QCOMPARE(all<CabMov>().size(), headers.size());
    QCOMPARE(stock(), 40.0);
    form->press(form->cancelButton());
}

void BoletaWindowsTest::anOverdueClientEndsTheInsertLeavingNoHeader_data()
{
    QTest::addColumn<double>("owed");
    QTest::addColumn<int>("dueDaysAgo");
    QTest::addColumn<QString>("tipo");
    QTest::addColumn<bool>("createdToday");
    QTest::addColumn<bool>("shown");
    QTest::addColumn<bool>("saved");
    // The rows sit on each side of every limit. A debt counts when it is over 1.00, fell due
    // before today and is of type VENTAS. A client created today is still told of the debt but may
    // buy, which is why shown and saved are separate columns.
    QTest::newRow("1.01 due yesterday") << 1.01 << 1 << "VENTAS" << false << true << false;
    QTest::newRow("1.00 due yesterday") << 1.00 << 1 << "VENTAS" << false << false << true;
    QTest::newRow("due today") << 50.0 << 0 << "VENTAS" << false << false << true;
    QTest::newRow("what the firm owes") << 50.0 << 1 << "COMPRAS" << false << false << true;
    QTest::newRow("created today") << 50.0 << 1 << "VENTAS" << true << true << true;
}

void BoletaWindowsTest::anOverdueClientEndsTheInsertLeavingNoHeader()
{
    QFETCH(double, owed);
    QFETCH(int, dueDaysAgo);
    QFETCH(QString, tipo);
    QFETCH(bool, createdToday);
    QFETCH(bool, shown);
    QFETCH(bool, saved);
    // The one debt in the store, owed by client 2. Its series 1 and number 77 are what the notice
    // shows as FA 001-000077.
    addRecord<CCtaCte>([&](CCtaCte& r) {
        r.NROMOV = 500;
        r.CONCOD = 2;
        r.TIPO = tipo.toStdString();
        r.DOCCOD = "FA";
        r.SERIE = 1;
        r.NUMERO = 77;
        r.MONCOD = "MN";
        r.FECHA = today() - 40;
        r.FCHVEN = today() - dueDaysAgo;
        r.SALDO = owed;
    });
    if (createdToday) {
        File<Contacto> con;
        QVERIFY(con.open());
        con.rec.CONCOD = 2;
        QVERIFY(con.get("Contac01"));
        con.rec.FECHA_CREACION = today();
        QVERIFY(con.put());
    }
    // Counted before the form opens, so a header the form had stored on opening and failed to take
    // back would be noticed at the end.
    const std::size_t before = all<CabMov>().size();
    auto* form = open<Head>(Request::Insert, CabMov {});
    QVERIFY(form && form->hostWindow());
    const Long nromov = form->cab.rec.NROMOV;
    // Leaving the client's entry is enough to run the check, without pressing OK.
    type(form->control<QLineEdit>(Head::Contact), "2");
    QCOMPARE(!questions_->told.empty(), shown);
    if (shown) {
        QCOMPARE(questions_->told[0].caption, std::string(" ¡ A D V E R T E N C I A ! "));
        QVERIFY(questions_->told[0].text.starts_with(" EL CLIENTE ES DEUDOR CON LA EMPRESA ... ||"));
        QVERIFY(questions_->told[0].text.find("FA 001-000077") != std::string::npos);
    }
    // A refused client ends the whole insert at once: the form has already returned here, though
    // no button was pressed.
    QCOMPARE(form->hasReturned(), !saved);
    if (saved) {
        form->press(form->okButton());
        QVERIFY(form->hasReturned() && form->answer().completed());
        // The client created today is the one row both shown and saved: the notice comes once when
        // the code is typed and again at OK, making 2. The other saved rows have none.
        QCOMPARE(questions_->told.size(), std::size_t { shown ? 2u : 0u }); // once more at OK
        QCOMPARE(headerOf(nromov).CONCOD, 2.0);
    } else {
        QVERIFY(!form->answer().completed());
        QCOMPARE(all<CabMov>().size(), before);
    }
}

void BoletaWindowsTest::theClientFillsAnEmptyConditionAndSalesmanOnly()
{
    auto* form = open<Head>(Request::Insert, CabMov {});
    QVERIFY(form && form->hostWindow());
    type(form->control<QLineEdit>(Head::Contact), "1");
    // The condition comes from the client's own record and the salesman from the VenClien record
    // that links client 1 to salesman 9.
    QCOMPARE(form->cab.rec.CODVTA, Long { 5 });
    QCOMPARE(form->cab.rec.VENCOD, Long { 9 });
    QCOMPARE(form->control<QLineEdit>(Head::Salesman)->text().trimmed(), QString("009"));
    form->press(form->cancelButton());

    // Condition 6 has to exist, or typing it would be treated as a missing code instead of a
    // choice to be kept.
    addRecord<TipoVtas>([](TipoVtas& r) { r.CODVTA = 6; });
    auto* typed = open<Head>(Request::Insert, CabMov {});
    type(typed->control<QLineEdit>(Head::Condition), "6");
    type(typed->control<QLineEdit>(Head::Contact), "1");
    // The condition typed first survives the client's own 5, while the salesman, left empty, is
    // still filled.
    QCOMPARE(typed->cab.rec.CODVTA, Long { 6 });
    QCOMPARE(typed->cab.rec.VENCOD, Long { 9 });
    typed->press(typed->cancelButton());
}

// The "..." beside the client runs the step typing the code runs: an overdue client's notice comes at
// once and ends the insert, and a client who may buy fills the condition and salesman before OK.
void BoletaWindowsTest::aClientPickedWithItsButtonIsCheckedAtOnce()
{
    addRecord<CCtaCte>([](CCtaCte& r) {
        r.NROMOV = 500, r.CONCOD = 2, r.TIPO = "VENTAS", r.DOCCOD = "FA", r.SERIE = 1, r.NUMERO = 77;
        r.MONCOD = "MN", r.FECHA = today() - 40, r.FCHVEN = today() - 1, r.SALDO = 50;
    });
    for (const Long client : { Long { 2 }, Long { 1 } }) {
        const std::size_t before = all<CabMov>().size();
        // The recorder is shared by both turns of the loop, so the notice for client 2 must be
        // cleared before client 1 is expected to cause none.
        questions_->told.clear();
        auto* form = open<Head>(Request::Insert, CabMov {});
        QVERIFY(form && form->hostWindow());
        recordCalls();
        // The picked record carries the code alone. The condition and salesman checked below must
        // therefore come from the store, not from what the pick list handed back.
        answer_ = [client](std::string_view, const CallRequest&) -> std::optional<CallAnswer> {
            Contacto picked;
            picked.CONCOD = client;
            return CallAnswer { Response::Completed, picked };
        };
        QVERIFY(form->press(Head::ContactPick));
        QCOMPARE(calls_, std::vector<std::string> { "SELECTCONTACTO" });
        if (client == 2) {
            QCOMPARE(questions_->told.size(), std::size_t { 1 });
            QVERIFY(questions_->told[0].text.starts_with(" EL CLIENTE ES DEUDOR CON LA EMPRESA ... ||"));
            // The form ended without a completed answer and without OK, just as it does when the
            // code is typed.
            QVERIFY(form->hasReturned() && !form->answer().completed());
            QCOMPARE(all<CabMov>().size(), before);
            continue;
        }
        QVERIFY(questions_->told.empty());
        QCOMPARE(form->cab.rec.CODVTA, Long { 5 });
        QCOMPARE(form->cab.rec.VENCOD, Long { 9 });
        form->press(form->cancelButton());
    }
}

void BoletaWindowsTest::aConfirmedChangeWritesTotalsFromTheLinesAndMovesTheStock_data()
{
    QTest::addColumn<bool>("meanwhile");
    QTest::newRow("stored totals gone stale") << false;
    QTest::newRow("a line added by another station while the form is open") << true;
}

// Whatever the stored totals say, or whatever another station added while the form held the header
// (OK shows it as stored first), the header written carries its lines' totals, and a new warehouse
// takes the stock the lines took along with it.
void BoletaWindowsTest::aConfirmedChangeWritesTotalsFromTheLinesAndMovesTheStock()
{
    QFETCH(bool, meanwhile);
    const Long nromov = newBoleta();
    if (!meanwhile) {
        QVERIFY(addLine(nromov, 1, Box, 118));
        File<CabMov>& cab = files_->stock.cab;
        cab.rec.NROMOV = nromov;
        QVERIFY(cab.get("CabMov01"));
        // Spoils the stored total on purpose. If the form merely carried the header's totals
        // along, 999 would come back after OK.
        cab.rec.TOTAL = 999;
        QVERIFY(cab.put());
    }
    // The form takes the header as stored at this moment. In the other row the line is added just
    // after this, so the stored header changes while the form is still holding the old one.
    auto* form = open<Head>(Request::Change, headerOf(nromov));
    QVERIFY(form && form->hostWindow());
    if (meanwhile)
        QVERIFY(addLine(nromov, 1, Box, 118));
    type(form->control<QLineEdit>(Head::Warehouse), "2");
    form->press(form->okButton());
    // The first OK writes nothing and loads the stored header, which drops the warehouse typed
    // before. That is why 2 is typed again before the second OK.
    if (meanwhile) {
        QVERIFY(!form->hasReturned());
        QVERIFY(!warnings_->shown.empty());
        QCOMPARE(form->cab.rec.TOTAL, 118.0);
        type(form->control<QLineEdit>(Head::Warehouse), "2");
        form->press(form->okButton());
    }
    QVERIFY(form->hasReturned() && form->answer().completed());
    const CabMov h = headerOf(nromov);
    QCOMPARE(h.ALMCOD, Long { 2 });
    QCOMPARE(h.TOTAL, 118.0);
    // The price includes IGV, so 118 splits into 118 / 1.18 = 100 and 100 x 0.18 = 18.
    QCOMPARE(h.SUBTOT, 100.0);
    QCOMPARE(h.IGV, 18.0);
    QCOMPARE(stock(1), 40.0);
    // The box's 12 units return to warehouse 1, bringing it back from 28 to 40, and are taken from
    // warehouse 2, which held none. Moving a boleta is not stopped by a lack of stock, so that
    // balance goes below zero.
    QCOMPARE(stock(2), -12.0);
    checkStockInvariants();
}

// ---------------------------------------------------------------------------------------------------
// Lines through the form

void BoletaWindowsTest::linesThroughTheFormPostTotalsStockAndLastSale()
{
    const Long nromov = newBoleta();
    auto* form = open<Line>(Request::Insert, freshLine(nromov));
    QVERIFY(form && form->hostWindow());
    QCOMPARE(form->windowTitle(), QString("Agregar un Articulo"));
    enterLine(form, Article, 1, Box, 0); // the listed price of a box
    QCOMPARE(headerOf(nromov).TOTAL, 118.0);
    QCOMPARE(stock(), 28.0);
    // The same form takes a second line: 3 units at 9.5 make 28.5.
    enterLine(form, Article, 3, 1, 9.5);
    QVERIFY(!form->hasReturned());
    form->press(form->cancelButton());
    // Cancelling after lines have been stored counts as completed, and the answer holds the last
    // line written. A form cancelled with nothing stored answers otherwise.
    QVERIFY(form->answer().completed());
    const DetMov* last = form->answer().recordAs<DetMov>();
    QVERIFY(last && last->CANTID == 3 && last->TOTAL == 28.5 && last->EQUIVALENCIA == 1);
    const CabMov h = headerOf(nromov);
    // The second line's base is 28.5 / 1.18 = 24.1525, rounded to 24.15. IGV is then worked out on
    // the sum, 124.15 x 0.18 = 22.347, rounded to 22.35, and the two make 146.50.
    QCOMPARE(h.BI, 124.15); // 100.00 + 24.15, each line net of its IGV
    QCOMPARE(h.IGV, 22.35);
    QCOMPARE(h.TOTAL, 146.5);
    // 40 less the box's 12 and less 3 single units.
    QCOMPARE(stock(), 25.0);
    for (auto [unit, price] : { std::pair { Box, 118.0 }, { Long { 1 }, 9.5 } }) {
        QCOMPARE(lastSaleOf(unit).PRECIO, price);
        QCOMPARE(lastSaleOf(unit).FECHA, today());
    }
    checkStockInvariants();
}

void BoletaWindowsTest::aLineThatWouldFailItsChecksWritesNothing_data()
{
    QTest::addColumn<double>("quantity");
    QTest::addColumn<int>("unit");
    QTest::addColumn<double>("price");
    QTest::addColumn<QString>("message");
    // 40 in stock with 5 kept back: three boxes are one too many.
    QTest::newRow("three boxes") << 3.0 << int(Box) << 10.0
                                 << " EL STOCK NO ALCANZA PARA LA CANTIDAD PEDIDA (36.000 UND) ||"
                                    "     SALDO ACTUAL     :       40.000 UND ||"
                                    "     STOCK MINIMO     :        5.000 UND ||"
                                    "     STOCK DISPONIBLE :       35.000 UND ||";
    // An empty message means that the test checks the error's caption but not its wording.
    QTest::newRow("nothing") << 0.0 << 1 << 10.0 << "";
    QTest::newRow("a unit the article lacks") << 1.0 << int(sale::UnknownUnit) << 10.0 << "";
    // Unit 1 has no listed price, so a price of 0 has nothing to fall back on; the same entry with
    // a box would pass at 118.
    QTest::newRow("no price, none listed") << 1.0 << 1 << 0.0 << "     FALTA PRECIO DE VENTA || ";
}

void BoletaWindowsTest::aLineThatWouldFailItsChecksWritesNothing()
{
    QFETCH(double, quantity);
    QFETCH(int, unit);
    QFETCH(double, price);
    QFETCH(QString, message);
    const Long nromov = newBoleta();
    auto* form = open<Line>(Request::Insert, freshLine(nromov));
    QVERIFY(form && form->hostWindow());
    enterLine(form, Article, quantity, unit, price);
    QVERIFY(!form->hasReturned());
    QVERIFY(!questions_->told.empty());
    QCOMPARE(questions_->told.back().caption, std::string("¡ E R R O R !"));
    if (!message.isEmpty())
        QCOMPARE(questions_->told.back().text, message.toStdString());
    // A refused line must leave no trace in any of the three places it would have touched: the
    // line itself, the boleta's total and the balance.
    QCOMPARE(storedLine(nromov).NROMOV, Long { 0 });
    QCOMPARE(headerOf(nromov).TOTAL, 0.0);
    QCOMPARE(stock(), 40.0);
    form->press(form->cancelButton());
    // No line went in during this form's life, so cancelling it is not a completed answer.
    QVERIFY(!form->answer().completed());
}

void BoletaWindowsTest::aChangedOrDeletedLineGivesBackWhatItTook()
{
    const Long nromov = newBoleta();
    QVERIFY(addLine(nromov, 5, 1, 10));
    QCOMPARE(stock(), 35.0);
    // 35 less 5 kept back, with the 5 the line took available again: 35 passes, 36 does not.
    auto* change = open<Line>(Request::Change, storedLine(nromov));
    QVERIFY(change && change->hostWindow());
    QCOMPARE(change->windowTitle(), QString("Cambiar un Articulo"));
    // What the line may take is the balance of 35, plus its own 5, less the minimum of 5, which
    // gives 35. This is one unit too many.
    type(change->control<QLineEdit>(Line::Quantity), "36");
    change->press(change->okButton());
    QVERIFY(!change->hasReturned());
    type(change->control<QLineEdit>(Line::Quantity), "3");
    change->press(change->okButton());
    QVERIFY(change->hasReturned() && change->answer().completed());
    // The old 5 come back and the new 3 go out: 35 + 5 - 3 = 37. The total follows as 3 x 10 = 30.
    QCOMPARE(stock(), 37.0);
    QCOMPARE(headerOf(nromov).TOTAL, 30.0);
    checkStockInvariants();

    // The line is read again because the change above rewrote it; a delete handed the old copy
    // would start from a quantity of 5.
    auto* remove = open<Line>(Request::Delete, storedLine(nromov));
    QVERIFY(remove && remove->hostWindow());
    QCOMPARE(remove->windowTitle(), QString("Eliminar un Articulo"));
    remove->press(remove->okButton());
    QVERIFY(remove->hasReturned() && remove->answer().completed());
    QCOMPARE(storedLine(nromov).NROMOV, Long { 0 });
    QCOMPARE(stock(), 40.0);
    QCOMPARE(headerOf(nromov).TOTAL, 0.0);
    checkStockInvariants();
}

void BoletaWindowsTest::aCancelledLineFormLeavesNothing()
{
    const Long nromov = newBoleta();
    QVERIFY(addLine(nromov, 5, 1, 10));
    // Lines, balances and header are copied before any form opens, to be compared once all three
    // requests have been cancelled.
    const std::vector<DetMov> lines = all<DetMov>();
    const std::vector<KrdexRes> balances = all<KrdexRes>();
    const CabMov before = headerOf(nromov);
    for (Request request : { Request::Insert, Request::Change, Request::Delete }) {
        auto* form = open<Line>(request, request == Request::Insert ? freshLine(nromov) : storedLine(nromov));
        QVERIFY(form && form->hostWindow());
        // Something is typed before cancelling an insert or a change, so that there are edits to
        // throw away. A delete is cancelled as it opened.
        if (request != Request::Delete) {
            type(form->control<QLineEdit>(Line::Article), QString::number(Article));
            type(form->control<QLineEdit>(Line::Quantity), "2");
            type(form->control<QLineEdit>(Line::Unit), "1");
        }
        form->press(form->cancelButton());
        QVERIFY(!form->answer().completed());
    }
    QCOMPARE(all<DetMov>().size(), lines.size());
    QCOMPARE(all<DetMov>().front().CANTID, lines.front().CANTID);
    QCOMPARE(all<KrdexRes>().front().SALACT, balances.front().SALACT);
    QCOMPARE(headerOf(nromov).TOTAL, before.TOTAL);
}

// The form opened on an open boleta; another station prints it before OK: the line stays out.
void BoletaWindowsTest::anotherStationPrintingMeanwhileKeepsTheNewLineOut()
{
    const Long nromov = newBoleta();
    auto* form = open<Line>(Request::Insert, freshLine(nromov));
    QVERIFY(form && form->hostWindow());
    // Marked after the form has opened, so the check made on opening has already passed and the
    // one made at OK has to catch it.
    mark(nromov, "IMPRESO");
    enterLine(form, Article, 1, 1, 10);
    QVERIFY(!form->hasReturned());
    QVERIFY(!warnings_->shown.empty());
    QCOMPARE(storedLine(nromov).NROMOV, Long { 0 });
    QCOMPARE(stock(), 40.0);
    form->press(form->cancelButton());
    checkStockInvariants();
}

// Another station changes the line while the form shows it: OK shows the stored line first, and a
// second OK writes over it, the stock following each version exactly once.
void BoletaWindowsTest::anotherStationChangingTheLineMeanwhileIsShownFirst()
{
    const Long nromov = newBoleta();
    // The record number is kept so that the other station's change below reaches this very line.
    const std::int64_t record = addLine(nromov, 5, 1, 10);
    QVERIFY(record);
    auto* form = open<Line>(Request::Change, storedLine(nromov));
    QVERIFY(form && form->hostWindow());
    {
        // A second set of files stands in for the other station: it writes to the same store
        // without touching the buffers the form works with.
        sales::SaleFiles other;
        QVERIFY(other.open());
        const warehouse::ActionResult changed = onLineAt(
            record,
            [](DetMov& d) {
                // Quantity and totals change together, 8 x 10 = 80, so the line stored by the
                // other station agrees with itself.
                d.CANTID = 8;
                d.TOTAL = 80;
                d.TOTSOL = 80;
            },
            [&](File<DetMov>& target) { return sales::changeSaleLine(other, target); });
        QVERIFY(changed.done());
        other.close();
    }
    // The other station's version has replaced the first one: 40 - 8 = 32, with the original 5
    // given back.
    QCOMPARE(stock(), 32.0);
    type(form->control<QLineEdit>(Line::Quantity), "2");
    form->press(form->okButton());
    QVERIFY(!form->hasReturned());
    QVERIFY(!warnings_->shown.empty());
    QCOMPARE(stock(), 32.0);
    // The form now shows the other station's 8 in place of the 2 just typed, so the quantity has
    // to be entered again.
    QCOMPARE(form->det.rec.CANTID, 8.0);
    type(form->control<QLineEdit>(Line::Quantity), "2");
    form->press(form->okButton());
    QVERIFY(form->hasReturned() && form->answer().completed());
    // The second OK gives back the stored 8, not the 5 the form opened with: 32 + 8 - 2 = 38.
    // Using the old quantity would have ended at 35.
    QCOMPARE(stock(), 38.0);
    QCOMPARE(headerOf(nromov).TOTAL, 20.0);
    checkStockInvariants();
}

void BoletaWindowsTest::aLineWriteThatFailsStoresNothingAndTheFormStays()
{
    const Long nromov = newBoleta();
    auto* form = open<Line>(Request::Insert, freshLine(nromov));
    QVERIFY(form && form->hostWindow());
    {
        // The other station holds the store for the length of this block, so the OK pressed inside
        // it cannot write. The block must end before OK is tried again.
        OtherStationWriting other;
        QVERIFY(other.holdsTheStore());
        enterLine(form, Article, 2, 1, 10);
    }
    QVERIFY(!form->hasReturned());
    QVERIFY(!warnings_->shown.empty());
    // The failed write is told by warning 14, and the form keeps what was typed, so OK alone is
    // enough for the next attempt.
    QCOMPARE(warnings_->shown.back().id, 14);
    QCOMPARE(storedLine(nromov).NROMOV, Long { 0 });
    QCOMPARE(headerOf(nromov).TOTAL, 0.0);
    QCOMPARE(stock(), 40.0);
    form->press(form->okButton()); // the store free again, the same line goes in
    QCOMPARE(storedLine(nromov).CANTID, 2.0);
    // A successful insert leaves the form open for the next line, so it still has to be cancelled.
    form->press(form->cancelButton());
    checkStockInvariants();
}

// ---------------------------------------------------------------------------------------------------
// Annulment

void BoletaWindowsTest::annulGivesTheStockBackOnlyAfterYes()
{
    const Long nromov = newBoleta();
    // One box takes the stock from 40 to 28, the balance that has to stand after No and be given
    // back after Yes.
    QVERIFY(addLine(nromov, 1, Box, 100));
    mark(nromov, "IMPRESO"); // printed boletas are annulled too
    auto* list = startBrowse<BROWSEBOLETAS>();
    QVERIFY(list);
    // No answer has been queued yet, and the recorder takes that as No.
    QVERIFY(list->press(BROWSEBOLETAS::Annul)); // answered No
    QCOMPARE(questions_->asked.size(), std::size_t { 1 });
    QCOMPARE(questions_->asked[0].caption, std::string("¡ A D V E R T E N C I A !"));
    QCOMPARE(questions_->asked[0].text, std::string("SEGURO DE ANULAR EL COMPROBANTE ?"));
    QCOMPARE(headerOf(nromov).FLGANU.str(), std::string("NO"));
    QCOMPARE(stock(), 28.0);

    // Queued for the next question, which the second press asks.
    questions_->answers.push_back(true);
    QVERIFY(list->press(BROWSEBOLETAS::Annul));
    const CabMov h = headerOf(nromov);
    QCOMPARE(h.FLGANU.str(), std::string("SI"));
    QCOMPARE(h.FCHANU, today());
    QCOMPARE(stock(), 40.0);
    // The line keeps its quantity although its stock is back. The balance therefore has to leave
    // out lines of annulled boletas, and the invariants checked next hold it to that.
    QCOMPARE(storedLine(nromov).CANTID, 1.0); // the lines stay
    checkStockInvariants();

    // The press is accepted but ends there: the count of questions stays at the 2 from before, and
    // no message is shown.
    QVERIFY(list->press(BROWSEBOLETAS::Annul)); // already annulled: nothing asked
    QCOMPARE(questions_->asked.size(), std::size_t { 2 });
    QVERIFY(questions_->told.empty());
}

} // namespace vlm::test

// Provides the program's main, which runs the test class. The moc output is included after it
// because the class with Q_OBJECT is declared in a source file and not in a header.
VELMOR_QT_TEST_MAIN(tst_boleta_windows, vlm::test::BoletaWindowsTest)
#include "boleta_windows_test.moc"
