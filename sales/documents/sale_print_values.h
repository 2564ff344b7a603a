#pragma once

#include "dictionary/fixed_string.h"
#include "dictionary/records/tipovtas.h"
#include "dictionary/std_date.h"

#include <optional>
#include <string>
#include <string_view>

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

// The lines of a note's text its paper has room for: the first `count`, without the line ends the text
// carries (a line typed as "\r\n" ends as one typed as "\n"), clipped of trailing blanks.
inline constexpr int NoteTextLines = 8;
std::string firstLines(std::string_view text, int count = NoteTextLines);

} // namespace vlm::sales
