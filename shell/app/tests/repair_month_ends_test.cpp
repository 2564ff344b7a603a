#include "dictionary/records/articulo.h"
#include "dictionary/records/document.h"
#include "dictionary/records/linea.h"
#include "dictionary/records/moneda.h"
#include "dictionary/records/precios.h"
#include "dictionary/store_format.h"
#include "shell/app/tests/repair_writers.h"
#include "shell/app/tools/line_update.h"
#include "warehouse/documents/document_print.h"
#include "warehouse/documents/line_dates.h"
#include "warehouse/documents/month_end_trust.h"
#include "warehouse/documents/stock_actions.h"
#include "warehouse/documents/stock_rebuild.h"

#include <functional>
#include <gtest/gtest.h>

namespace vlm::test {
namespace {

constexpr StdDate Jan2 = toStdDate(2024, 1, 2);
constexpr StdDate June1 = toStdDate(2024, 6, 1);
constexpr StdDate June30 = toStdDate(2024, 6, 30);

void addArticles()
{
    File<Articulo> art;
    ASSERT_TRUE(art.open());
    for (const Long code : { 1, 2 }) {
        art.clear();
        art.rec.ARTCOD = code;
        art.rec.ARTNOM = "ÑANDÚ AZÚCAR RUBIA DE CAÑA EN BOLSA DE " + std::to_string(code);
        ASSERT_TRUE(art.add());
    }
}

// The first article's purchase of February 8 in the costing warehouse, and its sale of February 9.
constexpr Long Purchase = 9;
constexpr Long Sale = 10;
// The first article's purchase of May 20 in the costing warehouse.
constexpr Long MayPurchase = 33;

void post(
    warehouse::StockFiles& files, Long nromov, StdDate date, Long article, double quantity, Long almcod, Real price = 2)
{
    const bool in = quantity > 0;
    addHeader(files,
        header(nromov, date, in ? "INGRESO" : "SALIDA", in ? codes::Compra : codes::Venta, almcod, "NI", nromov));
    DetMov l = line(storedHeader(nromov), article, std::abs(quantity), price);
    l.NROMOV = nromov;
    ASSERT_TRUE(warehouse::addLine(files, l).done());
}

// Half a year of purchases and sales of two articles in the costing warehouse at changing costs, the
// first also in the other, posted through the document actions, rebuilt (every pair keeps the eve of
// each month it moves in) and dated as a card run leaves the store.
void makeFirm(StockTestStore& store)
{
    store.addWarehouses();
    addArticles();
    warehouse::StockFiles files;
    files.codes = testCodes();
    ASSERT_TRUE(files.open());
    Long nromov = 0;
    int step = 0;
    for (StdDate date = Jan2; date <= toStdDate(2024, 6, 28); date += 17, ++step) {
        post(files, ++nromov, date + 3, 1, 4 + step % 5, warehouses::Costing, 2 + (step % 7) * 0.35);
        post(files, ++nromov, date + 4, 1, -(1.5 + step % 3), warehouses::Costing);
        post(files, ++nromov, date + 5, 2, step % 4 == 3 ? -2 : 3, warehouses::Costing, 3.1 + step % 3);
        post(files, ++nromov, date + 6, 1, step % 2 == 0 ? 6 : -2, warehouses::NotCosting);
    }
    ASSERT_EQ(storedHeader(Purchase).FECHA, toStdDate(2024, 2, 8));
    ASSERT_EQ(storedHeader(Sale).FECHA, toStdDate(2024, 2, 9));
    ASSERT_EQ(storedHeader(MayPurchase).FECHA, toStdDate(2024, 5, 20));
    files.close();
    const auto rebuilt = warehouse::rebuildBalances(toStdDate(2024, 7, 1), testCodes());
    ASSERT_TRUE(rebuilt.done()) << rebuilt.failure;
    ASSERT_TRUE(warehouse::dateLinesOfOlderVersions());
}

// The month ends kept for `pair`.
std::vector<KrdexMes> monthEndsOf(const warehouse::PairKey& pair)
{
    std::vector<KrdexMes> kept;
    for (const KrdexMes& end : keptMonthEnds())
        if (end.ALMCOD == pair.warehouse && end.ARTCOD == pair.article)
            kept.push_back(end);
    return kept;
}

bool sameMonthEnds(const std::vector<KrdexMes>& a, const std::vector<KrdexMes>& b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const KrdexMes& x, const KrdexMes& y) {
        return x.MES == y.MES && x.LINEAS == y.LINEAS && x.SALACT == y.SALACT && x.TOTVAL == y.TOTVAL;
    });
}

