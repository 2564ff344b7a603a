// The catalogue browse, its form, the supplier query with its export and the rebuild window, driven as
// a user drives them.

// Qt's headers come first: moc cannot read <compare> unless Qt has read it before.
// clang-format off
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
// clang-format on

#include "dictionary/dbase/dbf_file.h"
#include "dictionary/globals.h"
#include "dictionary/records/articulo.h"
#include "dictionary/records/catalogo.h"
#include "dictionary/records/contacto.h"
#include "dictionary/records/krdexres.h"
#include "dictionary/records/linea.h"
#include "purchases/catalogue_export.h"
#include "purchases/catalogue_rebuild.h"
#include "purchases/procedures.h"
#include "purchases/windows/browse_catalogo.h"
#include "purchases/windows/consulta_catalogo_proveedor.h"
#include "purchases/windows/reconstruir_catalogo.h"
#include "purchases/windows/update_catalogo.h"
#include "shell/support/procedure_registry.h"
#include "shell/support/tests/progress_watch.h"
#include "shell/support/tests/qt_test_program.h"
#include "shell/support/tests/question_recorder.h"
#include "shell/support/tests/window_test_bench.h"
#include "warehouse/documents/tests/support/stock_test_store.h"

#include <memory>

namespace vlm::test {

using namespace purchases;

// Qt Test runs the private slots as tests, with init() before and cleanup() after each, and
// initTestCase() once at the start. init() stores the same data every time: suppliers 57 and 60,
// articles 10 and 11, and three catalogue rows, two of them for supplier 57. A test opens a window
// through the bench, types or presses as a user would, and reads the columns back. Calls to other
// windows are answered through answer_, and messages are collected in notices_ and warnings_.
class CatalogueWindowsTest : public QObject, public WindowTestBench {
    Q_OBJECT

private slots:
    // Done once for the whole run, as the registry is a single shared instance.
    void initTestCase() { purchases::registerProcedures(ProcedureRegistry::instance()); }
    void init();
    void cleanup();

    void theSupplierTabFollowsTheHighlightedRowAndTheLineTabWaitsForAPick();
    void rowsAreNeitherAddedNorChangedByHandButDeleted();
    void theQueryListsEachWarehouseOfAnArticleAndExportsTheSupplier();
    void theQueryHeldToALineListsThatLinesRowsOnly();
    void anUnknownSupplierCodeOpensThePickList();
    void theRebuildSaysWhenTheCatalogueIsInUseAndChangesNothing();
    void theRebuildStoppedMidwayLeavesTheCatalogueAsItWas_data();
    void theRebuildStoppedMidwayLeavesTheCatalogueAsItWas();

private:
    static void row(Long supplier, const char* line, Long article, const char* name, Long unit);
    static void supplier(Long code, const char* name);

