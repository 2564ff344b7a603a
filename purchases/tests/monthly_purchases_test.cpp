/*
 * Writes purchase headers, lines and catalogue prices into a test store and checks what the
 * monthly purchase run makes of them. The fixture makes the store, then opens the three files
 * through which a test seeds its data. Most tests then run the report over a date range and
 * compare its Kardex rows, cut down to short ones, with the rows expected. The last test also runs
 * the step that stores the rows and reads the work file back. The range rule is checked alone,
 * without a store.
 */
#include "dictionary/engine/file.h"
#include "dictionary/records/cabmov.h"
#include "dictionary/records/catalogo.h"
#include "dictionary/records/detmov.h"
#include "purchases/monthly_purchases.h"
#include "warehouse/documents/tests/support/stock_test_store.h"

#include <gtest/gtest.h>
#include <memory>

namespace vlm::test {
namespace {

using purchases::MonthlyPurchaseRange;

constexpr Long Pena = 57;
constexpr Long Sur = 58;
constexpr Long Nails = 10;
constexpr Long Wire = 20;
constexpr Long Box = 3; // a unit other than the article's own
constexpr Long OtherPurchases = 15; // the firm's second purchase transaction

StdDate day(unsigned month, unsigned d, int year = 2024)
{
    return toStdDate(year, month, d);
}

// What a row of the work file says, in short.
struct Row {
    Long supplier, article, unit;
    // Only the March and April columns are carried over, so the tests keep their ranges inside
    // those two months; a quantity of another month would show in the total alone.
    Real march, april, total, cost;
    // Compares the Real fields exactly, which holds here because the quantities are small whole
    // numbers and the costs come back as they were entered.
    bool operator==(const Row&) const = default;
};

// Lets gtest print a failed row by its values; without it the message would show raw bytes.
std::ostream& operator<<(std::ostream& out, const Row& r)
{
    return out << "{" << r.supplier << ", " << r.article << ", " << r.unit << ", " << r.march << ", " << r.april << ", "
               << r.total << ", " << r.cost << "}";
}

class MonthlyPurchases : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The store comes before the opens, so that each test works on files of its own.
        store_ = std::make_unique<StockTestStore>();
        ASSERT_TRUE(headers.open());
        ASSERT_TRUE(lines.open());
        ASSERT_TRUE(catalogue.open());
    }

    // A header with one line per (article, quantity, unit).
    void purchase(StdDate entered, Real supplier, std::initializer_list<std::tuple<Long, Real, Long>> items,
        Long tracod = codes::Compra, const char* tipmov = "INGRESO", Long warehouse = warehouses::Costing)
    {
        // The record buffer is reused from call to call; clearing it keeps a field not set below
        // from carrying over.
        headers.clear();
        headers.rec.NROMOV = ++last_;
        headers.rec.FECHA = entered;
        headers.rec.FCHDOC = entered;
        headers.rec.TRACOD = tracod;
        headers.rec.TIPMOV = tipmov;
        // The supplier is a Real here, so a test can store a code with a fraction, such as 58.6.
        headers.rec.CONCOD = supplier;
        headers.rec.ALMCOD = warehouse;
        headers.rec.DOCCOD = "FA";
        // A failed ASSERT leaves only this helper: the lines are not written, but the calling test
        // goes on.
        ASSERT_TRUE(headers.add());
        for (const auto& [article, quantity, unit] : items) {
            lines.clear();
            lines.rec.NROMOV = last_;
            lines.rec.LINCOD = article == Nails ? "FER" : "ALA";
            lines.rec.ARTCOD = article;
            lines.rec.CANTID = quantity;
            lines.rec.UNDCOD = unit;
            ASSERT_TRUE(lines.add());
        }
    }
    void price(Long supplier, Long article, Long unit, StdDate date, Real soles)
    {
        catalogue.clear();
        catalogue.rec.PROCOD = supplier;
        catalogue.rec.ARTCOD = article;
        catalogue.rec.UNDCOD = unit;
        // Adds the entry or overwrites the one with the same supplier, article and unit. Date and
        // price are set after the read, since a found record replaces what the buffer held.
        if (catalogue.get("Catalo01")) {
            catalogue.rec.FECHA = date;
            catalogue.rec.PRESOL = soles;
            ASSERT_TRUE(catalogue.put());
            return;
        }
        catalogue.rec.FECHA = date;
        catalogue.rec.PRESOL = soles;
        ASSERT_TRUE(catalogue.add());
    }
    static std::vector<Row> rows(const MonthlyPurchaseRange& range)
    {
        const auto got = purchases::monthlyPurchaseRows(range);
        // An error in the run fails the test here, yet the rows are still converted and returned.
        EXPECT_EQ(got.error, "");
        std::vector<Row> out;
        for (const Kardex& k : got.rows)
            out.push_back({ k.CONCOD, k.ARTCOD, k.UNDCOD, k.MARCAN, k.ABRCAN, k.SALIDA, k.COSTO });
        return out;
    }

