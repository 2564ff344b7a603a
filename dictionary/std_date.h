#pragma once

#include <chrono>
#include <cstdint>
#include <string>

namespace vlm {

// Dates are kept as a day count in which 28 December 1800 is day 0 (so 1 January 1801 is day 4);
// 0 means "no date". Times are hundredths of a second since midnight plus one; 0 means "no time".
using StdDate = std::int32_t;
using StdTime = std::int32_t;

inline constexpr std::chrono::sys_days StdDateEpoch
    = std::chrono::sys_days { std::chrono::year { 1800 } / std::chrono::December / 28 };

constexpr StdDate toStdDate(std::chrono::year_month_day ymd)
{
    return static_cast<StdDate>((std::chrono::sys_days { ymd } - StdDateEpoch).count());
}

constexpr StdDate toStdDate(int year, unsigned month, unsigned day)
{
    return toStdDate(std::chrono::year { year } / std::chrono::month { month } / std::chrono::day { day });
}

constexpr std::chrono::year_month_day fromStdDate(StdDate date)
{
    return std::chrono::year_month_day { StdDateEpoch + std::chrono::days { date } };
}

constexpr StdTime toStdTime(int hours, int minutes, int seconds, int hundredths = 0)
{
    return ((hours * 60 + minutes) * 60 + seconds) * 100 + hundredths + 1;
}

// Today's date and the time now, on the local clock of the station.
StdDate today();
StdTime clockNow();
// The moment now on the same clock, as a record keeps when something began: "2026-12-16 09:05:00".
std::string momentNow();

} // namespace vlm
