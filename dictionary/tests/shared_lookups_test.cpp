#include "dictionary/file_names.h"
#include "dictionary/shared_lookups.h"
#include "engine_fixture.h"

#include <map>
#include <random>
#include <set>
#include <tuple>

namespace vlm::test {
namespace {

class SharedLookups : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        Gd_File_Red_Catalogo = "Catalogo.tps";
        Gd_File_Red_KrdexRes = "KrdexRes.tps";
        ASSERT_TRUE(cat.open());
        ASSERT_TRUE(kre.open());
    }
    void TearDown() override
    {
        cat.close();
        kre.close();
        Gd_File_Red_Catalogo = "";
        Gd_File_Red_KrdexRes = "";
        EngineTest::TearDown();
    }
    void purchase(Long provider, Long article, Long unit, Long date, Real soles)
    {
        cat.clear();
        cat.rec.PROCOD = provider;
        cat.rec.ARTCOD = article;
        cat.rec.UNDCOD = unit;
        cat.rec.FECHA = date;
        cat.rec.PRESOL = soles;
        ASSERT_TRUE(cat.add());
    }
    File<Catalogo> cat;
    File<KrdexRes> kre;
};

TEST_F(SharedLookups, LastPurchaseIsTheLatestEntryOfAnyProviderButTheExcludedOne)
{
    purchase(10, 5, 1, 100, 2.50);
    purchase(ExcludedPurchaseProvider, 5, 1, 200, 9.99); // latest, but never the last purchase price
    purchase(11, 5, 1, 150, 3.10);
    purchase(12, 5, 2, 300, 40.0); // another unit
    purchase(13, 6, 1, 300, 7.0); // another article
    purchase(ExcludedPurchaseProvider, 7, 1, 10, 1.0);

    struct Case {
        Long article, unit;
        Real price;
    };
    const Case cases[] = { { 5, 1, 3.10 }, { 5, 2, 40.0 }, { 6, 1, 7.0 }, { 7, 1, 0 }, { 8, 1, 0 } };
    for (const auto& c : cases)
        EXPECT_EQ(ULTIMACOMPRA(cat, c.article, c.unit), c.price) << c.article << "/" << c.unit;
}

TEST_F(SharedLookups, LastPurchaseGoesByDateNotByTheOrderEntriesWereMade)
{
    // Entered in no date order, two on one day, one undated, the excluded provider's on the latest day.
    purchase(21, 5, 1, 300, 4.20);
    purchase(20, 5, 1, 100, 3.90);
    purchase(22, 5, 1, 0, 1.00);
    purchase(ExcludedPurchaseProvider, 5, 1, 300, 9.99);
    purchase(23, 6, 1, 200, 2.00);
    purchase(24, 6, 1, 200, 2.05); // same day: the one read last
    purchase(25, 6, 1, 150, 1.50);
    purchase(26, 7, 1, 0, 0.75); // only undated
    purchase(27, 8, 1, 10, -3.00); // a credit kept as a negative price
    purchase(28, 9, 1, 50, 6.00);
    purchase(29, 9, 1, 60, 0.00); // a free delivery is a purchase too

    struct Case {
        Long article;
        Real price;
    };
    const Case cases[] = { { 5, 4.20 }, { 6, 2.05 }, { 7, 0.75 }, { 8, -3.00 }, { 9, 0.00 } };
    for (const auto& c : cases)
        EXPECT_EQ(ULTIMACOMPRA(cat, c.article, 1), c.price) << c.article;
}

// The price found by seeking the pair's last entry is the one a walk of the pair from date 0 keeps, on a
// catalogue of few articles, units and dates (each supplier has one entry a pair), so that pairs share
// dates and the excluded supplier often comes last.
TEST_F(SharedLookups, LastPurchaseSoughtFromTheEndIsTheWalksAnswer)
{
    std::mt19937 random(20261215);
    const auto pick = [&random](int n) { return static_cast<Long>(random() % static_cast<unsigned>(n)); };
    std::set<std::tuple<Long, Long, Long>> entered;
    for (int i = 0; i < 400; ++i) {
        const Long provider = pick(8) == 0 ? ExcludedPurchaseProvider : 200 + pick(40);
        const Long article = 1 + pick(6);
        const Long unit = 1 + pick(3);
        if (entered.insert({ provider, article, unit }).second)
            purchase(provider, article, unit, pick(30), static_cast<Real>(pick(10000)) / 100);
    }
    std::map<std::pair<Long, Long>, Real> walked;
    cat.clear();
    cat.set("Catalo08");
    while (cat.next())
        if (cat.rec.PROCOD != ExcludedPurchaseProvider)
            walked[{ cat.rec.ARTCOD, cat.rec.UNDCOD }] = cat.rec.PRESOL;
    for (Long article = 0; article <= 7; ++article)
        for (Long unit = 0; unit <= 4; ++unit) {
            const auto found = walked.find({ article, unit });
            EXPECT_EQ(ULTIMACOMPRA(cat, article, unit), found == walked.end() ? 0 : found->second)
                << article << "/" << unit;
        }
}

TEST_F(SharedLookups, AverageCostOfReturnsAndOfNothing)
{
    struct Balance {
        Long warehouse, article;
        Real cost;
    };
    for (const Balance& b : { Balance { 1, 5, 2.5 }, Balance { 1, 6, 0 }, Balance { 2, 5, 3.125 } }) {
        kre.clear();
        kre.rec.ALMCOD = b.warehouse;
        kre.rec.ARTCOD = b.article;
        kre.rec.COSPRO = b.cost;
        ASSERT_TRUE(kre.add());
    }
    struct Case {
        Long warehouse, article;
        Real quantity, cost;
    };
    const Case cases[] = {
        { 1, 5, -4, -10.0 }, // a return takes its cost back
        { 1, 6, 7, 0.0 }, // no cost yet
        { 2, 5, 8, 25.0 }, // each warehouse its own average
        { 2, 6, 8, 0.0 }, // the article has no balance in that warehouse
        { 1, 5, 0.001, 0.0025 },
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(COSTO_PROMEDIO_ACTUAL(kre, c.warehouse, c.article, c.quantity), c.cost)
            << c.warehouse << "/" << c.article << " x " << c.quantity;
}

TEST_F(SharedLookups, CurrentAverageCostOfAQuantity)
{
    kre.rec.ALMCOD = 1;
    kre.rec.ARTCOD = 5;
    kre.rec.COSPRO = 2.5;
    ASSERT_TRUE(kre.add());

    EXPECT_EQ(COSTO_PROMEDIO_ACTUAL(kre, 1, 5, 4), 10.0);
    EXPECT_EQ(COSTO_PROMEDIO_ACTUAL(kre, 1, 5, 0), 0.0);
    EXPECT_EQ(COSTO_PROMEDIO_ACTUAL(kre, 2, 5, 4), 0.0); // no balance in that warehouse
}

} // namespace
} // namespace vlm::test