// June's kardex of each of `articles` in the costing warehouse and one over May's turn into June (from
// each pair's first movement), the whole warehouse's kardex of both (walking every header) and the daily
// cards of June 6 to 12 in every warehouse give, row by row, what they give from the first movements; every
// line still carries its header's date.
void expectLaterMonthsAsTheWholeWalk(std::initializer_list<Long> articles)
{
    bool dated = false;
    ASSERT_TRUE(warehouse::linesOfOlderVersionsDated(dated));
    EXPECT_TRUE(dated) << "every line still carries its header's date";
    for (const Long article : articles)
        for (const auto& [from, to] : { std::pair { June1, June30 }, std::pair { toStdDate(2024, 5, 24), June30 } }) {
            const auto query = [&] { return articleKardex(warehouses::Costing, article, from, to); };
            EXPECT_EQ(query(), fromFirstMovements(query)) << "article " << article << " from " << from;
        }
    for (const auto& [from, to] : { std::pair { June1, June30 }, std::pair { toStdDate(2024, 5, 24), June30 } }) {
        const auto query = [&] { return articleKardex(warehouses::Costing, 0, from, to); };
        EXPECT_EQ(query(), byHeaders(query)) << "the warehouse from " << from;
    }
    for (const Long almcod : { warehouses::Costing, warehouses::NotCosting, warehouses::Blank }) {
        const auto query = [&] { return dailyCards(almcod, toStdDate(2024, 6, 6), toStdDate(2024, 6, 12)); };
        EXPECT_EQ(query(), fromFirstMovements(query)) << "daily cards of warehouse " << almcod;
    }
}