    File<CabMov> headers;
    File<DetMov> lines;
    File<Catalogo> catalogue;

private:
    std::unique_ptr<StockTestStore> store_;
    Long last_ = 0;
};

TEST(MonthlyPurchaseRange, MustRunForwardsInsideOneYear)
{
    EXPECT_TRUE(purchases::withinOneYear(day(3, 15), day(4, 10)));
    EXPECT_TRUE(purchases::withinOneYear(day(1, 1), day(12, 31)));
    EXPECT_TRUE(purchases::withinOneYear(day(5, 5), day(5, 5)));
    // Runs forwards, but from December 2023 into January 2024.
    EXPECT_FALSE(purchases::withinOneYear(day(12, 1, 2023), day(1, 31)));
    EXPECT_FALSE(purchases::withinOneYear(day(4, 10), day(3, 15)));
    EXPECT_FALSE(purchases::withinOneYear(0, day(3, 15))) << "no from-date lies in another year";
}

TEST_F(MonthlyPurchases, EachMonthInItsColumnOneRowPerSupplierArticleAndUnit)
{
    // Sur's price of 1 March is later than Pena's of 1 February, so Pena's nails in unit 1 are
    // costed at 4.8 too, not at 4.5.
    price(Pena, Nails, 1, day(2, 1), 4.5);
    price(Sur, Nails, 1, day(3, 1), 4.8); // the latest entry of any supplier
    price(Pena, Wire, Box, day(1, 1), 30);

    // The purchases that must not count carry 100 each, so a single one let in would turn the
    // total of 22 into 122.
    purchase(day(3, 14), Pena, { { Nails, 100, 1 } }); // before the range
    purchase(day(3, 15), Pena, { { Nails, 10, 1 }, { Wire, 2, Box } });
    purchase(day(3, 20), Pena, { { Nails, 5, 1 } }); // the same key in the same month adds up
    purchase(day(4, 10), Pena, { { Nails, 7, 1 } }, OtherPurchases);
    purchase(day(4, 10), Sur + 0.6, { { Nails, 1, 1 } }); // another supplier, its code as a REAL
    purchase(day(3, 31), Pena, { { Nails, 3, Box } }); // another unit
    purchase(day(4, 11), Pena, { { Nails, 100, 1 } }); // after the range
    // Left out: a stock entry of another transaction, other purchases (no direction), a sale.
    purchase(day(3, 16), Pena, { { Nails, 100, 1 } }, codes::Inventario);
    purchase(day(3, 16), Pena, { { Nails, 100, 1 } }, codes::Compra, "");
    purchase(day(3, 16), Pena, { { Nails, 100, 1 } }, codes::Compra, "SALIDA");

    // Row order counts in this comparison: supplier, article, unit. The first row has 10 + 5 in
    // March and 7 in April, 22 in all; nails by the Box have no catalogue price and cost 0;
    // supplier 58.6 is reported as 58.
    EXPECT_EQ(rows({ 0, 0, day(3, 15), day(4, 10) }),
        (std::vector<Row> {
            { Pena, Nails, 1, 15, 7, 22, 4.8 },
            { Pena, Nails, Box, 3, 0, 3, 0 },
            { Pena, Wire, Box, 2, 0, 2, 30 },
            { Sur, Nails, 1, 0, 1, 1, 4.8 },
        }));
}

