/*
 * Checks that nextMovementNumber answers one more than the highest NROMOV across two files, and 1
 * when both are empty. The fixture holds both files open for the whole test, and each case empties
 * them, fills them and asks for the number.
 */
#include "dictionary/file_names.h"
#include "dictionary/movement_number.h"
#include "engine_fixture.h"

#include <vector>

namespace vlm::test {
namespace {

class MovementNumbering : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        nameSharedFiles();
        ASSERT_TRUE(cab.open());
        ASSERT_TRUE(ccc.open());
    }
    void TearDown() override
    {
        cab.close();
        ccc.close();
        EngineTest::TearDown();
    }
    File<CabMov> cab;
    File<CCtaCte> ccc;
};

// Movements and accounts share one number space: an account typed by hand takes a number no movement has.
TEST_F(MovementNumbering, OneMoreThanTheHighestMovementOrAccount)
{
    struct Case {
        const char* name;
        std::vector<Long> movements, accounts;
        Long next;
    };
    const Case cases[] = {
        { "an empty store", {}, {}, 1 },
        { "accounts made from movements", { 3, 1, 5 }, { 1, 3 }, 6 },
        { "an account typed by hand above every movement", { 3, 5 }, { 9, 3 }, 10 },
        { "accounts only", {}, { 4 }, 5 },
        { "a movement numbered out of order", { 12, 2 }, { 7 }, 13 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one store, so earlier records must go first: account 9 of the third
        // case, left behind, would make the fourth answer 10 instead of 5.
        cab.set();
        while (cab.next())
            ASSERT_TRUE(cab.remove());
        ccc.set();
        while (ccc.next())
            ASSERT_TRUE(ccc.remove());
        // Added in the order listed, so the last is not always the highest: 12 then 2 must still
        // give 13.
        for (Long n : c.movements) {
            cab.clear();
            cab.rec.NROMOV = n;
            ASSERT_TRUE(cab.add());
        }
        for (Long n : c.accounts) {
            ccc.clear();
            ccc.rec.NROMOV = n;
            ASSERT_TRUE(ccc.add());
        }
        const MovementNumber next = nextMovementNumber(cab, ccc);
        // A failed status ends the test here, before its number is compared.
        ASSERT_TRUE(next.status) << next.status.message;
        EXPECT_EQ(next.number, c.next);
    }
}

} // namespace
} // namespace vlm::test