// Each writer that goes round the postings, on a movement of February, leaves every line on its header's
// date (a header's date moved takes its lines along; a line typed with another date, or moved under a
// header of May, is given its header's), so the store stays marked dated: right after it, and again
// after a card run, June's kardex of each article in the costing warehouse, a kardex over May's turn
// into June (of each article, from each pair's first movement; of the whole warehouse, walking every
// header), and the daily cards of June 6 to 9 in both warehouses give, row by row, what they give from
// each pair's first movement. A pair the repair did not touch keeps every month end it had (one repair
// does not send the firm back to its first day), and a header written back as it stands takes none away.
TEST(RepairMonthEnds, EveryRepairFollowedByACardRunLeavesLaterMonthsAsTheWholeWalk)
{
    const struct {
        Repair repair;
        RepairTyped typed;
        warehouse::PairKey untouched;
    } cases[] = {
        { Repair::LineQuantity, { .nromov = Purchase, .quantity = 50 }, { warehouses::Costing, 2 } },
        { Repair::LineQuantity, { .nromov = Sale, .quantity = 0 }, { warehouses::Costing, 2 } },
        { Repair::LineCost, { .nromov = Purchase, .total = 1734.50 }, { warehouses::Costing, 2 } },
        { Repair::LineAdded, { .nromov = Purchase, .quantity = 5, .total = 3, .article = 2 },
            { warehouses::NotCosting, 1 } },
        // Typed with a date of May: given February's, its header's.
        { Repair::LineAdded,
            { .nromov = Purchase, .quantity = 5, .total = 3, .date = toStdDate(2024, 5, 20), .article = 2 },
            { warehouses::NotCosting, 1 } },
        { Repair::LineMoved, { .nromov = Purchase, .movedTo = MayPurchase }, { warehouses::Costing, 2 } },
        // An article the warehouse never moved, which no balance record names.
        { Repair::LineAdded, { .nromov = Purchase, .quantity = 4, .total = 9.5, .article = 3 },
            { warehouses::Costing, 2 } },
        { Repair::LineDeleted, { .nromov = Purchase }, { warehouses::Costing, 2 } },
        { Repair::HeaderDate, { .nromov = Purchase, .date = toStdDate(2024, 5, 20) }, { warehouses::Costing, 2 } },
        { Repair::HeaderDate, { .nromov = Sale, .date = toStdDate(2023, 12, 30) }, { warehouses::Costing, 2 } },
        // Written back as it stands: even its own pair keeps every month end.
        { Repair::HeaderDate, { .nromov = Purchase, .date = toStdDate(2024, 2, 8) }, { warehouses::Costing, 1 } },
        { Repair::HeaderWarehouse, { .nromov = Purchase, .warehouse = warehouses::NotCosting },
            { warehouses::Costing, 2 } },
        { Repair::DeleteMovement, { .nromov = Purchase }, { warehouses::Costing, 2 } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(repairName(c.repair) + std::string(" on movement ") + std::to_string(c.typed.nromov));
        StockTestStore store;
        makeFirm(store);
        if (::testing::Test::HasFatalFailure())
            return;
        const std::vector<KrdexMes> untouchedBefore = monthEndsOf(c.untouched);
        ASSERT_FALSE(untouchedBefore.empty());
        ASSERT_TRUE(repair(c.repair, c.typed));
        // The repair's own save kept again, from the movements, what it took away: as a rebuild keeps them.
        const std::vector<KrdexMes> afterRepair = keptMonthEnds();
        for (const bool carded : { false, true }) {
            SCOPED_TRACE(carded ? "after a card run" : "right after the repair");
            if (carded)
                cardRun(warehouses::Costing, June1);
            expectLaterMonthsAsTheWholeWalk({ 1, 2 });
        }
        EXPECT_TRUE(sameMonthEnds(monthEndsOf(c.untouched), untouchedBefore))
            << "pair " << c.untouched.warehouse << "/" << c.untouched.article;
        const auto rebuilt = warehouse::rebuildBalances(toStdDate(2024, 7, 1), testCodes());
        ASSERT_TRUE(rebuilt.done()) << rebuilt.failure;
        EXPECT_TRUE(sameMonthEnds(afterRepair, keptMonthEnds())) << "the month ends the repair's save kept";
    }
}

// A writer of the movements that knows nothing of month ends, on the firm above.
struct MovementWriter {
    const char* name;
    std::function<void(warehouse::StockFiles&)> write;
};

template <class Master, class Edit> void changeMasterCode(const char* key, Edit edit)
{
    File<Master> master;
    ASSERT_TRUE(master.open());
    edit(master.rec);
    ASSERT_TRUE(master.get(key));
    const LinkSnapshot snapshot = RISNAP(master);
    edit(master.rec, true);
    ASSERT_TRUE(RIUPDATE(master, snapshot, false).done());
}

// The February purchase printed as its document type's next number: 9000, after the same day's sale of
// the same article (numbered 5000), whose cost then comes before the purchase's.
void printPurchaseAfterTheDaysSale(warehouse::StockFiles& files)
{
    post(files, 500, toStdDate(2024, 2, 8), 1, -3, warehouses::Costing);
    File<CabMov> cab;
    ASSERT_TRUE(cab.open());
    cab.rec.NROMOV = 500;
    ASSERT_TRUE(cab.get("CabMov01"));
    cab.rec.NUMERO = 5000;
    ASSERT_TRUE(cab.put());
    files.close();
    const auto rebuilt = warehouse::rebuildBalances(toStdDate(2024, 7, 1), testCodes());
    ASSERT_TRUE(rebuilt.done()) << rebuilt.failure;
    ASSERT_TRUE(files.open());
    File<Document> doc;
    ASSERT_TRUE(doc.open());
    doc.rec.DOCCOD = "NI";
    doc.rec.SERIE = 0;
    doc.rec.NUMERO = 9000;
    ASSERT_TRUE(doc.add());
    const warehouse::PrintStart printed = warehouse::startPrint(files, Purchase, true);
    ASSERT_TRUE(printed.printable()) << printed.result.status.message << printed.result.refusal;
    ASSERT_EQ(storedHeader(Purchase).NUMERO, 9000);
}

// Every writer of a field a walk reads, whatever path it takes (a print, a master's code carried into
// the movements, a tool, a posting after a repair, an older store taken to this format), leaves June's
// kardexes, the whole warehouse's and the daily cards as the walk from the first movements gives them:
// the storage engine took away what the write made untrue, and what is still kept holds.
TEST(RepairMonthEnds, EveryWriterOfTheMovementsLeavesLaterMonthsAsTheWholeWalk)
{
    const MovementWriter writers[] = {
        { "the first print taking its number (startPrint)", printPurchaseAfterTheDaysSale },
        { "a document type's code carried into the movements (NI to FA: its stock-outs stop counting)",
            [](warehouse::StockFiles&) {
                File<Document> doc;
                ASSERT_TRUE(doc.open());
                doc.rec.DOCCOD = "NI";
                ASSERT_TRUE(doc.add());
                changeMasterCode<Document>("KeyDocumento", [](Document& d, bool typed = false) {
                    d.DOCCOD = typed ? "FA" : "NI";
                    d.SERIE = 0;
                });
            } },
        { "a currency's code carried into the movements (MN to SO)",
            [](warehouse::StockFiles&) {
                File<Moneda> mon;
                ASSERT_TRUE(mon.open());
                mon.rec.MONCOD = "MN";
                mon.rec.MONNOM = "NUEVOS SOLES";
                ASSERT_TRUE(mon.add());
                changeMasterCode<Moneda>(
                    "Moneda01", [](Moneda& m, bool typed = false) { m.MONCOD = typed ? "SO" : "MN"; });
            } },
        { "a product line's code carried into the movements (UPDATELINEA)",
            [](warehouse::StockFiles&) {
                File<Linea> lin;
                ASSERT_TRUE(lin.open());
                lin.rec.LINCOD = "L1";
                lin.rec.LINNOM = "AZÚCARES Y ENDULZANTES DE CAÑA";
                ASSERT_TRUE(lin.add());
                changeMasterCode<Linea>(
                    "Linea01", [](Linea& l, bool typed = false) { l.LINCOD = typed ? "ZZ" : "L1"; });
            } },
        { "\"Cambiar Lineas\" carrying the articles' product lines into the movements",
            [](warehouse::StockFiles&) {
                File<Precios> pre;
                File<Articulo> art;
                File<Linea> lin;
                File<DetMov> det;
                for (FileHandle* f : std::initializer_list<FileHandle*> { &pre, &art, &lin, &det })
                    ASSERT_TRUE(f->open());
                EXPECT_TRUE(tools::updateLines(pre, art, lin, det, {}).complete());
            } },
        { "a posting after the line editor gave a pair lines without a balance record",
            [](warehouse::StockFiles& files) {
                ASSERT_TRUE(repair(
                    Repair::LineAdded, { .nromov = Purchase, .quantity = 4, .total = 9.5, .date = 0, .article = 3 }));
                post(files, 501, toStdDate(2024, 6, 12), 3, 2, warehouses::Costing);
            } },
        { "a posting after the header editor moved a sale to a warehouse that never held its article",
            [](warehouse::StockFiles& files) {
                ASSERT_TRUE(repair(Repair::HeaderWarehouse, { .nromov = Sale, .warehouse = warehouses::Blank }));
                post(files, 502, toStdDate(2024, 6, 12), 1, 2, warehouses::Blank);
            } },
        { "an older version's store, its month ends left untrue, taken to this format",
            [](warehouse::StockFiles&) {
                File<KrdexMes> krm;
                ASSERT_TRUE(krm.open());
                krm.rec.ALMCOD = warehouses::Costing;
                krm.rec.ARTCOD = 1;
                krm.rec.MES = 202405;
                ASSERT_TRUE(krm.get("KrdexM01"));
                krm.rec.SALACT += 7; // as "Borrar Compras Temporales" of an older version left it
                krm.rec.TOTVAL += 21;
                ASSERT_TRUE(krm.put());
                File<Estado> est;
                ASSERT_TRUE(est.open());
                est.rec.MARCA = "FORMATO DE LOS DATOS";
                if (est.get("Estado01")) {
                    ASSERT_TRUE(est.remove());
                }
                ASSERT_TRUE(takeStoreFormat());
            } },
    };
    for (const MovementWriter& writer : writers) {
        SCOPED_TRACE(writer.name);
        StockTestStore store;
        makeFirm(store);
        if (::testing::Test::HasFatalFailure())
            return;
        {
            warehouse::StockFiles files;
            files.codes = testCodes();
            ASSERT_TRUE(files.open());
            writer.write(files);
        }
        if (::testing::Test::HasFatalFailure())
            return;
        expectLaterMonthsAsTheWholeWalk({ 1, 2, 3 });
        cardRun(warehouses::Costing, June1);
        expectLaterMonthsAsTheWholeWalk({ 1, 2, 3 });
    }
}

// How many movement lines a warehouse's month of June reads, every article.
std::int64_t linesReadForJuneOf(Long almcod)
{
    warehouse::KardexSelection selection { almcod, {}, 0, June1, June30, testCodes() };
    std::int64_t read = 0;
    selection.linesRead = &read;
    warehouse::ValuedKardex kardex;
    EXPECT_TRUE(warehouse::valuedKardex(selection, kardex));
    return read;
}

// A line the line editor types in warehouse 2 for an article that warehouse never moved marks warehouse 2
// alone: its month walks every header until a rebuild gives the pair its balance record, while warehouse
// 1's month still opens each of its pairs at its month end and reads as many lines as before.
TEST(RepairMonthEnds, APairWithoutABalanceSendsItsOwnWarehouseAloneToTheWholeWalk)
{
    StockTestStore store;
    makeFirm(store);
    if (::testing::Test::HasFatalFailure())
        return;
    const std::int64_t costingBefore = linesReadForJuneOf(warehouses::Costing);
    const Long otherWarehouses = 4; // the first movement of warehouse 2
    ASSERT_EQ(storedHeader(otherWarehouses).ALMCOD, warehouses::NotCosting);
    ASSERT_TRUE(repair(Repair::LineAdded, { .nromov = otherWarehouses, .quantity = 1, .total = 2, .article = 2 }));
    const auto named = [](Long almcod) {
        bool has = false;
        EXPECT_TRUE(warehouse::everyMovedPairHasABalance(almcod, has));
        return has;
    };
    EXPECT_TRUE(named(warehouses::Costing));
    EXPECT_FALSE(named(warehouses::NotCosting));
    EXPECT_EQ(linesReadForJuneOf(warehouses::Costing), costingBefore) << "warehouse 1 reads as it did";
    const auto query = [] { return articleKardex(warehouses::NotCosting, 0, June1, June30); };
    EXPECT_EQ(query(), byHeaders(query));
    ASSERT_TRUE(warehouse::rebuildBalances(toStdDate(2024, 7, 1), testCodes()).done());
    EXPECT_TRUE(named(warehouses::NotCosting)) << "the rebuild gave the pair its balance record";
    EXPECT_EQ(query(), byHeaders(query));
}

} // namespace
} // namespace vlm::test
