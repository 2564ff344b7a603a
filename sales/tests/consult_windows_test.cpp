// clang-format off
#include <QLineEdit>
#include <QTableView>
#include <QTest>
// clang-format on

#include "dictionary/globals.h"
#include "dictionary/records/moneda.h"
#include "dictionary/records/tipovtas.h"
#include "sales/documents/windows/consult_sale.h"
#include "sales/tests/support/sale_print_data.h"
#include "shell/support/tests/qt_test_program.h"
#include "shell/support/tests/question_recorder.h"
#include "shell/support/tests/window_test_bench.h"

#include <memory>

namespace vlm::test {

using sales::CONSULTAR_BOLETAS;
using sales::CONSULTAR_FACTURAS;
using sales::ConsultSaleDocument;

// The configured boleta series is 2. Boleta 2-77 (annulled, printed) has a taxed line of 20.00 and an
// exempt one of 10.00; boleta 2-78 has no lines; boleta 1-77 and factura 1-77 share its number in other
// series and types; boleta 2-79 was entered under another sales transaction.
class ConsultWindowsTest : public QObject, public WindowTestBench {
    Q_OBJECT

private slots:
    // Qt Test runs this before each test slot and cleanup() after it, so every test gets its own
    // bench, files and recorded notices.
    void init();
    void cleanup();

    void aBoletaOfTheConfiguredSeriesShowsWithItsLinesAndTotal();
    void aNumberNotFoundClearsTheListsAndSaysSo();
    void aDocumentWithoutLinesShowsAnEmptyListAndZero();
    void theFacturaConsultationFindsOnlyFacturas();
    void withoutItsRightTheWindowDoesNotOpen();

private:
    // Returns the movement number given to the new header, which callers need to add lines or find
    // the record again. Unless told otherwise the document is a sale.
    Long addDocument(const char* doccod, Long serie, Long numero, Long tracod = codes::Venta);
    template <class W> W* search(Long serie, Long numero, W* window = nullptr);
    // The window keeps two lists: 0 holds the document found, 1 its lines. Column 1 of the second
    // is the article name.
    static QStringList lines(const ConsultSaleDocument& window) { return column(window.browseList(1).table(), 1); }
    static QString total(ConsultSaleDocument& window)
    {
        return window.control<QLineEdit>(ConsultSaleDocument::LinesTotal)->text().trimmed();
    }

