/*
 * Pins the decimal rounding functions to worked figures, comparing doubles exactly rather than
 * within a tolerance. The first tests fix the rounding rule itself, then check that the step and
 * shorthand forms land on the same doubles. Later ones carry the rule into text, into integer
 * counts of the last decimal place and into comparisons of amounts and quantities. Division is
 * checked apart, for the inputs whose quotient would not be finite. The tests share only two
 * constants and no state, so they can run in any order.
 */
#include "dictionary/rounding.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace {

// Serves only as an input: NaN is unequal even to itself, so an expected NaN would fail EXPECT_EQ
// whatever the function returned.
constexpr double nan = std::numeric_limits<double>::quiet_NaN();
constexpr double infinity = std::numeric_limits<double>::infinity();

TEST(Rounding, RoundsTheDecimalValueHalfAwayFromZero)
{
    struct Case {
        double value;
        int places;
        double rounded;
    };
    const Case cases[] = {
        { 2.675, 2, 2.68 }, // the double is 2.67499999...
        { -2.675, 2, -2.68 },
        { 30.75 * 3.333, 2, 102.49 }, // 102.48975
        { 1.005, 2, 1.01 },
        { -1.005, 2, -1.01 },
        { 0.125, 2, 0.13 }, // an exact binary half goes away from zero, not to even
        { 0.115, 2, 0.12 },
        { 2.5, 0, 3 },
        { -0.5, 0, -1 },
        { 1.15 * 3, 1, 3.5 }, // 3.4499999999999997 is the arithmetic's 3.45
        { 1.0005, 3, 1.001 },
        { -1.0005, 3, -1.001 },
        { 2.0004999, 3, 2.0 },
        { 0.1 + 0.2, 2, 0.3 },
        { 999999999.995, 2, 1000000000.0 },
        { 123456789.125, 2, 123456789.13 },
        { 0.004, 2, 0.0 },
        { 1e-20, 2, 0.0 },
        { nan, 2, 0.0 },
        { infinity, 3, 0.0 },
        { -infinity, 2, 0.0 },
    };
    // Exact equality demands the very double that the decimal literal denotes. It cannot tell -0.0
    // from 0.0, so the sign of a zero needs its own test.
    for (const auto& c : cases)
        EXPECT_EQ(vlm::roundDecimal(c.value, c.places), c.rounded) << c.value << " to " << c.places;
}

TEST(Rounding, StepsAndShortHandsAgree)
{
    for (const double value : { 2.675, -2.675, 102.48975, 1.0005, -1.0005, 7.0 }) {
        EXPECT_EQ(vlm::roundTo(value, 0.01), vlm::roundCents(value)) << value;
        EXPECT_EQ(vlm::roundTo(value, 0.001), vlm::roundThousandths(value)) << value;
        EXPECT_EQ(vlm::roundTo(value, 1), vlm::roundDecimal(value, 0)) << value;
    }
    // Agreement alone would also hold if both forms were wrong in the same way, so literal results
    // anchor them.
    EXPECT_EQ(vlm::roundTo(2.675, 0.01), 2.68);
    EXPECT_EQ(vlm::roundTo(1.0005, 0.001), 1.001);
    EXPECT_EQ(vlm::roundTo(1.23, 0.05), 1.25);
    // Steps that are not powers of ten give the decimal figure itself, without the binary noise of
    // counting steps (14 x 0.05 is 0.7000000000000001).
    struct Case {
        // A tie is judged in steps: 0.29 is 1.45 steps of 0.2 and falls to one step, 0.2, while
        // 0.3 is 1.5 steps and rises to two, 0.4.
        double value, step, rounded;
    } const steps[] = {
        { 0.68, 0.05, 0.70 },
        { 0.7, 0.05, 0.70 },
        { -0.68, 0.05, -0.70 },
        { 1.075, 0.05, 1.10 },
        { 1.074, 0.05, 1.05 },
        { 2.675, 0.25, 2.75 },
        { 7.25, 0.5, 7.5 },
        { 12.5, 5, 15 },
        { 0.29, 0.2, 0.2 },
        { 0.3, 0.2, 0.4 },
        { 0.33, 0.03, 0.33 },
    };
    for (const Case& c : steps)
        EXPECT_EQ(vlm::roundTo(c.value, c.step), c.rounded) << c.value << " by " << c.step;
}

TEST(Rounding, AValueThatRoundsToZeroHasNoSign)
{
    // signbit is needed because -0.0 == 0.0 would let an equality check pass; in text the sign
    // would show as "-0.00".
    EXPECT_FALSE(std::signbit(vlm::roundCents(-0.004)));
    EXPECT_FALSE(std::signbit(vlm::roundThousandths(-0.0)));
    EXPECT_EQ(vlm::decimalText(-0.004, 2), "0.00");
}

