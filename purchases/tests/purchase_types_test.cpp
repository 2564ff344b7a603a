/*
 * Checks two rules of a purchase condition: SI in CTACTE generates a payable while NO and empty do
 * not, and negative credit days count as none.
 */
#include "purchases/purchase_types.h"

#include <gtest/gtest.h>

namespace vlm::test {

TEST(PurchaseTypes, aNewTypeGeneratesNoPayableAndOnlySiDoes)
{
    TipoComp type;
    // Starts at SI, so the NO found after priming must have been written by it.
    type.CTACTE = "SI";
    EXPECT_TRUE(purchases::generatesPayable(type));
    purchases::primeNewPurchaseType(type);
    EXPECT_EQ(type.CTACTE.str(), "NO");
    EXPECT_FALSE(purchases::generatesPayable(type));
    type.CTACTE = "";
    EXPECT_FALSE(purchases::generatesPayable(type));
}

TEST(PurchaseTypes, thePurchaseFallsDueItsDaysOfCreditAfterItsDateNeverBefore)
{
    struct Case {
        Long days;
        StdDate due;
    } const cases[] = { { 0, 80000 }, { 45, 80045 }, { -1, 80000 } };
    for (const Case& c : cases) {
        TipoComp type;
        type.MAXDIA = c.days;
        EXPECT_EQ(purchases::purchaseDueDate(type, 80000), c.due) << c.days;
    }
}

} // namespace vlm::test