    std::unique_ptr<QuestionRecorder> notices_;
};

void CatalogueWindowsTest::init()
{
    openBench();
    notices_ = std::make_unique<QuestionRecorder>();
    rights_->masks["BrowseCatalogo"] = 0x0F;
    rights_->masks["UpdateCatalogo"] = 0x0F;
    rights_->masks["Consulta_Catalogo_Proveedor"] = 1;
    rights_->masks["Reconstruir_Catalogo"] = 1;
    supplier(57, "FERRETERIA PEÑA");
    supplier(60, "CLAVOS DEL SUR");
    for (const auto& [code, name] : { std::pair { 10, "TORNILLO" }, std::pair { 11, "ALAMBRE" } })
        addRecord<Articulo>([&](Articulo& a) {
            a.ARTCOD = code;
            a.ARTNOM = name;
        });
    row(57, "FER", 10, "TORNILLO", 3);
    // The blank line matters: the line tab lists this row, and no other, until a line is picked.
    row(57, "", 11, "ALAMBRE", 1);
    row(60, "FER", 10, "TORNILLO", 1);
}

void CatalogueWindowsTest::cleanup()
{
    notices_.reset();
    closeBench();
}

void CatalogueWindowsTest::row(Long supplier, const char* line, Long article, const char* name, Long unit)
{
    addRecord<Catalogo>([&](Catalogo& c) {
        c.PROCOD = supplier;
        c.LINCOD = line;
        c.ARTCOD = article;
        c.ARTNOM = name;
        c.UNDCOD = unit;
        c.PRESOL = 10;
    });
}

void CatalogueWindowsTest::supplier(Long code, const char* name)
{
    addRecord<Contacto>([&](Contacto& c) {
        c.CONCOD = code;
        c.CONRAZ = name;
        c.CONTIPO = "PROVEEDOR";
    });
}

void CatalogueWindowsTest::theSupplierTabFollowsTheHighlightedRowAndTheLineTabWaitsForAPick()
{
    recordCalls();
    BROWSECATALOGO* browse = startBrowse<BROWSECATALOGO>();
    QVERIFY(browse);
    QCOMPARE(Gd_Tipo_Contacto.str(), std::string("PROVEEDOR"));
    // The first tab runs by article name. Both TORNILLO rows follow ALAMBRE, supplier 60's before
    // 57's, and chooseRow(1) below counts on that order.
    QCOMPARE(column(*browse, 2), (QStringList { "ALAMBRE", "TORNILLO", "TORNILLO" }));
    QCOMPARE(column(*browse, 0), (QStringList { "FERRETERIA PEÑA", "CLAVOS DEL SUR", "FERRETERIA PEÑA" }));

    auto* sheet = browse->control<QTabWidget>(BROWSECATALOGO::Sheet);
    // The window's tab numbers count from 1 and those of QTabWidget from 0, hence the - 1.
    sheet->setCurrentIndex(BROWSECATALOGO::ByLine - 1);
    QCOMPARE(column(*browse, 2), (QStringList { "ALAMBRE" })); // a blank line until one is picked
    // Answers a call to BROWSELINEA as if a line had been picked, and other calls with an empty
    // answer. The code comes back in small letters and still has to find the rows stored under
    // FER.
    answer_ = [](std::string_view name, const CallRequest&) -> std::optional<CallAnswer> {
        Linea line;
        line.LINCOD = "fer";
        return name == "BROWSELINEA" ? CallAnswer { Response::Completed, line } : CallAnswer {};
    };
    QVERIFY(browse->press(BROWSECATALOGO::PickLine));
    QCOMPARE(column(*browse, 0), (QStringList { "CLAVOS DEL SUR", "FERRETERIA PEÑA" }));

    sheet->setCurrentIndex(0);
    // Rows count from 0, so this is the second one. The supplier tab, opened next, lists that
    // row's supplier without a pick.
    browse->browseList(0).chooseRow(1); // a row of supplier 60
    sheet->setCurrentIndex(BROWSECATALOGO::BySupplier - 1);
    QCOMPARE(column(*browse, 0), (QStringList { "CLAVOS DEL SUR" }));
    // A supplier picked by hand takes over from the highlighted row's: the tab goes from 60's one
    // row to 57's two.
    answer_ = [](std::string_view name, const CallRequest&) -> std::optional<CallAnswer> {
        Contacto chosen;
        chosen.CONCOD = 57;
        return name == "SELECTCONTACTO" ? CallAnswer { Response::Completed, chosen } : CallAnswer {};
    };
    QVERIFY(browse->press(BROWSECATALOGO::PickSupplier));
    QCOMPARE(column(*browse, 2), (QStringList { "ALAMBRE", "TORNILLO" }));
    QCOMPARE(calls_, (std::vector<std::string> { "BROWSELINEA", "SELECTCONTACTO" }));
    browse->press(BROWSECATALOGO::Close);
}

void CatalogueWindowsTest::rowsAreNeitherAddedNorChangedByHandButDeleted()
{
    Catalogo stored = all<Catalogo>("Catalo01").front();
    // Both requests are refused while the form opens: it gets no host window, answers Cancelled
    // and gives a single warning, whose number differs between insert and change.
    for (const auto& [request, warning] : { std::pair { Request::Insert, 19 }, std::pair { Request::Change, 20 } }) {
        warnings_->shown.clear();
        UPDATECATALOGO* form = open<UPDATECATALOGO>(request, stored);
        QVERIFY(!form->hostWindow());
        QCOMPARE(form->answer().response, Response::Cancelled);
        QCOMPARE(warnings_->ids(), std::vector<int> { warning });
    }
    QCOMPARE(all<Catalogo>().size(), std::size_t { 3 });

    warnings_->shown.clear();
    // Set before the form opens, because the delete asks and finishes within open(): no window
    // stays, and the answer can be read at once.
    warnings_->answers = { WarningButton::Ok };
    UPDATECATALOGO* removal = open<UPDATECATALOGO>(Request::Delete, stored);
    QVERIFY(!removal->hostWindow());
    QCOMPARE(removal->answer().response, Response::Completed);
    QCOMPARE(warnings_->ids(), std::vector<int> { 32 });
    QCOMPARE(all<Catalogo>().size(), std::size_t { 2 });
}

void CatalogueWindowsTest::theQueryListsEachWarehouseOfAnArticleAndExportsTheSupplier()
{
    // Article 10 gets 5 in warehouse 1 and 10 in warehouse 2; article 11 gets no balance.
    for (Long warehouse : { 1, 2 })
        addRecord<KrdexRes>([&](KrdexRes& k) {
            k.ALMCOD = warehouse;
            k.ARTCOD = 10;
            k.SALACT = 5 * warehouse;
        });
    // startProcedure() takes ownership, so the plain pointer is kept first and used from then on;
    // the tests below do the same.
    auto owned = std::make_unique<CONSULTA_CATALOGO_PROVEEDOR>();
    CONSULTA_CATALOGO_PROVEEDOR* query = owned.get();
    QVERIFY(startProcedure(std::move(owned), frame_.get()));
    QVERIFY(query->browseList(0).page().empty());

    type(query, CONSULTA_CATALOGO_PROVEEDOR::SupplierCode, "57");
    QCOMPARE(query->control<QLineEdit>(CONSULTA_CATALOGO_PROVEEDOR::SupplierName)->text().trimmed(),
        QString("FERRETERIA PEÑA"));
    // Supplier 57 has two catalogue rows but three lines here, since TORNILLO comes once for each
    // of its two balances.
    QCOMPARE(column(*query, 1), (QStringList { "ALAMBRE", "TORNILLO", "TORNILLO" }));
    // No balance gives one row without a warehouse; two balances give a row each.
    QCOMPARE(column(*query, 3), (QStringList { "00", "01", "02" }));
    // mid(1) passes over ALAMBRE, which has no balance, and leaves 5 x 1 and 5 x 2, shown with
    // three decimals.
    QCOMPARE(column(*query, 4).mid(1), (QStringList { "5.000", "10.000" }));

    // Supplier 0 writes an empty table, and says so only once it is written.
    type(query, CONSULTA_CATALOGO_PROVEEDOR::SupplierCode, "0");
    QVERIFY(query->browseList(0).page().empty());
    QVERIFY(query->press(CONSULTA_CATALOGO_PROVEEDOR::Export));
    QCOMPARE(notices_->told.size(), std::size_t { 1 });
    QCOMPARE(notices_->told.front().text, std::string(CatalogueExported));
    const auto read = DbfFile<CATAPROV>::readAll(CONSULTA_CATALOGO_PROVEEDOR::tablePath(), CATAPROV_file);
    QVERIFY(read);
    QVERIFY(read->empty());
}

// The line is a filter on what the list reads of each row, not a column it shows.
void CatalogueWindowsTest::theQueryHeldToALineListsThatLinesRowsOnly()
{
    addRecord<Linea>([](Linea& l) {
        l.LINCOD = "FER";
        l.LINNOM = "FERRETERÍA";
    });
    auto owned = std::make_unique<CONSULTA_CATALOGO_PROVEEDOR>();
    CONSULTA_CATALOGO_PROVEEDOR* query = owned.get();
    QVERIFY(startProcedure(std::move(owned), frame_.get()));
    type(query, CONSULTA_CATALOGO_PROVEEDOR::SupplierCode, "57");
    type(query, CONSULTA_CATALOGO_PROVEEDOR::LineCode, "FER");
    // No balances are stored in this test, so TORNILLO takes one line. ALAMBRE, with its blank
    // line code, drops out and comes back when the filter is emptied.
    QCOMPARE(column(*query, 1), (QStringList { "TORNILLO" }));
    type(query, CONSULTA_CATALOGO_PROVEEDOR::LineCode, "");
    QCOMPARE(column(*query, 1), (QStringList { "ALAMBRE", "TORNILLO" }));
}

void CatalogueWindowsTest::anUnknownSupplierCodeOpensThePickList()
{
    recordCalls();
    // The pick list is answered without a choice, so no supplier is set and the list stays empty.
    answer_ = [](std::string_view, const CallRequest&) -> std::optional<CallAnswer> { return CallAnswer {}; };
    auto owned = std::make_unique<CONSULTA_CATALOGO_PROVEEDOR>();
    CONSULTA_CATALOGO_PROVEEDOR* query = owned.get();
    QVERIFY(startProcedure(std::move(owned), frame_.get()));
    type(query, CONSULTA_CATALOGO_PROVEEDOR::SupplierCode, "99");
    QCOMPARE(calls_, std::vector<std::string> { "SELECTCONTACTO" });
    QVERIFY(query->browseList(0).page().empty());

    // Now the pick list returns supplier 60, whose code replaces the typed 98 and is shown in four
    // digits, as 0060.
    answer_ = [](std::string_view, const CallRequest&) -> std::optional<CallAnswer> {
        Contacto chosen;
        chosen.CONCOD = 60;
        return CallAnswer { Response::Completed, chosen };
    };
    type(query, CONSULTA_CATALOGO_PROVEEDOR::SupplierCode, "98");
    QCOMPARE(query->control<QLineEdit>(CONSULTA_CATALOGO_PROVEEDOR::SupplierCode)->text().trimmed(), QString("0060"));
    QCOMPARE(column(*query, 1), QStringList { "TORNILLO" });
}

void CatalogueWindowsTest::theRebuildSaysWhenTheCatalogueIsInUseAndChangesNothing()
{
    // Kept open until the test ends, so the rebuild can't have the catalogue to itself. The shared
    // opening still lets all() read the rows at the end.
    File<Catalogo> elsewhere;
    QVERIFY(elsewhere.open());
    auto owned = std::make_unique<RECONSTRUIR_CATALOGO>();
    RECONSTRUIR_CATALOGO* rebuild = owned.get();
    QVERIFY(startProcedure(std::move(owned), frame_.get()));
    QVERIFY(rebuild->press(RECONSTRUIR_CATALOGO::Process));
    QCOMPARE(notices_->told.size(), std::size_t { 1 });
    // Searched for instead of compared whole, so the notice may hold more text around the reason.
    QVERIFY(notices_->told.front().text.find(CatalogueInUse) != std::string::npos);
    QCOMPARE(all<Catalogo>().size(), std::size_t { 3 });
}

void CatalogueWindowsTest::theRebuildStoppedMidwayLeavesTheCatalogueAsItWas_data()
{
    QTest::addColumn<bool>("stop");
    QTest::newRow("stopped at the second purchase") << true;
    QTest::newRow("let run") << false;
}

// Three purchases from supplier 57 would replace the catalogue's rows; stopped at the second, after the
// first was rebuilt, the catalogue and the purchases' headers are as they were.
void CatalogueWindowsTest::theRebuildStoppedMidwayLeavesTheCatalogueAsItWas()
{
    QFETCH(bool, stop);
    TestCodesInForce codes;
    for (Long nromov = 1; nromov <= 3; ++nromov) {
        CabMov purchase = header(nromov, today() - 10 + nromov, "INGRESO", codes::Compra, 1, "FA");
        purchase.CONCOD = 57;
        addRecord<CabMov>([&](CabMov& h) { h = purchase; });
        // The three lines have article 11 in unit 2 and differ in price: 10, 20 and 30. They share
        // one catalogue key, so a full run leaves one row where init() stored three.
        addRecord<DetMov>([&](DetMov& d) { d = line(purchase, 11, 2, 10.0 * nromov); });
    }
    const auto catalogueBefore = all<Catalogo>("Catalo01");
    const auto headersBefore = all<CabMov>("CabMov01");
    // Has to exist before Process is pressed: press() comes back when the rebuild is over, too
    // late to stop it.
    ProgressWatch watch(stop, QStringLiteral("MOVIMIENTO 2"));
    auto owned = std::make_unique<RECONSTRUIR_CATALOGO>();
    RECONSTRUIR_CATALOGO* rebuild = owned.get();
    QVERIFY(startProcedure(std::move(owned), frame_.get()));
    QVERIFY(rebuild->press(RECONSTRUIR_CATALOGO::Process));
    // Shows that the watch found the stop button; without this check the row that lets the pass
    // run could succeed with no progress ever shown.
    QVERIFY(watch.stopButton);
    QCOMPARE(watch.stopped, stop);
    QVERIFY(rebuild->hasReturned());
    if (stop) {
        QCOMPARE(notices_->told.size(), std::size_t { 1 });
        QCOMPARE(notices_->told.front().text, std::string(CatalogueRebuildStopped)); // a stop, not a failure
        QVERIFY(all<Catalogo>("Catalo01") == catalogueBefore);
        QVERIFY(all<CabMov>("CabMov01") == headersBefore);
    } else {
        QVERIFY(notices_->told.empty());
        QVERIFY(!(all<Catalogo>("Catalo01") == catalogueBefore));
    }
    File<Catalogo> released; // the pass let go of the catalogue, stopped or not
    // Exclusive, because a shared open could succeed even with a handle left behind.
    QVERIFY(released.open(OpenMode::Exclusive));
}

} // namespace vlm::test

// The class with Q_OBJECT is declared in a .cpp file, so the code that moc makes from it has to be
// included after the class, here at the end.
VELMOR_QT_TEST_MAIN(tst_catalogue_windows, vlm::test::CatalogueWindowsTest)
#include "catalogue_windows_test.moc"
