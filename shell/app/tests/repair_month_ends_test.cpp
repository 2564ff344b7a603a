#include "dictionary/records/articulo.h"
#include "shell/app/tests/repair_writers.h"
#include "warehouse/documents/line_dates.h"
#include "warehouse/documents/stock_actions.h"
#include "warehouse/documents/stock_rebuild.h"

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
        for (const bool carded : { false, true }) {
            SCOPED_TRACE(carded ? "after a card run" : "right after the repair");
            if (carded)
                cardRun(warehouses::Costing, June1);
            bool dated = false;
            ASSERT_TRUE(warehouse::linesOfOlderVersionsDated(dated));
            EXPECT_TRUE(dated) << "every line still carries its header's date";
            for (const Long article : { 1, 2 })
                for (const auto& [from, to] :
                    { std::pair { June1, June30 }, std::pair { toStdDate(2024, 5, 24), June30 } }) {
                    const auto query = [&] { return articleKardex(warehouses::Costing, article, from, to); };
                    EXPECT_EQ(query(), fromFirstMovements(query)) << "article " << article << " from " << from;
                }
            for (const auto& [from, to] :
                { std::pair { June1, June30 }, std::pair { toStdDate(2024, 5, 24), June30 } }) {
                const auto query = [&] { return articleKardex(warehouses::Costing, 0, from, to); };
                EXPECT_EQ(query(), byHeaders(query)) << "the warehouse from " << from;
            }
            for (const Long almcod : { warehouses::Costing, warehouses::NotCosting }) {
                const auto query = [&] { return dailyCards(almcod, toStdDate(2024, 6, 6), toStdDate(2024, 6, 9)); };
                EXPECT_EQ(query(), fromFirstMovements(query)) << "daily cards of warehouse " << almcod;
            }
        }
        EXPECT_TRUE(sameMonthEnds(monthEndsOf(c.untouched), untouchedBefore))
            << "pair " << c.untouched.warehouse << "/" << c.untouched.article;
    }
}

} // namespace
} // namespace vlm::test
