#include "dictionary/records/estado.h"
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
};

// New data and data an older version kept are taken to this version's format; data a later version took
// are refused with both formats named and left as they were.
TEST_F(StoreFormat, AStationTakesNewAndOlderDataAndIsRefusedDataOfALaterVersion)
{
    const struct {
        const char* what;
        std::optional<Long> stored;
        bool refused;
    } cases[] = { { "new data", std::nullopt, false }, { "an older format", 1, false },
        { "this format", StoreFormatOfThisVersion, false }, { "a later format", StoreFormatOfThisVersion + 1, true } };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        freshStore(++n);
        nameSharedFiles();
        if (c.stored)
            storeFormat(*c.stored);
        const Status taken = takeStoreFormat();
        EXPECT_EQ(taken.isOk(), !c.refused);
        if (c.refused) {
            EXPECT_EQ(taken.code, ErrorCode::LayoutMismatch);
            EXPECT_THAT(taken.message, ::testing::HasSubstr("tienen el formato 3"));
            EXPECT_THAT(taken.message, ::testing::HasSubstr("trabaja con el formato 2"));
            EXPECT_EQ(storedFormat(), c.stored);
        } else {
            EXPECT_EQ(storedFormat(), StoreFormatOfThisVersion);
        }
    }
}

} // namespace
} // namespace vlm::test
