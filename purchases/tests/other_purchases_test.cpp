#include "purchases/other_purchases.h"

#include <gtest/gtest.h>

namespace vlm::test {
namespace {

// The totals are what the supplier's paper says: the bases added as typed and the typed IGV, whatever
// the IGV percent would give, and never rounded (a sum of typed cents keeps its binary residue, as the
// figures typed do).
TEST(OtherPurchases, totalsAreTheTypedAmountsAddedUnrounded)
{
    struct Case {
        double biog, bioe, igv, pigv;
    };
    for (const Case c : { Case { 100, 20, 19, 18 }, Case { 0.1, 0.2, 0.07, 18 }, Case { 1000.005, 0, 180.001, 18 },
             Case { -50, 0, -9, 18 } }) {
        CabMov h;
        h.BIOG = c.biog;
        h.BIOE = c.bioe;
        h.IGV = c.igv;
        h.PIGV = c.pigv;
        h.BI = h.SUBTOT = h.TOTAL = 999;
        purchases::sumOtherPurchase(h);
        EXPECT_EQ(h.BI, c.biog + c.bioe);
        EXPECT_EQ(h.SUBTOT, c.biog + c.bioe);
        EXPECT_EQ(h.TOTAL, (c.biog + c.bioe) + c.igv);
        EXPECT_EQ(h.IGV, c.igv);
        EXPECT_EQ(h.DESCUENTO, 0.0);
    }
}

} // namespace
} // namespace vlm::test
