// The sales report window prints through the stock movement reports: what a user sees from
// "Rep de Ventas", by line and by document, at the sale price in soles.

// Qt's headers come first: moc cannot read <compare> unless Qt has read it before.
// clang-format off
#include <QApplication>
#include <QComboBox>
#include <QTest>
// clang-format on

#include "dictionary/globals.h"
#include "dictionary/picture.h"
#include "dictionary/records/almacen.h"
#include "dictionary/records/articulo.h"
#include "dictionary/records/cabmov.h"
#include "dictionary/records/contacto.h"
#include "dictionary/records/detmov.h"
#include "dictionary/records/transac.h"
#include "dictionary/records/unidades.h"
#include "sales/admin/windows/query_document_reports.h"
#include "sales/procedures.h"
#include "shell/support/procedure_registry.h"
#include "shell/support/report/report_procedure.h"
#include "shell/support/tests/qt_test_program.h"
#include "shell/support/tests/question_recorder.h"
#include "shell/support/tests/report_test_support.h"
#include "shell/support/tests/window_test_bench.h"
#include "warehouse/procedures.h"

namespace vlm::test {

using sales::QUERY_VENTAS;
using Row = std::vector<std::string>;

// Runs the sales window for real against a small database and compares the page it prints, cell by
// cell. Before each data row, init() opens a fresh bench, stores the catalogue records and two
// boletas, and routes report output into shown_. The test picks a report type, presses Print, then
// reads calls_ for the report that was called and shown_ for its page. cleanup() undoes the
// process-wide settings, so one row leaves nothing for the next.
class SalesMovementReportTest : public QObject, public WindowTestBench {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void theSalesArePrintedAtTheirSalePriceInSoles_data();
    void theSalesArePrintedAtTheirSalePriceInSoles();

private:
    // A failed QVERIFY returns from this helper only: the failure is recorded, but the caller
    // carries on with its next statement.
    template <class R> static void add(const R& record)
    {
        File<R> file;
        QVERIFY(file.open());
        file.rec = record;
        QVERIFY(file.add());
    }
    // A boleta of today in warehouse 1 with one line of article 100.
    static void boleta(
        Long nromov, double client, const char* currency, double rate, Real quantity, Real price, Real soles)
    {
        CabMov cab;
        cab.NROMOV = nromov;
        cab.SERIE = 1;
        // Offset from the movement number so the two can't be confused on the page: movement 1
        // prints as document 0000041, movement 2 as 0000042.
        cab.NUMERO = 40 + nromov;
        cab.FECHA = today();
        cab.TIPMOV = "SALIDA";
        cab.TRACOD = 1;
        cab.DOCCOD = "BV";
        cab.ALMCOD = 1;
        cab.CONCOD = client;
        cab.MONCOD = currency;
        cab.DOLVEN = rate;
        cab.FLGANU = "NO";
        add(cab);
        DetMov det;
        det.NROMOV = nromov;
        det.LINCOD = "ABA";
        det.ARTCOD = 100;
        det.UNDCOD = 1;
        det.CANTID = quantity;
        det.EQUIVALENCIA = 1;
        det.PRECIO = price;
        // In the document's own currency, so 3 x 10.00 is 30.00 for the dollar boleta, while
        // TOTSOL carries 99.99. The expected rows hold only the soles figure, and the header's
        // TOTAL is left unset, so a report reading either of the other two would fail.
        det.TOTAL = quantity * price;
        det.TOTSOL = soles;
        add(det);
    }
    static std::string todayShown() { return Picture::parse("@d06b")->format(static_cast<double>(today())); }

