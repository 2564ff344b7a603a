// Qt's headers come first: moc cannot read <compare> unless Qt has read it before.
// clang-format off
#include <QAbstractButton>
#include <QLineEdit>
#include <QTableView>
#include <QTest>

#include "dictionary/globals.h"
#include "dictionary/records/precios.h"
#include "dictionary/records/tipovtas.h"
#include "dictionary/records/venclien.h"
#include "dictionary/records/vendedor.h"
#include "dictionary/work_file_run.h"
#include "sales/documents/boleta_header.h"
#include "sales/documents/windows/factura_browse.h"
#include "sales/documents/windows/factura_header_form.h"
#include "sales/documents/windows/facturar_guias.h"
#include "shell/support/procedure_registry.h"
#include "shell/support/tests/qt_test_program.h"
#include "shell/support/tests/question_recorder.h"
#include "shell/support/tests/window_test_bench.h"
#include "warehouse/documents/tests/support/stock_test_store.h"

#include <memory>
// clang-format on

namespace vlm::test {

using sales::BROWSEFACTURAS;
using sales::FACTURAR_GUIAS;
using sales::SELECCIONAR_GUIAS;
using sales::UPDATECABECERA_FACTURAS;
using InvoiceHead = UPDATECABECERA_FACTURAS;

constexpr Long Client = 17;
constexpr Long InvoicedArticle = 7;

// Masters every case shares: facturas of series 1 at number 41; conditions 5 (client 17's) and 6;
// salesman 9, client 17's; article 7 listed at 118 a unit; and two open guides of client 17, numbers
// 100 and 101, with two units of article 7 each.
class FacturaWindowsTest : public QObject, public WindowTestBench {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void aPrintedOrGuidesFacturaOpensNoFormBeforeAnyRight_data();
    void aPrintedOrGuidesFacturaOpensNoFormBeforeAnyRight();
    void theGuideGivesTheClientAndOkCopiesItsLines();
    void aGuideThatIsNotThereIsNamedByWarning11();
    void anotherConditionIsAskedAndNoStaysOnIt();

    void theListShowsFacturasAndAnnulFreesTheGuideAfterYes();

    void guiasGathersMarksAndMergesThenProcesarWritesAndCloses();
    void theSelectionListTogglesTheMark();
    void anotherWindowHoldingTheCopiesKeepsTheInvoicingClosed();

private:
    Long addGuide(Long numero);
    Long addFactura(const std::function<void(CabMov&)>& edit);
    CabMov headerOf(Long nromov);
    Long last();

