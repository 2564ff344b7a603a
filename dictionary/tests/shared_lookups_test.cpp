#include "engine_fixture.h"

#include "dictionary/file_names.h"
#include "dictionary/shared_lookups.h"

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
    purchase(12, 5, 2, 300, 40.0);                        // another unit
    purchase(13, 6, 1, 300, 7.0);                         // another article
    purchase(ExcludedPurchaseProvider, 7, 1, 10, 1.0);

    struct Case { Long article, unit; Real price; };
    const Case cases[] = {{5, 1, 3.10}, {5, 2, 40.0}, {6, 1, 7.0}, {7, 1, 0}, {8, 1, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(ULTIMACOMPRA(cat, c.article, c.unit), c.price) << c.article << "/" << c.unit;

    ULTIMACOMPRA(cat, 5, 1);
    EXPECT_EQ(cat.rec.UNDCOD, 2); // the buffer holds the first record past the article and unit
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
