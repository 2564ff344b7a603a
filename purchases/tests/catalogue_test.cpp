/*
 * Checks how a purchase line becomes a catalogue row. The first tests work on records in memory:
 * the cost with IGV from a price, and the supplier code from a contact code. The upsert tests need
 * a test store, opened before the catalogue file and dropped after it; they write rows through one
 * handle and read them back through another. Cost and upsert are tested apart, so the upsert tests
 * pass in the cost as a plain number.
 */
#include "dictionary/std_date.h"
#include "purchases/catalogue.h"
#include "warehouse/documents/tests/support/stock_test_store.h"

#include <gtest/gtest.h>
#include <memory>

namespace vlm::test {
namespace {

CabMov purchase(const char* incluye, Real pigv = 18)
{
    CabMov h;
    h.INCLUYE = incluye;
    h.PIGV = pigv;
    return h;
}

TEST(CatalogueCost, isThePriceWithIgvAndOnlySiIsExonerated)
{
    // With 18% IGV a price of 100 costs 118 only when it is typed without IGV and its line isn't
    // exonerated; a blank or odd flag counts as not SI in both fields.
    struct Case {
        const char* why;
        const char* incluye;
        const char* exonerado;
        Real cost;
    } const cases[] = {
        { "a price typed without IGV is raised by it", "NO", "NO", 118.00 },
        { "any INCLUYE but SI types prices without IGV", "", "NO", 118.00 },
        { "a price typed with IGV is itself the cost", "SI", "NO", 100.00 },
        { "an exonerated price is the cost", "NO", "SI", 100.00 },
        { "an exonerated price is the cost with IGV included too", "SI", "SI", 100.00 },
        { "a blank flag is costed as taxed", "NO", "", 118.00 },
        { "a blank flag with IGV included", "SI", "", 100.00 },
        { "any other flag is taxed", "NO", "XX", 118.00 },
    };
    for (const Case& c : cases) {
        DetMov line;
        line.PRECIO = 100;
        line.EXONERADO = c.exonerado;
        EXPECT_DOUBLE_EQ(purchases::catalogueCost(purchase(c.incluye), line), c.cost) << c.why;
    }
}

TEST(CatalogueCost, dividesFirstAndRoundsOnlyTheProduct)
{
    // 0.03 / 1.18 = 0.0254..., rounded first it would come back as 0.04.
    EXPECT_DOUBLE_EQ(purchases::catalogueCost(purchase("SI"), 0.03, "NO"), 0.03);
    // A price typed without IGV needs no division: 2.5 x 1.18 = 2.95.
    EXPECT_DOUBLE_EQ(purchases::catalogueCost(purchase("NO", 18), 2.5, "NO"), 2.95);
}

TEST(CatalogueCost, theSupplierIsTheContactCodeCutTowardZero)
{
    // 57.9 gives 57 and -3.7 gives -3, where rounding down would give -4; 1e12, too large for the
    // code, gives 0.
    struct Case {
        Real concod;
        Long procod;
    } const cases[] = { { 57.9, 57 }, { 57, 57 }, { -3.7, -3 }, { 0.99, 0 }, { 1e12, 0 } };
    for (const Case& c : cases) {
        CabMov h;
        h.CONCOD = c.concod;
        EXPECT_EQ(purchases::supplierCode(h), c.procod) << c.concod;
    }
}

class CatalogueUpsert : public ::testing::Test {
protected:
    void SetUp() override
    {
        store_ = std::make_unique<StockTestStore>();
        ASSERT_TRUE(catalogue.open());
    }
    void TearDown() override
    {
        catalogue.close();
        store_.reset();
    }

