#pragma once

#include "dictionary/fixed_string.h"
#include "dictionary/records/tipovtas.h"
#include "dictionary/std_date.h"

#include <optional>
#include <string>

namespace vlm::sales {

// A month's name as the stationery spells it ("MARZO"); blank outside 1 to 12.
std::string monthName(unsigned month);

// The date parts a sales document's paper shows: the day, its month's name and the year.
struct PrintedDate {
    Long day = 0;
    std::string month;
    Long year = 0;
};
PrintedDate printedDate(StdDate date);

// The day a printed document falls due under its condition; 0 (printed blank) without one.
StdDate printedDueDate(const std::optional<TipoVtas>& condition, StdDate documentDate);

// The amount in words as the factura's line holds it: the first 100 characters.
String<100> amountLine(double total);

} // namespace vlm::sales