    std::unique_ptr<QuestionRecorder> questions_;
    std::unique_ptr<TestCodesInForce> codes_;
};

void FacturaWindowsTest::initTestCase()
{
    ProcedureRegistry& registry = ProcedureRegistry::instance();
    if (!registry.contains("SELECCIONAR_GUIAS"))
        registry.add<SELECCIONAR_GUIAS>("SELECCIONAR_GUIAS");
}

void FacturaWindowsTest::init()
{
    openBench();
    for (const char* name : { "BrowseFacturas", "UpdateCabecera_Salidas", "UpdateDetalle_Salidas" })
        rights_->masks[name] = 0xFFFFFFFF;
    questions_ = std::make_unique<QuestionRecorder>();
    codes_ = std::make_unique<TestCodesInForce>();
    Gd_CFG_Almacen = 1;
    Gd_CFG_IGV = 18;
    Gd_CFG_SerFA = 1;
    Gd_CFG_SerGR = 1;
    addRecord<Almacen>([](Almacen& r) {
        r.ALMCOD = 1;
        r.ALMNOM = "ALMACEN 1";
    });
    for (const char* code : { "FA", "GR" })
        addRecord<Document>([code](Document& r) {
            r.DOCCOD = code;
            r.SERIE = 1;
            r.NUMERO = 41;
        });
    for (Long code : { 5, 6 })
        addRecord<TipoVtas>([code](TipoVtas& r) {
            r.CODVTA = code;
            r.DESVTA = code == 5 ? "CONTADO" : "CREDITO";
        });
    addRecord<Vendedor>([](Vendedor& r) {
        r.VENCOD = 9;
        r.VENNOM = "VENDEDOR NUEVE";
    });
    addRecord<Contacto>([](Contacto& r) {
        r.CONCOD = Client;
        r.CONRAZ = "CLIENTE 17";
        r.CONTIPO = "CLIENTE";
        r.CODVTA = 5;
        r.ULTPRE = "NO";
    });
    addRecord<VenClien>([](VenClien& r) {
        r.CONCOD = Client;
        r.VENCOD = 9;
    });
    addRecord<Unidades>([](Unidades& r) {
        r.UNDCOD = 1;
        r.UNDABR = "UND";
    });
    addRecord<Articulo>([](Articulo& r) {
        r.ARTCOD = InvoicedArticle;
        r.ARTNOM = "ARTICULO SIETE";
        r.LINCOD = "L1";
        r.UNDCOD = 1;
    });
    addRecord<Precios>([](Precios& r) {
        r.LINCOD = "L1";
        r.ARTCOD = InvoicedArticle;
        r.UNDCOD = 1;
        r.PRECIO = 118;
    });
    addGuide(100);
    addGuide(101);
}

void FacturaWindowsTest::cleanup()
{
    codes_.reset();
    questions_.reset();
    closeBench();
}

Long FacturaWindowsTest::last()
{
    const std::vector<CabMov> headers = all<CabMov>("CabMov01");
    return headers.empty() ? 0 : headers.back().NROMOV;
}

Long FacturaWindowsTest::addGuide(Long numero)
{
    CabMov h = header(last() + 1, today(), "SALIDA", codes::Otra, 1, "GR", numero);
    h.SERIE = 1;
    h.CONCOD = Client;
    addRecord<CabMov>([&](CabMov& r) { r = h; });
    addRecord<DetMov>([&](DetMov& r) { r = line(h, InvoicedArticle, 2, 0); });
    return h.NROMOV;
}

Long FacturaWindowsTest::addFactura(const std::function<void(CabMov&)>& edit)
{
    CabMov h = header(last() + 1, today(), "SALIDA", codes::Venta, 1, "FA", 41);
    h.SERIE = 1;
    h.CONCOD = Client;
    h.CODVTA = 5;
    h.REFCOD = "GR";
    h.REFSER = 1;
    edit(h);
    addRecord<CabMov>([&](CabMov& r) { r = h; });
    return h.NROMOV;
}

CabMov FacturaWindowsTest::headerOf(Long nromov)
{
    for (const CabMov& h : all<CabMov>())
        if (h.NROMOV == nromov)
            return h;
    return {};
}

void FacturaWindowsTest::aPrintedOrGuidesFacturaOpensNoFormBeforeAnyRight_data()
{
    QTest::addColumn<QString>("mark");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("text");
    QTest::newRow("printed") << "IMPRESO"
                             << "¡ E R R O R !" << sales::PrintedFacturaMessage;
    QTest::newRow("made from guides") << "CODCOM" << sales::GuideFacturaTitle << sales::GuideFacturaMessage;
}

void FacturaWindowsTest::aPrintedOrGuidesFacturaOpensNoFormBeforeAnyRight()
{
    QFETCH(QString, mark);
    QFETCH(QString, caption);
    QFETCH(QString, text);
    rights_->masks["UpdateCabecera_Salidas"] = 0; // the refusal comes before the rights are asked
    const Long factura = addFactura([&](CabMov& h) {
        if (mark == "IMPRESO")
            h.IMPRESO = "SI";
        else
            h.CODCOM = 1;
    });
    const CabMov before = headerOf(factura);
    auto* form = openInBackground<InvoiceHead>(Request::Change, before);
    QVERIFY(!form->hostWindow());
    QCOMPARE(questions_->told.size(), std::size_t { 1 });
    QCOMPARE(QString::fromStdString(questions_->told.front().caption), caption);
    QCOMPARE(QString::fromStdString(questions_->told.front().text), text);
    QVERIFY(warnings_->shown.empty());
    QCOMPARE(headerOf(factura).REFNUM, before.REFNUM);
}

// Typing the guide's number brings its client, and the client's condition and salesman; OK writes the
// factura with the guide's lines at the client's price and the guide invoiced by it.
void FacturaWindowsTest::theGuideGivesTheClientAndOkCopiesItsLines()
{
    recordCalls();
    auto* form = open<InvoiceHead>(Request::Insert, CabMov {});
    QCOMPARE(form->cab.rec.REFCOD, "GR");
    QCOMPARE(form->cab.rec.NUMERO, 41);
    type(form->control<QLineEdit>(InvoiceHead::GuideNumber), "100");
    QCOMPARE(sales::contactOf(form->cab.rec), Client);
    QCOMPARE(form->cab.rec.CODVTA, 5);
    QCOMPARE(form->cab.rec.VENCOD, 9);
    form->press(form->okButton());
    QVERIFY(form->hasReturned());
    const Long factura = form->cab.rec.NROMOV;
    std::vector<DetMov> lines;
    for (const DetMov& d : all<DetMov>("DetMov01"))
        if (d.NROMOV == factura)
            lines.push_back(d);
    QCOMPARE(lines.size(), std::size_t { 1 });
    QCOMPARE(lines.front().PRECIO, 118.0);
    QCOMPARE(headerOf(factura).TOTAL, 236.0);
    const CabMov guide = headerOf(1);
    QCOMPARE(guide.REFCOD, "FA");
    QCOMPARE(guide.REFNUM, 41);
    QVERIFY(questions_->told.empty());
}

void FacturaWindowsTest::aGuideThatIsNotThereIsNamedByWarning11()
{
    recordCalls();
    auto* form = open<InvoiceHead>(Request::Insert, CabMov {});
    type(form->control<QLineEdit>(InvoiceHead::GuideNumber), "999");
    QVERIFY(warned(11, "Guia Remision"));
    form->press(form->okButton());
    QVERIFY(!form->hasReturned());
}

void FacturaWindowsTest::anotherConditionIsAskedAndNoStaysOnIt()
{
    const Long factura = addFactura([](CabMov& h) {
        h.REFNUM = 100;
        h.CODVTA = 6;
    });
    recordCalls();
    auto* form = open<InvoiceHead>(Request::Change, headerOf(factura));
    form->control<QLineEdit>(InvoiceHead::Condition)->setFocus();
    type(form->control<QLineEdit>(InvoiceHead::Discount), "10");
    form->press(form->okButton());
    QCOMPARE(questions_->asked.size(), std::size_t { 1 });
    QCOMPARE(questions_->asked.front().caption, std::string(sales::ConditionTitle));
    QVERIFY(questions_->asked.front().text.find("CREDITO") != std::string::npos);
    QVERIFY(!form->hasReturned());
    QCOMPARE(QApplication::focusWidget(), form->control<QLineEdit>(InvoiceHead::Condition));
    QCOMPARE(headerOf(factura).P_DSCTO, 0.0);

    questions_->answers.push_back(true);
    form->press(form->okButton());
    QVERIFY(form->hasReturned());
    QCOMPARE(headerOf(factura).P_DSCTO, 10.0);
}

// A factura entered by hand for guide 100: listed alone (the guides are not facturas), and
// annulled only after Yes, which frees its guide.
void FacturaWindowsTest::theListShowsFacturasAndAnnulFreesTheGuideAfterYes()
{
    const Long factura = addFactura([](CabMov& h) { h.REFNUM = 100; });
    {
        File<CabMov> cab; // guide 100 invoiced by the factura
        QVERIFY(cab.open());
        cab.rec.NROMOV = 1;
        QVERIFY(cab.get("CabMov01"));
        cab.rec.REFCOD = "FA";
        cab.rec.REFSER = 1;
        cab.rec.REFNUM = 41;
        QVERIFY(cab.put());
    }
    auto* list = startBrowse<BROWSEFACTURAS>();
    QVERIFY(list);
    QCOMPARE(list->windowTitle(), QString("FACTURAS"));
    QCOMPARE(column(*list, 0), QStringList { QString("%1").arg(factura, 7, 10, QChar('0')) });

    QVERIFY(list->press(BROWSEFACTURAS::Annul)); // answered No
    QCOMPARE(headerOf(factura).FLGANU, "NO");
    QCOMPARE(headerOf(1).REFCOD, "FA");
    questions_->answers.push_back(true);
    QVERIFY(list->press(BROWSEFACTURAS::Annul));
    QCOMPARE(headerOf(factura).FLGANU, "SI");
    QVERIFY(headerOf(1).REFCOD.blank());
    QCOMPARE(headerOf(1).REFNUM, 0);
    QVERIFY(questions_->told.empty());
}

// The user names the client, marks both guides in the selection list, sees their lines merged and
// priced, and Procesar writes the factura and closes the window.
void FacturaWindowsTest::guiasGathersMarksAndMergesThenProcesarWritesAndCloses()
{
    auto* window = startBrowse<FACTURAR_GUIAS>();
    QVERIFY(window);
    window->press(FACTURAR_GUIAS::Guides);
    QCOMPARE(questions_->told.back().caption, std::string("Cliente"));

    int shown = 0;
    driveModalCalls([&](Procedure& procedure) {
        auto& select = static_cast<SELECCIONAR_GUIAS&>(procedure);
        QTableView* table = select.browseList(0).table();
        shown = table->model()->rowCount();
        for (int r = 0; r < shown; ++r) {
            table->selectRow(r);
            select.press(SELECCIONAR_GUIAS::Toggle);
        }
        select.press(SELECCIONAR_GUIAS::Accept);
    });
    type(window->control<QLineEdit>(FACTURAR_GUIAS::Client), "17");
    QCOMPARE(window->LD_CODVTA, 5);
    QCOMPARE(window->LD_VENCOD, 9);
    window->press(FACTURAR_GUIAS::Guides);
    QCOMPARE(shown, 2);
    QCOMPARE(window->LD_ITEMS, 1);
    QCOMPARE(window->Gd_Total, 472.0);
    QCOMPARE(column(*window, 2), QStringList { "4.000" });
    // Each line's article and unit are read by the codes of the line, which the list reads beside its columns.
    QCOMPARE(column(*window, 1), QStringList { "ARTICULO SIETE" });
    QCOMPARE(column(*window, 3), QStringList { "UND" });

    questions_->answers.push_back(true);
    window->press(FACTURAR_GUIAS::Process);
    QCOMPARE(questions_->told.back().caption, std::string(sales::ProcessedTitle));
    QVERIFY(window->hasReturned());
    const CabMov factura = headerOf(last());
    QCOMPARE(factura.DOCCOD, "FA");
    QCOMPARE(factura.CODCOM, 1);
    QCOMPARE(factura.TOTAL, 472.0);
    QCOMPARE(headerOf(1).REFCOD, "FA");
    QCOMPARE(headerOf(2).REFCOD, "FA");
}

void FacturaWindowsTest::theSelectionListTogglesTheMark()
{
    File<CabMov2> copy;
    QVERIFY(copy.open());
    copy.rec.NROMOV = 1;
    copy.rec.SERIE = 1;
    copy.rec.NUMERO = 100;
    copy.rec.CONCOD = Client;
    copy.rec.IMPRESO = "NO";
    QVERIFY(copy.add());
    copy.close();
    auto* select = open<SELECCIONAR_GUIAS>(Request::None);
    const QAbstractItemModel* model = select->browseList(0).table()->model();
    QCOMPARE(row(*select, 0).last(), QString("NO"));
    QCOMPARE(row(*select, 0).at(6), QString("CLIENTE 17"));
    const QColor red(255, 0, 0);
    select->press(SELECCIONAR_GUIAS::Toggle);
    QCOMPARE(row(*select, 0).last(), QString("SI"));
    QCOMPARE(model->index(0, 3).data(Qt::ForegroundRole).value<QColor>(), red);
    select->press(SELECCIONAR_GUIAS::Toggle);
    QCOMPARE(row(*select, 0).last(), QString("NO"));
    QVERIFY(model->index(0, 3).data(Qt::ForegroundRole).value<QColor>() != red);
}

void FacturaWindowsTest::anotherWindowHoldingTheCopiesKeepsTheInvoicingClosed()
{
    File<CabMov2> held;
    WorkFileRun other({ &held });
    QVERIFY(other.start());
    QVERIFY(!startBrowse<FACTURAR_GUIAS>());
    QVERIFY(questions_->told.back().text.find("CabMov2") != std::string::npos);
}

} // namespace vlm::test

VELMOR_QT_TEST_MAIN(tst_factura_windows, vlm::test::FacturaWindowsTest)
#include "factura_windows_test.moc"