TEST_F(MonthlyPurchases, SupplierAndWarehouseNarrowTheRowsZeroMeansAll)
{
    purchase(day(3, 1), Pena, { { Nails, 1, 1 } }, codes::Compra, "INGRESO", warehouses::Costing);
    purchase(day(3, 2), Pena, { { Nails, 2, 1 } }, codes::Compra, "INGRESO", warehouses::NotCosting);
    purchase(day(3, 3), Sur, { { Nails, 4, 1 } }, codes::Compra, "INGRESO", warehouses::NotCosting);
    struct Case {
        Long warehouse, supplier;
        std::vector<Row> want;
    };
    // The quantities 1, 2 and 4 give every combination its own sum, so a wrong figure tells which
    // purchases were taken: Pena's 3 is 1 from one warehouse and 2 from the other.
    const Case cases[] = {
        { 0, 0, { { Pena, Nails, 1, 3, 0, 3, 0 }, { Sur, Nails, 1, 4, 0, 4, 0 } } },
        { warehouses::NotCosting, 0, { { Pena, Nails, 1, 2, 0, 2, 0 }, { Sur, Nails, 1, 4, 0, 4, 0 } } },
        { 0, Sur, { { Sur, Nails, 1, 4, 0, 4, 0 } } }, { warehouses::Costing, Sur, {} },
        { 0, 999, {} }, // a supplier that does not exist takes nothing
    };
    for (const Case& c : cases)
        EXPECT_EQ(rows({ c.warehouse, c.supplier, day(3, 1), day(3, 31) }), c.want)
            << "warehouse " << c.warehouse << ", supplier " << c.supplier;
}

TEST_F(MonthlyPurchases, TheCostIsTheCataloguesAtTheTimeOfTheRun)
{
    price(Pena, Nails, 1, day(1, 1), 4.5);
    purchase(day(3, 1), Pena, { { Nails, 1, 1 } });
    EXPECT_EQ(rows({ 0, 0, day(3, 1), day(3, 31) }).at(0).cost, 4.5);
    // Same key as before, so the entry is overwritten; its June date does not keep it out of a
    // March report.
    price(Pena, Nails, 1, day(6, 1), 5.25); // bought again after the range
    EXPECT_EQ(rows({ 0, 0, day(3, 1), day(3, 31) }).at(0).cost, 5.25);
}

// The work file holds one run's rows: a run that finds another window using it says so and writes
// nothing, and the next run replaces the rows of the one before.
TEST_F(MonthlyPurchases, TheWorkFileHoldsOneRunsRowsAndAnotherWindowUsingItStopsTheRun)
{
    purchase(day(3, 1), Pena, { { Nails, 1, 1 } });
    purchase(day(4, 1), Sur, { { Wire, 2, 1 } });
    const auto stored = [] {
        // Local to the lambda, so the work file is closed again before the next run, which would
        // otherwise be refused.
        File<Kardex> work;
        EXPECT_TRUE(work.open());
        std::vector<std::pair<Long, Long>> out;
        work.set("KeyContacto_Articulo_Unidad");
        while (work.next())
            out.emplace_back(work.rec.CONCOD, work.rec.ARTCOD);
        return out;
    };
    const MonthlyPurchaseRange march { 0, 0, day(3, 1), day(3, 31) };
    const MonthlyPurchaseRange april { 0, 0, day(4, 1), day(4, 30) };
    ASSERT_TRUE(purchases::writeMonthlyPurchases(march));
    {
        // Held open only within this block; leaving it frees the work file for the April run
        // below.
        File<Kardex> usedByAnotherWindow;
        ASSERT_TRUE(usedByAnotherWindow.open());
        const Status refused = purchases::writeMonthlyPurchases(april);
        EXPECT_EQ(refused.code, ErrorCode::AccessDenied);
        EXPECT_NE(refused.message.find("Kardex"), std::string::npos) << refused.message;
    }
    // The refused run left March's row in place.
    EXPECT_EQ(stored(), (std::vector<std::pair<Long, Long>> { { Pena, Nails } }));
    ASSERT_TRUE(purchases::writeMonthlyPurchases(april));
    EXPECT_EQ(stored(), (std::vector<std::pair<Long, Long>> { { Sur, Wire } }));
}

} // namespace
} // namespace vlm::test