    std::unique_ptr<QuestionRecorder> questions_;
    std::unique_ptr<TestCodesInForce> codes_;
    std::unique_ptr<warehouse::StockFiles> files_;
    // Movement number of boleta 2-77, kept because the list shows it and it is only known once the
    // header is added.
    Long annulled_ = 0;
    // Value of the global Gd_CFG_SerBV before the test, put back by cleanup().
    Long savedSerie_ = 0;
};

void ConsultWindowsTest::init()
{
    openBench();
    // Every bit is set, so rights never get in the way unless a test lowers a mask itself.
    for (const char* name : { "Consultar_Boletas", "Consultar_Facturas" })
        rights_->masks[name] = 0xFFFFFFFF;
    questions_ = std::make_unique<QuestionRecorder>();
    codes_ = std::make_unique<TestCodesInForce>();
    savedSerie_ = Gd_CFG_SerBV;
    // Must be set before a window starts: the first test expects the series box to open already
    // showing "002".
    Gd_CFG_SerBV = 2;
    addRecord<Contacto>([](Contacto& r) {
        r.CONCOD = 1;
        r.CONRAZ = "CLIENTE UNO";
    });
    addRecord<Moneda>([](Moneda& r) {
        r.MONCOD = "MN";
        r.MONSIM = "S/.";
    });
    addRecord<Unidades>([](Unidades& r) {
        r.UNDCOD = 1;
        r.UNDABR = "UND";
    });
    // One article per code in sale::Articles, named after its code, so the expected lines read
    // "ARTICULO 7" and "ARTICULO 8".
    for (Long article : sale::Articles)
        addRecord<Articulo>([article](Articulo& r) {
            r.ARTCOD = article;
            r.ARTNOM = "ARTICULO " + std::to_string(article);
        });
    files_ = std::make_unique<warehouse::StockFiles>();
    files_->codes = testCodes();
    QVERIFY(files_->open());
    annulled_ = addDocument("BV", 2, 77);
    const CabMov h = storedHeader(annulled_);
    addFacturaLine(*files_, h, sale::Articles[0], 2, 10);
    addFacturaLine(*files_, h, sale::Articles[1], 1, 10, "SI");
    // The record is read back by its movement number before the flags change, so that put()
    // rewrites the stored header with its other fields intact.
    files_->cab.clear();
    files_->cab.rec.NROMOV = annulled_;
    QVERIFY(files_->cab.get("CabMov01"));
    files_->cab.rec.FLGANU = "SI";
    files_->cab.rec.IMPRESO = "SI";
    // Agrees with the two lines added above: 2 x 10 taxed plus 1 x 10 exempt.
    files_->cab.rec.TOTAL = 30;
    QVERIFY(files_->cab.put());
    addDocument("BV", 2, 78);
    addDocument("BV", 1, 77);
    addDocument("FA", 1, 77);
    // Type and series match what the boleta window looks for, so only the transaction code can
    // keep this one out.
    addDocument("BV", 2, 79, codes::Otra);
}

void ConsultWindowsTest::cleanup()
{
    files_->close();
    files_.reset();
    Gd_CFG_SerBV = savedSerie_;
    codes_.reset();
    questions_.reset();
    closeBench();
}

Long ConsultWindowsTest::addDocument(const char* doccod, Long serie, Long numero, Long tracod)
{
    // Takes the number after the last one stored, so files_ must be open and each header written
    // before the next is asked for.
    const Long nromov = lastMovement(*files_) + 1;
    CabMov h = header(nromov, toStdDate(2024, 3, 25), "SALIDA", tracod, sale::Warehouse, doccod, numero);
    h.SERIE = serie;
    // The contact added by init(), whose name the list is expected to show.
    h.CONCOD = 1;
    addHeader(*files_, h);
    return nromov;
}

// Types the series and number and presses BUSCAR, in a window started for the purpose unless given.
template <class W> W* ConsultWindowsTest::search(Long serie, Long numero, W* window)
{
    if (!window)
        window = startBrowse<W>();
    // A window that did not open is handed back as null, for the caller's QVERIFY to report.
    if (!window)
        return nullptr;
    type(window->template control<QLineEdit>(ConsultSaleDocument::Serie), QString::number(serie));
    type(window->template control<QLineEdit>(ConsultSaleDocument::Number), QString::number(numero));
    window->press(ConsultSaleDocument::Search);
    return window;
}

void ConsultWindowsTest::aBoletaOfTheConfiguredSeriesShowsWithItsLinesAndTotal()
{
    auto* window = startBrowse<CONSULTAR_BOLETAS>();
    QVERIFY(window);
    QCOMPARE(window->windowTitle(), QString("CONSULTAR BOLETA DE VENTA"));
    QCOMPARE(window->control<QLineEdit>(ConsultSaleDocument::Serie)->text().trimmed(), QString("002"));
    QCOMPARE(window->browseList(0).table()->model()->rowCount(), 0);
    search<CONSULTAR_BOLETAS>(2, 77, window);
    // The movement number is padded with zeros to seven digits: 1 would read 0000001.
    QCOMPARE(column(*window, 1), QStringList({ QString("%1").arg(annulled_, 7, 10, QChar('0')) }));
    const QStringList shown = row(*window, 0);
    QVERIFY(shown.contains("BV"));
    QVERIFY(shown.contains("0000077"));
    QVERIFY(shown.contains("CLIENTE UNO"));
    QVERIFY(shown.contains("S/."));
    QVERIFY(shown.contains("SI"));
    const QAbstractItemModel* headers = window->browseList(0).table()->model();
    for (int c : { 2, 3, 4 }) // "Dc", "Ser", "Numero" of an annulled document
        QCOMPARE(headers->index(0, c).data(Qt::ForegroundRole).value<QColor>(), QColor(255, 0, 0));
    QCOMPARE(lines(*window), QStringList({ "ARTICULO 7", "ARTICULO 8" }));
    const QAbstractItemModel* items = window->browseList(1).table()->model();
    // A taxed line carries no colour of its own; only the exempt one below is red.
    QVERIFY(!items->index(0, 1).data(Qt::ForegroundRole).isValid());
    QCOMPARE(items->index(1, 1).data(Qt::ForegroundRole).value<QColor>(), QColor(255, 0, 0)); // exempt
    QCOMPARE(total(*window), QString("30.00"));
    QVERIFY(questions_->told.empty());
}

void ConsultWindowsTest::aNumberNotFoundClearsTheListsAndSaysSo()
{
    // Starts from a successful search so that both lists hold rows for the failed one to clear.
    auto* window = search<CONSULTAR_BOLETAS>(2, 77);
    QVERIFY(window);
    QCOMPARE(window->browseList(0).table()->model()->rowCount(), 1);
    // Another transaction's boleta of the same series is not one of the sales consulted.
    search<CONSULTAR_BOLETAS>(2, 79, window);
    QCOMPARE(window->browseList(0).table()->model()->rowCount(), 0);
    QCOMPARE(window->browseList(1).table()->model()->rowCount(), 0);
    QCOMPARE(total(*window), QString("0.00"));
    // One notice after two searches: the successful one told the user nothing.
    QCOMPARE(questions_->told.size(), std::size_t(1));
    QCOMPARE(questions_->told[0].caption, std::string("A V I S O"));
    // The notice gives series and number without the zero padding used in the list.
    QCOMPARE(questions_->told[0].text, std::string("NO EXISTE BOLETA : 2-79 ||"));
}

void ConsultWindowsTest::aDocumentWithoutLinesShowsAnEmptyListAndZero()
{
    // Boleta 2-77 goes first because its two lines and 30.00 would still show if the next search
    // left them behind.
    auto* window = search<CONSULTAR_BOLETAS>(2, 77);
    QVERIFY(window);
    search<CONSULTAR_BOLETAS>(2, 78, window);
    QCOMPARE(window->browseList(0).table()->model()->rowCount(), 1);
    QVERIFY(row(*window, 0).contains("0000078"));
    QCOMPARE(window->browseList(1).table()->model()->rowCount(), 0);
    QCOMPARE(total(*window), QString("0.00"));
}

void ConsultWindowsTest::theFacturaConsultationFindsOnlyFacturas()
{
    // Boleta 1-77 has the same series and number, so the single row proves the type is part of the
    // search.
    auto* window = search<CONSULTAR_FACTURAS>(1, 77);
    QVERIFY(window);
    QCOMPARE(window->windowTitle(), QString("CONSULTAR FACTURA"));
    QCOMPARE(window->browseList(0).table()->model()->rowCount(), 1);
    QVERIFY(row(*window, 0).contains("FA"));
    search<CONSULTAR_FACTURAS>(2, 77, window); // only a boleta carries 2-77
    QCOMPARE(window->browseList(0).table()->model()->rowCount(), 0);
}

void ConsultWindowsTest::withoutItsRightTheWindowDoesNotOpen()
{
    // No need to restore it, since init() sets both masks again before the next test.
    rights_->masks["Consultar_Facturas"] = 0;
    QVERIFY(!startBrowse<CONSULTAR_FACTURAS>());
    // The other consultation still opens, so each window answers to its own mask.
    QVERIFY(startBrowse<CONSULTAR_BOLETAS>());
}

} // namespace vlm::test

// The .moc include that follows is needed because a Q_OBJECT class is defined in this source and
// not in a header.
VELMOR_QT_TEST_MAIN(tst_consult_windows, vlm::test::ConsultWindowsTest)
#include "consult_windows_test.moc"
