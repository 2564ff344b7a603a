// The factor of an article's unit as every library reads it, and the stock-unit row the article form
// makes sure of.

#include "dictionary/engine/file.h"
#include "dictionary/records/equivale.h"
#include "dictionary/tests/engine_fixture.h"
#include "masters/unit_equivalence.h"

#include <cmath>
#include <gtest/gtest.h>
#include <vector>

namespace vlm::test {

namespace {

// The codes only tell units apart. Factors are given per test, so Box is worth 12.0 in one test
// and 1.0 in another.
constexpr Long Piece = 1;
constexpr Long Box = 2;
constexpr Long Dozen = 3;

// One file, equivalences, stays open for the lookup under test, and its record buffer is part of
// what is checked. addRow and rowsOf each open a file object of their own, so seeding and reading
// back go past that buffer.
class UnitEquivalenceTest : public EngineTest {
protected:
    // The open comes last, after the base set-up and the file names. Its failure is fatal, so the
    // test body is skipped rather than run on a closed file.
    void SetUp() override
    {
        EngineTest::SetUp();
        nameSharedFiles();
        ASSERT_TRUE(equivalences.open());
    }
    // Undoes SetUp in reverse order. It also runs after a test that has closed the file itself.
    void TearDown() override
    {
        equivalences.close();
        EngineTest::TearDown();
    }

    // The assertions end only this helper, not the calling test, which goes on without the row.
    void addRow(Long article, Long unit, double factor, Long lastSale = 0, double price = 0.0)
    {
        File<Equivale> other;
        ASSERT_TRUE(other.open());
        other.rec.ARTCOD = article;
        other.rec.UNDCOD = unit;
        other.rec.EQUIVALENCIA = factor;
        other.rec.FECHA = lastSale;
        other.rec.PRECIO = price;
        ASSERT_TRUE(other.add());
    }

    // Positions on the article and reads forward until another article turns up, which relies on
    // KeyArtCod keeping an article's rows together. A failed open gives an empty list, so the
    // callers' size checks fail.
    std::vector<Equivale> rowsOf(Long article)
    {
        std::vector<Equivale> out;
        File<Equivale> reader;
        if (!reader.open())
            return out;
        reader.rec.ARTCOD = article;
        reader.set("KeyArtCod");
        while (reader.next() && reader.rec.ARTCOD == article)
            out.push_back(reader.rec);
        return out;
    }

