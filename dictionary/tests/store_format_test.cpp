#include "dictionary/records/estado.h"
#include "dictionary/records/krdexmes.h"
#include "dictionary/store_format.h"
#include "engine_fixture.h"

#include <gmock/gmock.h>
#include <optional>

namespace vlm::test {
namespace {

class StoreFormat : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        nameSharedFiles();
    }

    static std::optional<Long> storedFormat()
    {
        File<Estado> est;
        EXPECT_TRUE(est.open());
        est.rec.MARCA = "FORMATO DE LOS DATOS";
        return est.get("Estado01") ? std::optional(est.rec.VALOR) : std::nullopt;
    }
    static void storeFormat(Long format)
    {
        File<Estado> est;
        ASSERT_TRUE(est.open());
        est.rec.MARCA = "FORMATO DE LOS DATOS";
        const bool stored = est.get("Estado01").isOk();
        est.rec.MARCA = "FORMATO DE LOS DATOS";
        est.rec.VALOR = format;
        ASSERT_TRUE(stored ? est.put() : est.add());
    }
    // A month end as an older version may have left it, whatever the movements say.
    static void keepAMonthEnd()
    {
        File<KrdexMes> krm;
        ASSERT_TRUE(krm.open());
        krm.rec.ALMCOD = 1;
        krm.rec.ARTCOD = 7;
        krm.rec.MES = 202405;
        krm.rec.LINEAS = 12;
        krm.rec.SALACT = -3.5;
        krm.rec.TOTVAL = 1234.56;
        ASSERT_TRUE(krm.add());
    }
    static std::int64_t monthEndsKept()
    {
        File<KrdexMes> krm;
        EXPECT_TRUE(krm.open());
        return krm.records();
    }
};

// New data and data an older version kept are taken to this version's format, without the month ends an
// older version kept (a month end is a sum of the movements, which those versions did not always keep);
// data already in this format keep theirs; data a later version took are refused with both formats named
// and left as they were.
TEST_F(StoreFormat, AStationTakesNewAndOlderDataAndIsRefusedDataOfALaterVersion)
{
    const struct {
        const char* what;
        std::optional<Long> stored;
        bool refused;
        std::int64_t monthEndsLeft;
    } cases[]
        = { { "new data", std::nullopt, false, 0 }, { "an older format", 1, false, 0 }, { "format 2", 2, false, 0 },
              { "the format before", 3, false, 0 }, { "this format", StoreFormatOfThisVersion, false, 1 },
              { "a later format", StoreFormatOfThisVersion + 1, true, 1 } };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        freshStore(++n);
        nameSharedFiles();
        if (c.stored)
            storeFormat(*c.stored);
        keepAMonthEnd();
        const Status taken = takeStoreFormat();
        EXPECT_EQ(monthEndsKept(), c.monthEndsLeft);
        EXPECT_EQ(taken.isOk(), !c.refused);
        if (c.refused) {
            EXPECT_EQ(taken.code, ErrorCode::LayoutMismatch);
            EXPECT_THAT(taken.message, ::testing::HasSubstr("tienen el formato 5"));
            EXPECT_THAT(taken.message, ::testing::HasSubstr("trabaja con el formato 4"));
            EXPECT_EQ(storedFormat(), c.stored);
        } else {
            EXPECT_EQ(storedFormat(), StoreFormatOfThisVersion);
        }
    }
}

} // namespace
} // namespace vlm::test
