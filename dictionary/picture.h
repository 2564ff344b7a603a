#pragma once

#include "dictionary/parse_result.h"
#include "dictionary/std_date.h"

#include <string>
#include <string_view>

namespace vlm {

// A display picture: how a value is written on a screen, a report or an export file, and how a
// typed text is read back. Pictures are written as in the layouts ("@n-12.3b", "@d06b", "@p##-###p");
// the '@' may be left out and letters may be either case. Results are UTF-8 text.
//
// Numbers  @n[-|(][0|_]size[.places][-|)][b]
//          size is the whole width, signs, commas and the decimal point included. Digits are
//          grouped by commas unless a fill is given. '-' before the size shows negative values with
//          a leading minus, '-' after it with a trailing one, "(...)" in parentheses; a zero fill
//          ('0') writes leading zeros, '_' leading blanks without grouping.
//          @n10.2 1234.5 -> "  1,234.50"   @n-12.3 -1234.5 -> "  -1,234.500"
//          @N012.2 1234.5 -> "000001234.50" @N07 345 -> "0000345"   @n4 2024 -> "2024"
//          The rounding is half away from zero on the decimal value (2.675 -> 2.68). When the
//          grouped figure does not fit but the plain one does, the plain one is written; a value
//          that does not fit at all shows the width in '#'. A picture without a sign still shows a
//          negative value with a leading minus: a value never silently loses its sign.
// Dates    @d[0]form[b] of a standard date; the leading 0 writes day and month in two digits.
//          1 mm/dd/yy     5 dd/mm/yy     9 yy/mm/dd     13 mm/yy
//          2 mm/dd/yyyy   6 dd/mm/yyyy  10 yyyy/mm/dd   14 mm/yyyy
//          3 MMM dd,yyyy  7 dd MMM yy   11 yymmdd       15 yy/mm
//          4 Month dd, yyyy  8 dd MMM yyyy  12 yyyymmdd  16 yyyy/mm
//          Month names are the runtime's English ones ("December 14, 2026", "DEC"). Without the
//          leading 0 the first number of a date with separators has no leading zero ("5/03/2024").
//          Date 0 means "no date" and is always written blank.
// Times    @t[0]form[b] of a standard time: 1 hh:mm, 2 hhmm, 3 hh:mmAM, 4 hh:mm:ss, 5 hhmmss,
//          6 hh:mm:ssPM. The leading 0 writes the hour in two digits. Time 0 ("no time") is blank.
// Text     @s<n>: the text cut to n characters (not bytes) and padded with blanks to n.
// Pattern  @p...p[b]: '#' is a digit, '<' a digit shown blank while it is a leading zero, any
//          other character is written as it stands: @p##-###p 12345 -> "12-345",
//          @pPágina <<<#p 7 -> "Página    7". A whole number with more digits than the pattern, or
//          a negative one, shows the pattern's width in '#'.
// 'b' writes a zero value as "" (callers of fixed-width files pad their columns).
class Picture {
public:
    enum class Kind { Number, Date, Time, Text, Pattern };

    static ParseResult<Picture> parse(std::string_view picture);

    Kind kind() const { return kind_; }
    // Characters of the widest value the picture writes.
    int width() const;
    bool blankWhenZero() const { return blankWhenZero_; }

    // A number, standard date, standard time or whole number, as the picture's kind says; a text
    // picture writes the number's shortest decimal figure. Infinite or NaN values are written as 0.
    std::string format(double value) const;
    // A text for a text picture; any other picture reads the text as typed and writes its value,
    // and leaves a text it cannot read as it stands. A blank text is written blank.
    std::string format(std::string_view text) const;
    // A value as a window shows it. A window has no fixed columns, so a number the picture holds is
    // written with its thousands separators (and without the picture's padding) even where they make
    // it wider than the picture; any other value as format() writes it.
    std::string formatOnScreen(double value) const;
    // Characters of the widest value formatOnScreen writes.
    int screenWidth() const;

    // The value a person typed in this picture (blank gives 0). Dates are typed day first for the
    // day-first forms (31/12/2024, 31/12/24, 31-12-2024, 31122024); a two-digit year is the one
    // within 79 years before and 20 years after the current year. Numbers may be typed with or
    // without comma grouping; more decimals than the picture holds are rounded away.
    ParseResult<double> readValue(std::string_view typed) const;
    // The same, with two-digit years placed around the year of `today`.
    ParseResult<double> readValue(std::string_view typed, StdDate today) const;

private:
    enum class Sign { None, Leading, Trailing, Parentheses };

    Picture() = default;

    static ParseResult<Picture> parseNumber(std::string_view rest);
    static ParseResult<Picture> parseDateOrTime(Kind kind, std::string_view rest);
    static ParseResult<Picture> parseText(std::string_view rest);
    static ParseResult<Picture> parsePattern(std::string_view rest);

    bool groupsOnScreen() const;
    std::string formatNumber(double value) const;
    std::string fitNumber(double value) const;
    std::string numberBody(double magnitude, bool grouped) const;
    std::string withSign(std::string body, bool negative) const;
    std::string formatDate(double value) const;
    std::string formatTime(double value) const;
    std::string formatText(std::string_view text) const;
    std::string formatPattern(double value) const;

    ParseResult<double> readNumber(std::string_view typed) const;
    std::string numberRefusal(std::string_view typed) const;
    std::string numberRange() const;
    std::string patternRefusal(std::string_view typed) const;
    ParseResult<double> readDate(std::string_view typed, StdDate today) const;
    ParseResult<double> readTime(std::string_view typed) const;
    ParseResult<double> readPattern(std::string_view typed) const;

    std::string picture_; // as written, for messages
    Kind kind_ = Kind::Number;
    int size_ = 0; // numbers: whole width; texts: characters
    int places_ = 0;
    Sign sign_ = Sign::None;
    char fill_ = ' '; // ' ' none, '0' zeros, '_' blanks without grouping
    int form_ = 0; // date and time forms
    bool leadingZero_ = false;
    bool blankWhenZero_ = false;
    std::string pattern_;
};

} // namespace vlm