    static CabMov header(Real concod, StdDate date, const char* moncod, Real dolven)
    {
        CabMov h;
        h.CONCOD = concod;
        h.FECHA = date;
        h.MONCOD = moncod;
        h.DOLVEN = dolven;
        return h;
    }
    static DetMov line(Long article, Long unit, const char* lincod = "L1")
    {
        DetMov d;
        d.ARTCOD = article;
        d.UNDCOD = unit;
        d.LINCOD = lincod;
        return d;
    }
    // The status is asserted before the buffer is looked at. A successful upsert leaves the row it
    // wrote in catalogue.rec, whether it was added or replaced.
    void upsert(const CabMov& h, const DetMov& d, const char* name, Real cost)
    {
        const Status s = purchases::upsertCatalogue(catalogue, h, d, name, cost);
        ASSERT_TRUE(s) << s.message;
        EXPECT_EQ(catalogue.rec.PROCOD, purchases::supplierCode(h)) << "the buffer holds the row written";
        EXPECT_EQ(catalogue.rec.ARTNOM.str(), name);
    }
    // Reads through a second handle, which shows that the row reached the file and leaves the
    // buffer of catalogue alone.
    Catalogo row(Long supplier, Long article, Long unit)
    {
        File<Catalogo> other;
        EXPECT_TRUE(other.open());
        other.rec.PROCOD = supplier;
        other.rec.ARTCOD = article;
        other.rec.UNDCOD = unit;
        EXPECT_TRUE(other.get("Catalo01")) << supplier << "/" << article << "/" << unit;
        return other.rec;
    }

    static constexpr StdDate Day = toStdDate(2024, 5, 10);
    File<Catalogo> catalogue;

private:
    std::unique_ptr<StockTestStore> store_;
};

TEST_F(CatalogueUpsert, theLastLineProcessedWinsWhateverItsDateAndEachKeyHasItsRow)
{
    // 57.9 and 57 name the same supplier, so the second upsert replaces the first row; a new unit
    // and a new supplier add one each, giving 3 rows from 4 calls.
    upsert(header(57.9, Day, "MN", 3.45), line(10, 3), "TORNILLO", 118.00);
    EXPECT_EQ(catalogue.records(), 1);
    upsert(header(57, Day - 30, "MN", 3.50), line(10, 3, "L2"), "TORNILLO 1/2", 70.00);
    upsert(header(57, Day, "MN", 3.45), line(10, 4), "TORNILLO", 50.00);
    upsert(header(58, Day, "MN", 3.45), line(10, 3), "TORNILLO", 60.00);
    EXPECT_EQ(catalogue.records(), 3);

    const Catalogo replaced = row(57, 10, 3);
    EXPECT_EQ(replaced.FECHA, Day - 30) << "an older purchase processed later replaces the row";
    EXPECT_EQ(replaced.LINCOD.str(), "L2");
    EXPECT_EQ(replaced.ARTNOM.str(), "TORNILLO 1/2");
    EXPECT_DOUBLE_EQ(replaced.PRESOL, 70.00);
    EXPECT_DOUBLE_EQ(replaced.DOLAR, 3.50);
    EXPECT_DOUBLE_EQ(row(57, 10, 4).PRESOL, 50.00);
    EXPECT_DOUBLE_EQ(row(58, 10, 3).PRESOL, 60.00);
}

TEST_F(CatalogueUpsert, pricesInTheOtherCurrencyFollowTheRateAndAMissingRateGivesZero)
{
    // 118.00 / 3.45 = 34.2029, stored as 34.20, and 34.20 x 3.45 = 117.99, so converting there and
    // back doesn't return 118.00. A rate of 0 leaves the other price at 0 instead of being divided
    // by.
    struct Case {
        const char* why;
        const char* moncod;
        Real dolven, cost, presol, predol;
    } const cases[] = {
        { "soles converted to dollars", "MN", 3.45, 118.00, 118.00, 34.20 },
        { "dollars converted to soles", "ME", 3.45, 34.20, 117.99, 34.20 },
        { "a soles purchase without rate has no dollar price", "MN", 0, 118.00, 118.00, 0 },
        { "a dollar purchase without rate has no soles price", "ME", 0, 34.20, 0, 34.20 },
    };
    // Each case takes an article of its own, so it adds a row and can't read one left by an
    // earlier case.
    Long article = 0;
    for (const Case& c : cases) {
        upsert(header(5, Day, c.moncod, c.dolven), line(++article, 1), "X", c.cost);
        const Catalogo stored = row(5, article, 1);
        EXPECT_DOUBLE_EQ(stored.PRESOL, c.presol) << c.why;
        EXPECT_DOUBLE_EQ(stored.PREDOL, c.predol) << c.why;
        EXPECT_DOUBLE_EQ(stored.DOLAR, c.dolven) << c.why;
    }
}

} // namespace
} // namespace vlm::test
