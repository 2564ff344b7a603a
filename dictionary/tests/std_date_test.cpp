/*
 * Pins the day and time numbers to worked values, converting dates both ways; the clock checks
 * only set lower bounds, since their results change from run to run.
 */
#include "dictionary/std_date.h"

#include <gtest/gtest.h>

namespace {

using namespace std::chrono;

TEST(StdDate, DayCountsFromTheEndOf1800)
{
    struct Case {
        int y;
        unsigned m, d;
        vlm::StdDate n;
    };
    const Case cases[] = {
        { 1800, 12, 28, 0 },
        { 1801, 1, 1, 4 },
        { 1900, 3, 1, 36222 }, // 1900 is not a leap year
        { 2000, 2, 29, 72746 }, // 2000 is
        { 2026, 12, 14, 82531 },
    };
    for (const auto& c : cases) {
        EXPECT_EQ(vlm::toStdDate(c.y, c.m, c.d), c.n) << c.y << "-" << c.m << "-" << c.d;
        EXPECT_EQ(vlm::fromStdDate(c.n), year { c.y } / month { c.m } / day { c.d });
    }
}

TEST(StdDate, TimeIsHundredthsSinceMidnightPlusOne)
{
    EXPECT_EQ(vlm::toStdTime(0, 0, 0), 1);
    // 86,399 whole seconds make 8,639,900 hundredths; 99 more and the added one give 8,640,000.
    EXPECT_EQ(vlm::toStdTime(23, 59, 59, 99), 8'640'000);
    EXPECT_GT(vlm::clockNow(), 0);
    EXPECT_GT(vlm::today(), vlm::toStdDate(2020, 1, 1));
}

} // namespace
