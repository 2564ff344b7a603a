#include "dictionary/engine/dynamic_record.h"
#include "dictionary/movement_number.h"
#include "dictionary/numbered_codes.h"
#include "engine_fixture.h"

namespace vlm::test {
namespace {

TEST(NumberedCodePictures, TheLargestNumberIsTheOneEveryDigitOfThePictureShows)
{
    struct Case {
        const char* picture;
        Long largest;
    };
    const Case cases[] = {
        { "@p##p", 99 }, { "@p###p", 999 }, { "@p####p", 9999 },
        { "@p<<##p", 9999 }, // a warehouse or a transaction, unpadded
        { "@p<<<####p", 9999999 }, // a worker's seven digits
        { "@p#######p", 9999999 }, // a movement
    };
    for (const Case& c : cases)
        EXPECT_EQ(largestShownBy(c.picture), c.largest) << c.picture;
}

class NumberingAtTheLastNumber : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        nameSharedFiles();
    }

    // Stores a record whose code is `number`, and reads the last one in the code's own order back: what
    // the numbering adds one to.
    static Long storeAndReadLast(const NumberedCode& code, Long number)
    {
        DynamicFile file(*code.file);
        EXPECT_TRUE(file.open());
        const int field = code.file->fieldIndex(code.field);
        file.rec.set(field, std::int64_t { number });
        const Status added = file.add();
        EXPECT_TRUE(added) << added.message;
        file.set(keyLedBy(*code.file, field));
        const Status read = file.previous();
        EXPECT_TRUE(read) << read.message;
        return static_cast<Long>(std::get<std::int64_t>(file.field(field)));
    }

    static int keyLedBy(const FileDecl& decl, int field)
    {
        for (std::size_t k = 0; k < decl.keys.size(); ++k)
            if (decl.keys[k].unique() && decl.keys[k].parts[0].field == field)
                return static_cast<int>(k);
        ADD_FAILURE() << decl.label << " no tiene una clave única que empiece por su código";
        return -1;
    }
};

// Every file the program numbers, filled to the last number its code's picture shows: that number was
// still given, the next is refused with a message naming what is full.
TEST_F(NumberingAtTheLastNumber, EveryNumberedFileRefusesTheNumberAfterItsPicturesLast)
{
    for (const NumberedCode& code : numberedCodes()) {
        SCOPED_TRACE(std::string(code.file->label));
        const Long last = storeAndReadLast(code, largestShownBy(code.picture));
        EXPECT_EQ(last, largestShownBy(code.picture));
        EXPECT_EQ(numberRefusal(*code.file, last), "");
        const std::string refusal = numberRefusal(*code.file, last + 1);
        EXPECT_NE(refusal.find(std::string(code.holds)), std::string::npos) << refusal;
        EXPECT_NE(refusal.find(std::to_string(last)), std::string::npos) << refusal;
    }
}

// Movements and hand-typed accounts share one number space: whichever holds the last number, the
// movement numbering's next is refused.
TEST_F(NumberingAtTheLastNumber, TheMovementAfterTheLastOfMovementsOrAccountsIsRefused)
{
    for (const FileDecl* holder : { &CabMov_file, &CCtaCte_file }) {
        SCOPED_TRACE(std::string(holder->label));
        for (const FileDecl* decl : { &CabMov_file, &CCtaCte_file }) {
            DynamicFile file(*decl);
            ASSERT_TRUE(file.open());
            file.set();
            while (file.next())
                ASSERT_TRUE(file.remove());
        }
        DynamicFile last(*holder);
        ASSERT_TRUE(last.open());
        last.rec.set(holder->fieldIndex("NROMOV"), std::int64_t { 9'999'999 });
        ASSERT_TRUE(last.add());
        File<CabMov> cab;
        File<CCtaCte> ccc;
        ASSERT_TRUE(cab.open());
        ASSERT_TRUE(ccc.open());
        const MovementNumber next = nextMovementNumber(cab, ccc);
        ASSERT_TRUE(next.status) << next.status.message;
        EXPECT_NE(numberRefusal(CabMov_file, next.number).find("movimientos"), std::string::npos);
        EXPECT_NE(numberRefusal(CCtaCte_file, next.number).find("movimientos"), std::string::npos);
    }
}

} // namespace
} // namespace vlm::test