    File<Equivale> equivalences;
};

TEST_F(UnitEquivalenceTest, aFactorIsThePairsRowAndAMissingPairIsZeroNotOne)
{
    addRow(10, Piece, 1.0);
    addRow(10, Box, 12.0);
    // Dozen exists, but for article 11 only: a lookup by unit alone would find it and answer 12.0
    // for article 10.
    addRow(11, Dozen, 12.0);
    UnitEquivalence lookup(equivalences);

    EXPECT_DOUBLE_EQ(lookup.factor(10, Piece), 1.0);
    EXPECT_DOUBLE_EQ(lookup.factor(10, Box), 12.0);
    EXPECT_DOUBLE_EQ(equivalences.rec.EQUIVALENCIA, 12.0) << "the row found stays in the caller's buffer";
    // Another article's unit is not this article's unit.
    EXPECT_DOUBLE_EQ(lookup.factor(10, Dozen), 0.0);
    // A miss leaves the pair asked for in the buffer, not the Box row of the last hit.
    EXPECT_EQ(equivalences.rec.ARTCOD, 10);
    EXPECT_EQ(equivalences.rec.UNDCOD, Dozen);
    EXPECT_DOUBLE_EQ(lookup.factor(99, Piece), 0.0);
}

TEST(UnitConversionTest, quantitiesInStockUnitsAreRoundedToTheThousandth)
{
    struct Case {
        double quantity;
        double factor;
        double stockUnits;
    };
    const Case cases[] = {
        { 2.0, 12.0, 24.0 }, // two boxes of twelve
        { 3.0, 0.0, 0.0 }, // a unit without a row moves nothing
        { 1.0, 0.3333, 0.333 }, //
        { 0.5, 0.0025, 0.001 }, // 0.00125: half a thousandth rounds away from zero
        { -0.5, 0.0025, -0.001 }, //
        { 1.15, 3.0, 3.45 }, // 3.4499999... in binary, 3.45 on paper
        { 0.1, 3.0, 0.3 },
    };
    // The comparison allows a few units in the last binary place, so rounding is proved by
    // products with more than three decimals, such as 0.3333 against 0.333.
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(UnitEquivalence::toStockUnits(c.quantity, c.factor), c.stockUnits)
            << c.quantity << " x " << c.factor;
}

// The inverse conversion divides and rounds to three decimals: 20 / 3 = 6.6666... gives 6.667.
// With a zero factor the answer is 0, whatever the sign of the stock.
TEST(UnitConversionTest, stockUnitsInAUnitWithoutAFactorAreZeroNeverInfinite)
{
    struct Case {
        double stockUnits;
        double factor;
        double quantity;
    };
    const Case cases[] = {
        { 24.0, 12.0, 2.0 },
        { 10.0, 3.0, 3.333 },
        { 20.0, 3.0, 6.667 },
        { 24.0, 0.0, 0.0 },
        { -24.0, 0.0, 0.0 },
        { 0.0, 0.0, 0.0 },
    };
    for (const Case& c : cases) {
        const double quantity = UnitEquivalence::fromStockUnits(c.stockUnits, c.factor);
        // Plain division would give infinity for 24 / 0 and NaN for 0 / 0; isfinite rejects both.
        EXPECT_TRUE(std::isfinite(quantity));
        EXPECT_DOUBLE_EQ(quantity, c.quantity) << c.stockUnits << " / " << c.factor;
    }
}

TEST_F(UnitEquivalenceTest, theStockUnitRowIsAddedOnceWithFactorOneAndZeroedHistory)
{
    UnitEquivalence lookup(equivalences);
    ASSERT_TRUE(lookup.ensureStockUnit(10, Piece));
    // The second call must find the row the first one added and still answer true; the single row
    // counted below proves it.
    ASSERT_TRUE(lookup.ensureStockUnit(10, Piece));
    const std::vector<Equivale> rows = rowsOf(10);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].UNDCOD, Piece);
    EXPECT_DOUBLE_EQ(rows[0].EQUIVALENCIA, 1.0);
    EXPECT_EQ(rows[0].FECHA, 0);
    EXPECT_DOUBLE_EQ(rows[0].PRECIO, 0.0);
    EXPECT_DOUBLE_EQ(rows[0].STOCK, 0.0);
}

TEST_F(UnitEquivalenceTest, anExistingStockUnitRowIsLeftAsItIsAndANewStockUnitAddsItsOwn)
{
    addRow(10, Piece, 6.0, 44000, 3.5);
    UnitEquivalence lookup(equivalences);
    ASSERT_TRUE(lookup.ensureStockUnit(10, Piece));
    // The pair decides, not the article: article 10 already has a Piece row, yet Box gets a row of
    // its own and the Piece row stays.
    ASSERT_TRUE(lookup.ensureStockUnit(10, Box));
    const std::vector<Equivale> rows = rowsOf(10);
    ASSERT_EQ(rows.size(), 2u);
    for (const Equivale& row : rows) {
        if (row.UNDCOD == Piece) {
            EXPECT_DOUBLE_EQ(row.EQUIVALENCIA, 6.0) << "a factor other than 1.0 is not corrected";
            EXPECT_EQ(row.FECHA, 44000);
            EXPECT_DOUBLE_EQ(row.PRECIO, 3.5);
        } else {
            EXPECT_EQ(row.UNDCOD, Box);
            EXPECT_DOUBLE_EQ(row.EQUIVALENCIA, 1.0);
        }
    }
}

TEST_F(UnitEquivalenceTest, aFileThatCannotBeReadIsReportedNotAdded)
{
    // With the file closed the read fails, and that must not be taken for a missing row, which
    // would lead to an add. factor answers 0.0 here as it does for a missing pair, so its callers
    // cannot tell the two apart.
    equivalences.close();
    UnitEquivalence lookup(equivalences);
    EXPECT_FALSE(lookup.ensureStockUnit(10, Piece));
    EXPECT_DOUBLE_EQ(lookup.factor(10, Piece), 0.0);
}

} // namespace

} // namespace vlm::test
