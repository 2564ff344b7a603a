/*
 * Reads the system clock once per call, converts it to local time and turns that into a day count,
 * a count of hundredths or text.
 */
#include "dictionary/std_date.h"

#include <ctime>

namespace vlm {

namespace {

std::tm localNow(long* hundredths)
{
    timespec ts {};
    clock_gettime(CLOCK_REALTIME, &ts);
    std::tm tm {};
    localtime_r(&ts.tv_sec, &tm);
    // Cut down, not rounded: 999,999,999 nanoseconds give 99, so the hundredths never reach 100.
    if (hundredths)
        *hundredths = ts.tv_nsec / 10'000'000;
    return tm;
}

} // namespace

StdDate today()
{
    const std::tm tm = localNow(nullptr);
    return toStdDate(tm.tm_year + 1900, static_cast<unsigned>(tm.tm_mon + 1), static_cast<unsigned>(tm.tm_mday));
}

StdTime clockNow()
{
    long hundredths = 0;
    const std::tm tm = localNow(&hundredths);
    return toStdTime(tm.tm_hour, tm.tm_min, tm.tm_sec, static_cast<int>(hundredths));
}

std::string momentNow()
{
    const std::tm tm = localNow(nullptr);
    char text[20];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &tm);
    return text;
}

} // namespace vlm
