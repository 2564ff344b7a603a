// An article's stock split over its units, largest first, as the article query writes it into the
// article's unit rows.

#include "dictionary/engine/file.h"
#include "dictionary/records/equivale.h"
#include "dictionary/tests/engine_fixture.h"
#include "masters/stock_split.h"

#include <gtest/gtest.h>
#include <vector>

namespace vlm::test {

namespace {

constexpr Long Article = 40;
// Put into each row's stock beforehand. No case expects a count of 77, so a row that still holds
// it was not written by the split.
constexpr double Untouched = 77.0;

// The split works through equivalences, while the helpers use a File of their own, so neither
// disturbs the other's record or position.
class StockSplitTest : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        nameSharedFiles();
        ASSERT_TRUE(equivalences.open());
    }
    void TearDown() override
    {
        equivalences.close();
        EngineTest::TearDown();
    }

    // Units are numbered from 1 in the order the factors are given, which need not be their order
    // by size.
    void addUnits(Long article, const std::vector<double>& factors)
    {
        File<Equivale> other;
        ASSERT_TRUE(other.open());
        Long unit = 1;
        for (double factor : factors) {
            other.clear();
            other.rec.ARTCOD = article;
            other.rec.UNDCOD = unit++;
            other.rec.EQUIVALENCIA = factor;
            other.rec.STOCK = Untouched;
            ASSERT_TRUE(other.add());
        }
    }

    // The units' stock, largest factor first.
    std::vector<double> stockOf(Long article)
    {
        std::vector<double> out;
        File<Equivale> reader;
        if (!reader.open())
            return out;
        reader.rec.ARTCOD = article;
        // Places the reader ahead of the article's first row by the first field of the key, so the
        // first next reads that row. The loop ends at the end of the file or at the first row of
        // another article.
        reader.setAtPrefix("KeyArtCod_Equivalencia", 1, PrefixEdge::BeforeFirst);
        while (reader.next() && reader.rec.ARTCOD == article)
            out.push_back(reader.rec.STOCK);
        return out;
    }

    File<Equivale> equivalences;
};

// With factors 12, 6 and 1 a stock of 25 gives 2 boxes and leaves 1, too little for a pack, so 0
// packs and 1 piece. With 12, 1 and 0.5 a stock of 17.5 gives 1, leaves 5.5, gives 5, and the last
// 0.5 is one half unit.
TEST_F(StockSplitTest, EachUnitTakesTheWholeCountTheLargerUnitsLeft)
{
    const struct Case {
        const char* why;
        double stock;
        std::vector<double> factors; // as the units were entered
        std::vector<double> counts; // largest factor first
    } cases[] = {
        { "boxes of 12, packs of 6 and pieces", 25, { 1, 12, 6 }, { 2, 0, 1 } },
        { "a half unit takes the last fraction", 17.5, { 0.5, 12, 1 }, { 1, 5, 1 } },
        { "11.9996 / 12 rounds to one box, leaving a little below zero", 11.9996, { 12, 1 }, { 1, 0 } },
        { "no stock", 0, { 12, 1 }, { 0, 0 } },
        { "stock below zero", -3, { 12, 1 }, { 0, 0 } },
        { "a unit above 9999 is never visited", 25, { 10000, 12, 1 }, { Untouched, 2, 1 } },
        { "a factor of 0 or below holds nothing, and nothing is divided by it", 5, { 2, 0, -1 }, { 2, 0, 0 } },
        { "an article without units", 25, {}, {} },
    };
    // Steps of 10 keep each case and its neighbour (10 and 11, then 20 and 21) apart from the rows
    // of the cases before it.
    Long article = 10;
    for (const Case& c : cases) {
        // The next article's rows follow in the key and must stay as they are.
        const Long neighbour = article + 1;
        addUnits(article, c.factors);
        addUnits(neighbour, { 12, 1 });
        ASSERT_TRUE(StockSplit::write(equivalences, article, c.stock)) << c.why;
        EXPECT_EQ(stockOf(article), c.counts) << c.why;
        EXPECT_EQ(stockOf(neighbour), (std::vector<double> { Untouched, Untouched })) << c.why;
        article += 10;
    }
}

// The second call replaces the counts and does not add to them: 30 gives 2 and 6, then 7 gives 0
// and 7. A sum of 37 would have given 3 and 1.
TEST_F(StockSplitTest, TheLaterSplitOfTheSameArticleStands)
{
    addUnits(Article, { 12, 1 });
    ASSERT_TRUE(StockSplit::write(equivalences, Article, 30)); // one warehouse's stock
    ASSERT_TRUE(StockSplit::write(equivalences, Article, 7)); // another's, split afterwards
    EXPECT_EQ(stockOf(Article), (std::vector<double> { 0, 7 }));
}

// 1e300 divided by 0.001 is far beyond a 32-bit integer, so the count is held at the largest
// signed value, 2147483647.
TEST(StockSplitCounts, AHugeStockKeepsACountALongCanHold)
{
    const std::vector<double> factors { 0.001 };
    const auto counts = StockSplit::counts(1e300, factors);
    ASSERT_EQ(counts.size(), 1u);
    EXPECT_EQ(*counts[0], 2147483647.0);
}

} // namespace

} // namespace vlm::test
