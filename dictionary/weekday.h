#pragma once

#include "dictionary/fixed_string.h"
#include "dictionary/std_date.h"

#include <cstdint>

namespace vlm {

// The weekday of a date: 0 Sunday, 1 Monday ... 6 Saturday (day 0 of the standard date is a Sunday).
std::int32_t DIASEMANA(StdDate date);

// The week of the month of a date, 1 to 6. Weeks run Sunday to Saturday; the first week of a month
// is made of the days from the 1st up to the first Saturday, so a month starting on a Saturday has a
// first week of one day and its 30th and 31st fall in week 6.
std::int32_t SEMANAMES(StdDate date);

// The weekday's name in capitals without accents: "DOMINGO" ... "SABADO".
String<10> NOMBREDIA(StdDate date);

} // namespace vlm
