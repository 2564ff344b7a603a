#pragma once

#include "dictionary/amount_in_words.h"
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

// The amount in words as the documents print it: whole, cents and currency included.
std::string amountLine(double total);

// The amount in words on the two lines of a form whose box holds `perLine` characters a line: the first
// ends at the last blank that keeps it within them, the second holds the rest (blank when all fits).
struct AmountLines {
    std::string first;
    std::string second;
};
AmountLines amountLines(double total, std::size_t perLine);
// The picture of the amount in words on paper: as wide as the longest words of an amount.
inline constexpr const char* AmountWordsPicture = "@s141";
static_assert(NumaletLongest == 141);
// The characters the debit note's box for the amount in words holds a line, in the form's 6 points.
inline constexpr std::size_t DebitNoteWordsPerLine = 100;

// The lines of a note's text its paper has room for: the first `count`, without the line ends the text
// carries (a line typed as "\r\n" ends as one typed as "\n"), clipped of trailing blanks.
inline constexpr int NoteTextLines = 8;
std::string firstLines(std::string_view text, int count = NoteTextLines);

} // namespace vlm::sales