    std::unique_ptr<QuestionRecorder> questions_;
    // The kit made in init() is handed this vector, and the test reads the pages back from it.
    std::vector<PageDocument> shown_;
};

void SalesMovementReportTest::initTestCase()
{
    // Done once for the whole run, as the registry is a process-wide instance that outlives each
    // bench.
    sales::registerProcedures(ProcedureRegistry::instance());
    warehouse::registerProcedures(ProcedureRegistry::instance());
}

void SalesMovementReportTest::init()
{
    openBench();
    questions_ = std::make_unique<QuestionRecorder>();
    rights_->masks["Query_Ventas"] = 1;
    Gd_CFG_Almacen = 1;
    // Matches the TRACOD of both boletas and of the Transac record, whose name ends the report's
    // title.
    Gd_CFG_Venta = 1;
    Transac t;
    t.TRACOD = 1;
    t.TRANOM = "VENTAS";
    add(t);
    Almacen w;
    w.ALMCOD = 1;
    w.ALMNOM = "ALMACEN PRINCIPAL";
    add(w);
    Articulo a;
    a.ARTCOD = 100;
    a.LINCOD = "ABA";
    a.ARTNOM = "AZÚCAR RUBIA DE CAÑA";
    add(a);
    Unidades u;
    u.UNDCOD = 1;
    u.UNDABR = "BOLSA";
    add(u);
    Contacto c;
    c.CONCOD = 57;
    c.CONRAZ = "IÑAKI MUÑOZ E.I.R.L.";
    add(c);
    // 3 x $10.00 at 3.333 is 33.33 a unit and 99.99 in soles; the second boleta is in soles, to client 57.
    boleta(1, 0, "ME", 3.333, 3, 10.00, 99.99);
    boleta(2, 57.0, "MN", 0, 2, 2.50, 5.00);
    // Qt Test uses one fixture object for all data rows; without this the second row would find
    // two documents and fail the count of one.
    shown_.clear();
    recordCalls();
    // Gives no canned answer, so the call is recorded and the real report still runs to produce
    // the page.
    answer_ = [](std::string_view, const CallRequest&) -> std::optional<CallAnswer> { return std::nullopt; };
    ReportProcedure::useKit([this](QWidget*) { return std::make_unique<KeepingKit>(shown_); });
}

void SalesMovementReportTest::cleanup()
{
    // The installed factory captures this fixture, so it is dropped here and not left registered
    // after the test.
    ReportProcedure::useKit({});
    questions_.reset();
    Gd_CFG_Almacen = 0;
    Gd_CFG_Venta = 0;
    closeBench();
}

void SalesMovementReportTest::theSalesArePrintedAtTheirSalePriceInSoles_data()
{
    // Names and types here must match the QFETCH lines in the test. Qt calls this function before
    // init(), so the rows can't rely on stored records.
    QTest::addColumn<QString>("reportType");
    QTest::addColumn<QString>("report");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<std::vector<Row>>("rows");
    QTest::newRow("by line") << "DETALLADO"
                             << "REPALMACEN_DETALLADO"
                             << "DETALLADO     "
                             << std::vector<Row> {
                                    { "Fecha", "# Mov", "Transaccion", "Documento", "A R T I C U L O", "Cantidad",
                                        "Unidad", "P.Venta", "Total" },
                                    { todayShown(), "0000001", "VENTAS", "BV", "001", "0000041", "0100",
                                        "AZÚCAR RUBIA DE CAÑA", "         3.000", "BOLSA", "          33.330",
                                        "          99.99" },
                                    { todayShown(), "0000002", "VENTAS", "BV", "001", "0000042", "0100",
                                        "AZÚCAR RUBIA DE CAÑA", "         2.000", "BOLSA", "           2.500",
                                        "           5.00" },
                                    { "TOTAL GENERAL :", "      2", "         104.99" },
                                };
    // Client 0 has no Contacto record, hence the empty name in the first row. The closing line
    // counts 2 documents and adds 99.99 + 5.00 = 104.99.
    QTest::newRow("by document")
        << "RESUMIDO"
        << "REPALMACEN_RESUMIDO"
        << "RESUMIDO  "
        << std::vector<Row> {
               { "Fecha", "# Mov", "Documento", "Total", "PROVEEDOR / CLIENTE", "Transaccion" },
               { todayShown(), "0000001", "BV", "001", "0000041", "          99.99", "", "VENTAS" },
               { todayShown(), "0000002", "BV", "001", "0000042", "           5.00", "IÑAKI MUÑOZ E.I.R.L.", "VENTAS" },
               { "TOTAL GENERAL :", "      2", "         104.99" },
           };
}

void SalesMovementReportTest::theSalesArePrintedAtTheirSalePriceInSoles()
{
    QFETCH(QString, reportType);
    QFETCH(QString, report);
    QFETCH(QString, kind);
    QFETCH(std::vector<Row>, rows);
    auto owned = std::make_unique<QUERY_VENTAS>();
    // Ownership moves into startProcedure, so this plain pointer is kept to drive the window
    // afterwards.
    QUERY_VENTAS* window = owned.get();
    QVERIFY(startProcedure(std::move(owned), frame_.get()));
    window->control<QComboBox>(QUERY_VENTAS::ReportType)->setCurrentText(reportType);

    QVERIFY(window->press(QUERY_VENTAS::Print));

    QCOMPARE(calls_, std::vector<std::string> { report.toStdString() });
    QVERIFY(warnings_->shown.empty());
    QVERIFY(questions_->told.empty());
    QCOMPARE(shown_.size(), std::size_t(1));
    QCOMPARE(shown_[0].pageCount(), 1);
    const std::vector<Row> printed = shown_[0].pages[0].rows();
    // Three heading rows precede the expected ones, so four expected rows mean seven printed. A
    // mismatch returns here, before the indexing below could run past the page.
    QCOMPARE(printed.size(), rows.size() + 3);
    QCOMPARE(printed[1], Row { "REPORTE DE SALIDA  DEL ALMACEN : 01   - VENTAS" });
    // The test never sets the range: both ends are expected to be today, the boletas' date. The
    // trailing spaces in kind are part of the compared text.
    QCOMPARE(printed[2], Row { kind.toStdString() + "DESDE EL : " + todayShown() + "  HASTA EL : " + todayShown() });
    for (std::size_t i = 0; i < rows.size(); ++i)
        QCOMPARE(printed[i + 3], rows[i]);
    // Printing must leave the window open for another report.
    QVERIFY(!window->hasReturned());
}

} // namespace vlm::test

// The class uses Q_OBJECT inside a .cpp, so its moc output is included at the very end, after the
// definition it needs.
VELMOR_QT_TEST_MAIN(tst_sales_movement_report, vlm::test::SalesMovementReportTest)
#include "sales_movement_report_test.moc"
