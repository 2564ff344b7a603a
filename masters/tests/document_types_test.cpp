#include "dictionary/engine/file.h"
#include "dictionary/globals.h"
#include "dictionary/records/cabmov.h"
#include "dictionary/tests/engine_fixture.h"
#include "masters/document_types.h"

#include <string>

namespace vlm::test {
namespace {

using masters::lowestNextNumber;

// Movement headers of several types and series, printed or not, sales and purchases.
class DocumentNumbers : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        nameSharedFiles();
        savedPurchase_ = Gd_CFG_Compra;
        Gd_CFG_Compra = 2;
    }
    void TearDown() override
    {
        Gd_CFG_Compra = savedPurchase_;
        EngineTest::TearDown();
    }

    void header(std::string_view doc, Long serie, Long number, std::string_view printed = "SI", Long transaction = 1)
    {
        File<CabMov> cab;
        ASSERT_TRUE(cab.open());
        cab.rec.NROMOV = ++movements_;
        cab.rec.DOCCOD = doc;
        cab.rec.SERIE = serie;
        cab.rec.NUMERO = number;
        cab.rec.IMPRESO = printed;
        cab.rec.TRACOD = transaction;
        const Status added = cab.add();
        ASSERT_TRUE(added) << added.message;
    }

private:
    Long movements_ = 0;
    Long savedPurchase_ = 0;
};

TEST_F(DocumentNumbers, TheFloorIsOnePastTheHighestIssuedNumberOfThatTypeAndSeries)
{
    header("BV", 1, 120);
    header("BV", 1, 7);
    header("BV", 1, 119);
    header("BV", 2, 900); // another series
    header("FA", 1, 5000); // another type
    header("BW", 1, 8000); // the code after it in the key

    struct Case {
        const char* doc;
        Long serie;
        Long lowest;
    };
    const Case cases[] = {
        { "BV", 2, 901 },
        { "bv", 2, 901 }, // the type code is read regardless of case, as the key compares it
        { "FA", 1, 5001 },
        { "FA", 2, 1 }, // nothing issued: numbering starts at 1
        { "GR", 1, 1 },
        { "BV", 3, 1 },
    };
    for (const Case& c : cases) {
        const auto floor = lowestNextNumber(c.doc, c.serie);
        ASSERT_TRUE(floor.status) << floor.status.message;
        EXPECT_EQ(floor.lowest, c.lowest) << c.doc << " " << c.serie;
    }
}

TEST_F(DocumentNumbers, OnlyNumbersOfPrintedSalesDocumentsAreIssued)
{
    header("FA", 1, 40);
    header("FA", 1, 41, "NO"); // shows the number peeked for it; the print takes a number anew
    header("FA", 1, 42, ""); // a header just added, not filled yet
    header("FA", 1, 9000, "SI", 2); // a supplier's invoice under the purchase transaction
    const auto floor = lowestNextNumber("FA", 1);
    ASSERT_TRUE(floor.status);
    EXPECT_EQ(floor.highestIssued, 40);
    EXPECT_EQ(floor.lowest, 41);
}

TEST_F(DocumentNumbers, CodesStoredInEitherCaseAreOneTypeWhateverOrderTheyCameIn)
{
    header("FA", 1, 60, "NO");
    header("fa", 1, 55, "si"); // typed in small letters, printed
    header("Fa", 2, 80);
    header("FA", 1, 50);
    header("fb", 1, 70);
    header("fA", 1, 58, "SI", 2); // a purchase
    header("FA", 1, 0, "SI"); // a stock document without a number

    EXPECT_EQ(lowestNextNumber("FA", 1).lowest, 56);
    EXPECT_EQ(lowestNextNumber("fa", 1).lowest, 56);
    EXPECT_EQ(lowestNextNumber("FA", 2).lowest, 81);
    EXPECT_EQ(lowestNextNumber("FB", 1, "fa").lowest, 71);
}

TEST_F(DocumentNumbers, AChangedTypeCodeCountsTheDocumentsItCarriesAlong)
{
    header("BV", 1, 300);
    header("BV", 2, 700);
    header("XB", 1, 12);
    // "BV" becomes "XB": the "BV" headers of series 1 will be "XB" series 1.
    EXPECT_EQ(lowestNextNumber("XB", 1, "BV").lowest, 301);
    EXPECT_EQ(lowestNextNumber("XB", 1).lowest, 13);
    EXPECT_EQ(lowestNextNumber("XB", 1, "XB ").lowest, 13); // unchanged code
}

} // namespace
} // namespace vlm::test