TEST(Rounding, WritesAndCountsTheRoundedDecimal)
{
    EXPECT_EQ(vlm::decimalText(-1234.5, 2), "-1234.50");
    EXPECT_EQ(vlm::decimalText(2.675, 2), "2.68");
    EXPECT_EQ(vlm::decimalText(0.05, 1), "0.1");
    EXPECT_EQ(vlm::decimalText(0.007, 2), "0.01");
    EXPECT_EQ(vlm::decimalText(41.5, 0), "42");
    EXPECT_EQ(vlm::decimalText(3.25, 7), "3.2500000");
    EXPECT_EQ(vlm::decimalText(nan, 2), "0.00");

    // The result counts units of the last place kept: 2.675 becomes 2.68, which is 268 hundredths.
    EXPECT_EQ(vlm::roundedUnits(2.675, 2), 268);
    EXPECT_EQ(vlm::roundedUnits(-2.675, 2), -268);
    EXPECT_EQ(vlm::roundedUnits(999999999.99, 2), 99999999999);
    // A count too large for 64 bits stops at the maximum; converting such a double directly would
    // be undefined behaviour.
    EXPECT_EQ(vlm::roundedUnits(1e300, 2), std::numeric_limits<std::int64_t>::max());
}

// Whole numbers take a shorter way than fractions: up to where a count of 15 digits ends, and past
// where the count no longer fits, they must give what the decimal figure gives.
TEST(Rounding, WholeNumbersCountTheSameUpToAndPastTheirLimits)
{
    // With 4 places, 999999999999999 would need about 9.99e18 units, above this limit of about
    // 9.22e18, so the limit itself is expected.
    constexpr auto most = std::numeric_limits<std::int64_t>::max();
    struct Case {
        double value;
        int places;
        std::int64_t units;
    };
    const Case cases[] = {
        { 7, 0, 7 }, { -7, 2, -700 }, { -0.0, 2, 0 }, { 999999999999999, 0, 999999999999999 },
        { -123456789012345, 3, -123456789012345000 }, { 999999999999999, 4, most }, // the count does not fit
        { 1234567890123456, 0, 1234567890123460 }, // 16 digits: read to 15, as any other value
        { 5, 20, 5000000000000000 }, // places past 15 count as 15
    };
    for (const Case& c : cases)
        EXPECT_EQ(vlm::roundedUnits(c.value, c.places), c.units) << c.value << " to " << c.places;
    EXPECT_EQ(vlm::decimalText(-0.0, 2), "0.00");
    EXPECT_EQ(vlm::decimalText(-42, 1), "-42.0");
}

TEST(Rounding, AmountsCompareToTheCentAndQuantitiesToTheThousandth)
{
    const double paid = 0.10 + 0.20;
    // Guards the premise: were the two doubles equal, the comparisons below would pass without any
    // rounding.
    ASSERT_NE(paid, 0.30); // the binary sum is 0.30000000000000004
    EXPECT_TRUE(vlm::sameAmount(paid, 0.30));
    EXPECT_TRUE(vlm::compareAmounts(paid, 0.30) >= 0);
    EXPECT_TRUE(vlm::sameAmount(0.30 - paid, 0.0));
    EXPECT_TRUE(vlm::compareAmounts(0.30, 0.31) < 0);
    // Both sides are compared as cents: -2.675 rounds away from zero to -2.68, so the two are
    // equal.
    EXPECT_TRUE(vlm::compareAmounts(-2.675, -2.68) == 0);
    EXPECT_TRUE(vlm::compareAmounts(1.004, 1.0) == 0);
    EXPECT_TRUE(vlm::compareAmounts(1.005, 1.0) > 0);

    EXPECT_TRUE(vlm::sameQuantity(0.1 + 0.2, 0.3));
    EXPECT_TRUE(vlm::compareQuantities(1.0004, 1.0) == 0);
    EXPECT_TRUE(vlm::compareQuantities(1.0005, 1.0) > 0);
    EXPECT_TRUE(vlm::compareQuantities(-1.0005, -1.0) < 0);
}

TEST(Rounding, DivisionNeverGivesInfinityOrNaN)
{
    EXPECT_EQ(vlm::safeDivide(10, 4), 2.5);
    EXPECT_EQ(vlm::safeDivide(10, 0), 0.0);
    EXPECT_EQ(vlm::safeDivide(0, 0), 0.0);
    // Negative zero equals zero, so it must count as a zero divisor too.
    EXPECT_EQ(vlm::safeDivide(-5, -0.0), 0.0);
    // Neither operand is zero or infinite, yet the quotient overflows, so testing the divisor
    // alone would not be enough.
    EXPECT_EQ(vlm::safeDivide(1e308, 1e-308), 0.0);
    EXPECT_EQ(vlm::safeDivide(nan, 2), 0.0);
    EXPECT_EQ(vlm::safeDivide(120, 0, 7.5), 7.5); // an average cost keeps its previous value
}

} // namespace
