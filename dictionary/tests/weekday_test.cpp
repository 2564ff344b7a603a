/*
 * Checks weekday numbers, Spanish day names and week-of-month numbers against tables of known
 * dates. The weekday cases mix raw day counts, some before day zero, with calendar dates; the week
 * cases go through toStdDate, so a wrong conversion there would fail here too.
 */
#include "dictionary/weekday.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

TEST(Weekday, CountsFromTheSundayOfDayZero)
{
    struct Case {
        vlm::StdDate date;
        int weekday;
        const char* name;
    };
    // For -10 the remainder by 7 is -3, raised to 4, JUEVES; for -7 it is 0 and must stay 0, not
    // become 7.
    const Case cases[] = {
        { 0, 0, "DOMINGO" },
        { 4, 4, "JUEVES" }, // 1 January 1801
        { 6, 6, "SABADO" },
        { 7, 0, "DOMINGO" },
        { -1, 6, "SABADO" }, // a negative remainder is raised by 7
        { -7, 0, "DOMINGO" },
        { -10, 4, "JUEVES" },
        { vlm::toStdDate(2026, 12, 14), 1, "LUNES" },
        { vlm::toStdDate(2026, 12, 15), 2, "MARTES" },
        { vlm::toStdDate(2026, 12, 16), 3, "MIERCOLES" },
        { vlm::toStdDate(2026, 12, 18), 5, "VIERNES" },
    };
    for (const auto& c : cases) {
        EXPECT_EQ(vlm::DIASEMANA(c.date), c.weekday) << c.date;
        EXPECT_EQ(vlm::NOMBREDIA(c.date), c.name) << c.date;
    }
}

struct MonthCase {
    const char* month;
    int year;
    unsigned monthNumber;
    struct Day {
        unsigned day;
        int week;
    };
    // Mostly days on either side of a Saturday-to-Sunday break, where the week number changes.
    // When the 1st is a Saturday, week 1 is that single day, and a month of 31 days reaches week 6
    // on the 30th.
    std::vector<Day> days;
};

TEST(Weekday, WeekOfTheMonthStartsAtTheFirstAndBreaksAfterSaturday)
{
    const MonthCase months[] = {
        { "August 2026 starts on a Saturday", 2026, 8,
            { { 1, 1 }, { 2, 2 }, { 8, 2 }, { 9, 3 }, { 15, 3 }, { 16, 4 }, { 22, 4 }, { 23, 5 }, { 29, 5 }, { 30, 6 },
                { 31, 6 } } },
        { "March 2025 starts on a Saturday", 2025, 3,
            { { 1, 1 }, { 2, 2 }, { 8, 2 }, { 29, 5 }, { 30, 6 }, { 31, 6 } } },
        { "March 2026 starts on a Sunday", 2026, 3,
            { { 1, 1 }, { 7, 1 }, { 8, 2 }, { 14, 2 }, { 28, 4 }, { 29, 5 }, { 31, 5 } } },
        { "February 2026 starts on a Sunday and has four whole weeks", 2026, 2,
            { { 1, 1 }, { 7, 1 }, { 22, 4 }, { 28, 4 } } },
        { "December 2026 starts on a Tuesday", 2026, 12, { { 1, 1 }, { 5, 1 }, { 6, 2 }, { 27, 5 }, { 31, 5 } } },
    };
    for (const auto& m : months)
        for (const auto& d : m.days)
            EXPECT_EQ(vlm::SEMANAMES(vlm::toStdDate(m.year, m.monthNumber, d.day)), d.week) << m.month << ", " << d.day;
}

} // namespace
