/*
 * Derives a date's weekday, week of the month and weekday name, the latter two resting on
 * DIASEMANA's result.
 */
#include "dictionary/weekday.h"

#include <array>
#include <string_view>

namespace vlm {

std::int32_t DIASEMANA(StdDate date)
{
    const std::int32_t remainder = date % 7;
    // The remainder takes the date's sign: -1 gives -1, moved to 6.
    return remainder < 0 ? remainder + 7 : remainder;
}

std::int32_t SEMANAMES(StdDate date)
{
    const std::chrono::year_month_day ymd = fromStdDate(date);
    const auto day = static_cast<std::int32_t>(static_cast<unsigned>(ymd.day()));
    const StdDate firstOfMonth = date - (day - 1);
    const std::int32_t firstWeekDays = 7 - DIASEMANA(firstOfMonth);
    if (day <= firstWeekDays)
        return 1;
    // With 4 days in the first week, the 5th gives 2 and the 12th gives 3.
    return 2 + (day - firstWeekDays - 1) / 7;
}

String<10> NOMBREDIA(StdDate date)
{
    static constexpr std::array<std::string_view, 7> names
        = { "DOMINGO", "LUNES", "MARTES", "MIERCOLES", "JUEVES", "VIERNES", "SABADO" };
    return String<10>(names[static_cast<std::size_t>(DIASEMANA(date))]);
}

} // namespace vlm
