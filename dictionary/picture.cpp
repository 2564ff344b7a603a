/*
 * Turns a picture such as "@n10.2" or "@d6" into a Picture object, writes numbers, dates, times
 * and texts by it, and reads typed text back into a value. parse picks a reader by the picture's
 * letter and is where widths and form numbers are checked; format and readValue then branch on the
 * kind stored there. Reading a number ends by trying to write it, so that what is accepted can
 * also be shown. Zero stands for an empty date or time in both directions, and a failure carries a
 * Spanish message for the person typing.
 */
#include "dictionary/picture.h"

#include "dictionary/fixed_string.h"
#include "dictionary/rounding.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <optional>
#include <vector>

namespace vlm {

namespace {

using Result = ParseResult<Picture>;
using Value = ParseResult<double>;

constexpr int maxNumberWidth = 40;
constexpr int maxTextWidth = 65535;
// The length of a day in hundredths of a second, 8,640,000, the unit times are counted in.
constexpr int hundredthsPerDay = 24 * 60 * 60 * 100;

char lower(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

std::string_view trimmed(std::string_view text)
{
    // The result is a view into the caller's text, so it must not outlive that text.
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return {};
    const auto last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

// Reads the digits at the front of `text` as a count, advancing past them; nullopt when there are
// none or too many.
std::optional<int> takeCount(std::string_view& text)
{
    std::size_t length = 0;
    while (length < text.size() && isDigit(text[length]))
        ++length;
    int count = 0;
    // Six digits at most keep the count far inside an int. On a refusal nothing is taken off the
    // text, so the caller still sees it as it was.
    if (length == 0 || length > 6 || std::from_chars(text.data(), text.data() + length, count).ec != std::errc {})
        return std::nullopt;
    text.remove_prefix(length);
    return count;
}

// The text's letter is lowered but `wanted` is not, so pass a lower-case letter: 'b' takes both
// "b" and "B".
bool takeChar(std::string_view& text, char wanted)
{
    if (text.empty() || lower(text.front()) != wanted)
        return false;
    text.remove_prefix(1);
    return true;
}

// True for an empty text, so callers that need at least one digit test for that themselves.
bool allDigits(std::string_view text)
{
    return std::all_of(text.begin(), text.end(), isDigit);
}

std::string inGuillemets(std::string_view text)
{
    return "«" + std::string(text) + "»";
}

std::string padLeft(std::string text, int width, char fill = ' ')
{
    // Width is what characterCount counts, not the byte length. A text already that wide or wider
    // comes back as it is, never cut.
    const auto count = static_cast<int>(characterCount(text));
    if (count < width)
        text.insert(0, static_cast<std::size_t>(width - count), fill);
    return text;
}

std::string twoDigits(int value)
{
    return padLeft(std::to_string(value), 2, '0');
}

std::string overflow(int width)
{
    return std::string(static_cast<std::size_t>(std::max(width, 1)), '#');
}

std::size_t digitPositions(std::string_view pattern)
{
    return static_cast<std::size_t>(
        std::count_if(pattern.begin(), pattern.end(), [](char c) { return c == '#' || c == '<'; }));
}

std::string groupThousands(std::string digits)
{
    // The index is signed because a text under three digits starts it below zero, and the loop
    // must then not run. Stopping at 0 avoids a leading comma: "1234567" gets commas at 4 and then
    // at 1, giving "1,234,567".
    for (auto at = static_cast<std::ptrdiff_t>(digits.size()) - 3; at > 0; at -= 3)
        digits.insert(static_cast<std::size_t>(at), 1, ',');
    return digits;
}

// ---- Date and time forms --------------------------------------------------------------------------

// Each form as a template: d day, m month number, y two-digit year, Y four-digit year, M month
// abbreviation, N month name; anything else is written as it stands.
constexpr std::array<std::string_view, 17> dateForms = { "", "m/d/y", "m/d/Y", "M d,Y", "N d, Y", "d/m/y", "d/m/Y",
    "d M y", "d M Y", "y/m/d", "Y/m/d", "ymd", "Ymd", "m/y", "m/Y", "y/m", "Y/m" };
constexpr std::array<std::string_view, 12> monthNames = { "January", "February", "March", "April", "May", "June",
    "July", "August", "September", "October", "November", "December" };
constexpr std::array<std::string_view, 12> monthAbbreviations
    = { "JAN", "FEB", "MAR", "APR", "MAY", "JUN", "JUL", "AUG", "SEP", "OCT", "NOV", "DEC" };

// h hour, m minutes, s seconds, X AM or PM (and a 12-hour clock).
constexpr std::array<std::string_view, 7> timeForms = { "", "h:m", "hm", "h:mX", "h:m:s", "hms", "h:m:sX" };

bool hasSeparators(std::string_view form)
{
    return form.find_first_of("/:, ") != std::string_view::npos;
}

bool isNumberField(char field)
{
    return field == 'd' || field == 'm' || field == 'y' || field == 'Y' || field == 'h';
}

// Day, month and hour have no leading zero when they are the first number of a form with
// separators and the picture has no leading 0.
bool padField(std::string_view form, std::size_t at, bool leadingZero)
{
    if (leadingZero || !hasSeparators(form))
        return true;
    // "m/d/y" writes 4 July 2000 as "7/04/00": no number comes before the month, so it stays bare,
    // while the day follows one. In "N d, Y" the month is a word, so the day is the first number.
    return std::any_of(form.begin(), form.begin() + static_cast<std::ptrdiff_t>(at), isNumberField);
}

std::string fieldNumber(int value, std::string_view form, std::size_t at, bool leadingZero)
{
    return padField(form, at, leadingZero) ? twoDigits(value) : std::to_string(value);
}

// Dates a picture can write: years 1 to 9999.
constexpr StdDate firstWritableDate = toStdDate(1, 1, 1);
constexpr StdDate lastWritableDate = toStdDate(9999, 12, 31);

int currentYearOf(StdDate today)
{
    return static_cast<int>(fromStdDate(today).year());
}

// A two-digit year is the one within 79 years before and 20 after the reference year.
int fullYear(int twoDigitYear, int referenceYear)
{
    const int lowest = referenceYear - 79;
    // Puts the two digits in the century of the lowest year, then moves one century up when that
    // falls short. For 2024 the lowest is 1945: 45 gives 1945, while 44 gives 1944, which is too
    // early, and becomes 2044.
    int year = lowest - lowest % 100 + twoDigitYear;
    if (year < lowest)
        year += 100;
    return year;
}

// Gives at least one part and keeps the empty ones between adjacent separators, so "1//2" split on
// "/" has three parts and the caller can refuse the gap. The parts are views into `text`.
std::vector<std::string_view> splitOn(std::string_view text, std::string_view separators)
{
    std::vector<std::string_view> parts;
    while (true) {
        const auto at = text.find_first_of(separators);
        parts.push_back(text.substr(0, at));
        if (at == std::string_view::npos)
            return parts;
        text.remove_prefix(at + 1);
    }
}

// Splits digits typed without separators by the widths of the form's fields.
std::optional<std::vector<std::string_view>> splitDigits(std::string_view digits, std::string_view fields)
{
    // Must come before the subtraction below, which is unsigned and would wrap round for too few
    // digits.
    if (digits.size() < 2 * fields.size())
        return std::nullopt;
    // Whatever the two-digit fields leave belongs to the year: for year, month and day "20240305"
    // leaves 8 - 4 = 4 digits and "240305" leaves 2. Seven digits would leave 3 and are refused.
    const std::size_t yearWidth = digits.size() - 2 * (fields.size() - 1);
    if (yearWidth != 2 && yearWidth != 4)
        return std::nullopt;
    std::vector<std::string_view> parts;
    for (char field : fields) {
        const std::size_t width = (field == 'y') ? yearWidth : 2;
        parts.push_back(digits.substr(0, width));
        digits.remove_prefix(width);
    }
    return parts;
}

// How a date of this form is typed, as the person reads it: "dd/mm/aaaa".
std::string typingShape(std::string_view form)
{
    std::string shape;
    for (char c : form) {
        if (c == 'd')
            shape += "dd";
        else if (c == 'm')
            shape += "mm";
        else if (c == 'y')
            shape += "aa";
        else if (c == 'Y')
            shape += "aaaa";
        else
            shape += c;
    }
    return shape;
}

// ---- Time ------------------------------------------------------------------------------------------

std::optional<int> readSmallNumber(std::string_view text)
{
    int value = 0;
    // An empty text is refused, so a missing part, as in "12:", is an error rather than a zero.
    if (text.empty() || text.size() > 2 || !allDigits(text))
        return std::nullopt;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

} // namespace

// ---- Reading a picture ------------------------------------------------------------------------------

ParseResult<Picture> Picture::parse(std::string_view picture)
{
    std::string_view rest = trimmed(picture);
    // The leading @ may be left out, and the kind's letter may be in either case.
    if (!rest.empty() && rest.front() == '@')
        rest.remove_prefix(1);
    if (rest.empty())
        return Result::failure("Formato vacío");
    const char kind = lower(rest.front());
    rest.remove_prefix(1);
    // ParseResult has no public default constructor, so the result starts as the failure that an
    // unknown letter returns.
    Result result = Result::failure("Formato no reconocido: " + inGuillemets(picture));
    switch (kind) {
    case 'n':
        result = parseNumber(rest);
        break;
    case 'd':
        result = parseDateOrTime(Kind::Date, rest);
        break;
    case 't':
        result = parseDateOrTime(Kind::Time, rest);
        break;
    case 's':
        result = parseText(rest);
        break;
    case 'p':
        result = parsePattern(rest);
        break;
    default:
        return result;
    }
    // The readers below get only what follows the letter, so the full picture is put into the
    // message here.
    if (!result)
        return Result::failure(result.error() + ": " + inGuillemets(picture));
    Picture parsed = *result;
    // Kept for the messages that quote the picture when it cannot read a typed value.
    parsed.picture_ = std::string(trimmed(picture));
    return Result::success(parsed);
}

// Takes the parts strictly from left to right: sign, fill, width, decimals, closing mark and the b
// that blanks a zero. Whatever is left over at the end makes the picture invalid.
ParseResult<Picture> Picture::parseNumber(std::string_view rest)
{
    Picture picture;
    picture.kind_ = Kind::Number;
    if (takeChar(rest, '-'))
        picture.sign_ = Sign::Leading;
    else if (takeChar(rest, '('))
        picture.sign_ = Sign::Parentheses;
    // The fill has to be taken before the width, which would swallow the zero: "010" is a fill of
    // 0 and a width of 10. A '_' pads with blanks like the default fill but turns off the commas.
    if (!rest.empty() && (rest.front() == '0' || rest.front() == '_')) {
        picture.fill_ = rest.front();
        rest.remove_prefix(1);
    }
    const auto size = takeCount(rest);
    if (!size || *size < 1 || *size > maxNumberWidth)
        return Result::failure("Ancho de número no válido");
    picture.size_ = *size;
    if (takeChar(rest, '.')) {
        const auto places = takeCount(rest);
        if (!places)
            return Result::failure("Faltan los decimales");
        picture.places_ = *places;
    }
    if (picture.sign_ == Sign::Parentheses && !takeChar(rest, ')'))
        return Result::failure("Falta el paréntesis de cierre");
    // A trailing minus counts only when no sign was given in front; after a leading one it is left
    // over and refused below.
    if (picture.sign_ == Sign::None && takeChar(rest, '-'))
        picture.sign_ = Sign::Trailing;
    picture.blankWhenZero_ = takeChar(rest, 'b');
    if (!rest.empty())
        return Result::failure("Formato de número no válido");
    // The point and at least one digit before it need two places of the width: 4 with 2 decimals
    // holds "0.00", 3 with 2 is refused.
    if (picture.places_ > 0 && picture.places_ + 2 > picture.size_)
        return Result::failure("Más decimales de los que caben en el ancho");
    return Result::success(picture);
}

ParseResult<Picture> Picture::parseDateOrTime(Kind kind, std::string_view rest)
{
    Picture picture;
    picture.kind_ = kind;
    // A leading 0 is a flag and not part of the form's number: "06" and "6" both choose form 6,
    // "d/m/Y", but only the first writes day 5 as "05".
    picture.leadingZero_ = !rest.empty() && rest.front() == '0';
    if (picture.leadingZero_)
        rest.remove_prefix(1);
    const auto form = takeCount(rest);
    const int lastForm
        = kind == Kind::Date ? static_cast<int>(dateForms.size()) - 1 : static_cast<int>(timeForms.size()) - 1;
    // Entry 0 of both tables is an empty placeholder, so form numbers start at 1 and index the
    // tables directly. The writers index them without a check of their own and depend on this one.
    if (!form || *form < 1 || *form > lastForm)
        return Result::failure(kind == Kind::Date ? "Formato de fecha no válido" : "Formato de hora no válido");
    picture.form_ = *form;
    picture.blankWhenZero_ = takeChar(rest, 'b');
    if (!rest.empty())
        return Result::failure(kind == Kind::Date ? "Formato de fecha no válido" : "Formato de hora no válido");
    return Result::success(picture);
}

ParseResult<Picture> Picture::parseText(std::string_view rest)
{
    Picture picture;
    picture.kind_ = Kind::Text;
    const auto size = takeCount(rest);
    if (!size || *size < 1 || *size > maxTextWidth || !rest.empty())
        return Result::failure("Formato de texto no válido");
    picture.size_ = *size;
    return Result::success(picture);
}

ParseResult<Picture> Picture::parsePattern(std::string_view rest)
{
    Picture picture;
    picture.kind_ = Kind::Pattern;
    // A final b is the blank-when-zero mark only right after the closing p, so "####pb" is
    // stripped from the end in two steps to "####".
    if (rest.size() >= 2 && lower(rest.back()) == 'b' && lower(rest[rest.size() - 2]) == 'p') {
        picture.blankWhenZero_ = true;
        rest.remove_suffix(1);
    }
    if (rest.empty() || lower(rest.back()) != 'p')
        return Result::failure("Falta la p que cierra el patrón");
    rest.remove_suffix(1);
    if (rest.find_first_of("#<") == std::string_view::npos)
        return Result::failure("El patrón no tiene posiciones de dígitos");
    picture.pattern_ = std::string(rest);
    return Result::success(picture);
}

int Picture::width() const
{
    // For dates and times the width is measured by writing a sample. The sample date must stay
    // inside the writable range, because formatDate calls back here for a date outside it.
    switch (kind_) {
    case Kind::Number:
    case Kind::Text:
        return size_;
    case Kind::Pattern:
        return static_cast<int>(characterCount(pattern_));
    case Kind::Date: // the longest month name and two-digit day and month
        return static_cast<int>(characterCount(formatDate(toStdDate(2000, 9, 30))));
    case Kind::Time: // two-digit hours with PM
        return static_cast<int>(characterCount(formatTime(toStdTime(12, 0, 0))));
    }
    return 0;
}

// ---- Writing ----------------------------------------------------------------------------------------

std::string Picture::format(double value) const
{
    // NaN and infinity have no integer to be converted to further down, so they are written as
    // zero.
    if (!std::isfinite(value))
        value = 0.0;
    switch (kind_) {
    case Kind::Number:
        return formatNumber(value);
    case Kind::Date:
        return formatDate(value);
    case Kind::Time:
        return formatTime(value);
    case Kind::Pattern:
        return formatPattern(value);
    case Kind::Text: {
        // The shortest text that reads back as the same double takes 24 characters at most, so 32
        // hold it and the error code need not be tested.
        std::array<char, 32> text {};
        const auto written = std::to_chars(text.data(), text.data() + text.size(), value);
        return formatText(std::string_view(text.data(), static_cast<std::size_t>(written.ptr - text.data())));
    }
    }
    return {};
}

std::string Picture::format(std::string_view text) const
{
    if (kind_ == Kind::Text)
        return formatText(text);
    // A blank text holds no value: a tax number not yet known shows blank, not as zeros.
    if (trimmed(text).empty())
        return std::string(static_cast<std::size_t>(width()), ' ');
    // A text the picture cannot read is returned as it is, so the result may then be wider or
    // narrower than width().
    const Value value = readValue(text);
    return value ? format(*value) : std::string(text);
}

std::string Picture::formatOnScreen(double value) const
{
    // What overflows on paper must overflow on screen too, so the number is tried against the
    // paper width before the wider text is made. The cases caught here go through format, which
    // gives the blank, the "#" or the padded text.
    if (!groupsOnScreen() || !std::isfinite(value) || fitNumber(value).empty()
        || (blankWhenZero_ && roundedUnits(value, places_) == 0))
        return format(value);
    // Commas are put in here even when paper had to drop them: 1234567.89 in a width of 10 with 2
    // decimals prints as "1234567.89" and shows as "1,234,567.89".
    return withSign(numberBody(std::fabs(value), true), roundedUnits(value, places_) < 0);
}

int Picture::screenWidth() const
{
    if (!groupsOnScreen())
        return width();
    const int digits = size_ - (places_ > 0 ? places_ + 1 : 0);
    // Room for the commas of the longest whole part: width 10 with 2 decimals leaves 7 digits, so
    // (7 - 1) / 3 = 2 commas and 12 columns.
    return size_ + std::max(0, (digits - 1) / 3);
}

// A picture groups on screen what it groups on paper: one too narrow for "1,000" (a year in @n4) never
// does.
bool Picture::groupsOnScreen() const
{
    return kind_ == Kind::Number && fill_ == ' ' && size_ >= 5 + (places_ > 0 ? places_ + 1 : 0);
}

std::string Picture::formatNumber(double value) const
{
    // The test is on the rounded figure, so 0.004 at two decimals counts as zero. The result is an
    // empty text, not a run of blanks.
    if (blankWhenZero_ && roundedUnits(value, places_) == 0)
        return {};
    const std::string fitted = fitNumber(value);
    return fitted.empty() ? overflow(size_) : fitted;
}

// The number in the picture's width, or "" when it does not fit.
std::string Picture::fitNumber(double value) const
{
    // The sign comes from the rounded figure, or -0.004 at two decimals would be written as
    // "-0.00".
    const bool negative = roundedUnits(value, places_) < 0;
    const double magnitude = std::fabs(value);
    // Commas are the first thing given up when room is short: 1234567 in a width of 8 needs 9 with
    // commas and is written without them. With a fill other than blank both tries are without
    // commas.
    for (const bool grouped : { fill_ == ' ', false }) {
        std::string text = withSign(numberBody(magnitude, grouped), negative);
        if (static_cast<int>(text.size()) <= size_)
            return padLeft(std::move(text), size_);
    }
    return {};
}

// Expects a magnitude without sign, since groupThousands would count a minus as a digit.
std::string Picture::numberBody(double magnitude, bool grouped) const
{
    std::string body = decimalText(magnitude, places_);
    if (grouped) {
        // Without a decimal point this is the body's length, so the second part is empty.
        const auto point = std::min(body.find('.'), body.size());
        body = groupThousands(body.substr(0, point)) + body.substr(point);
    }
    return body;
}

std::string Picture::withSign(std::string body, bool negative) const
{
    // A picture without a sign position still puts a minus in front of a negative number, so the
    // sign is not lost.
    std::string before = (negative && sign_ != Sign::Trailing) ? (sign_ == Sign::Parentheses ? "(" : "-") : "";
    std::string after;
    // Numbers that are not negative get a blank where the closing mark would stand, so that the
    // digits of a column line up.
    if (sign_ == Sign::Trailing)
        after = negative ? "-" : " ";
    else if (sign_ == Sign::Parentheses)
        after = negative ? ")" : " ";
    // Zeros go between the sign and the digits, so -5 in a width of 6 gives "-00005". A text
    // already too long gets none and is left for fitNumber to refuse.
    if (fill_ == '0') {
        const int zeros = size_ - static_cast<int>(before.size() + body.size() + after.size());
        body.insert(0, static_cast<std::size_t>(std::max(zeros, 0)), '0');
    }
    return before + body + after;
}

std::string Picture::formatDate(double value) const
{
    if (std::fabs(value) < 1.0)
        return {}; // no date
    // The limits are checked before the cast below, which would be undefined for a value the
    // integer cannot hold. Such a date shows as "#" across the form's full width.
    if (value < firstWritableDate || value > lastWritableDate)
        return overflow(width());
    const auto ymd = fromStdDate(static_cast<StdDate>(value));
    const int year = static_cast<int>(ymd.year());
    const int month = static_cast<int>(static_cast<unsigned>(ymd.month()));
    const int day = static_cast<int>(static_cast<unsigned>(ymd.day()));
    const std::string_view form = dateForms[static_cast<std::size_t>(form_)];
    std::string text;
    for (std::size_t at = 0; at < form.size(); ++at) {
        switch (form[at]) {
        case 'd':
            text += fieldNumber(day, form, at, leadingZero_);
            break;
        case 'm':
            text += fieldNumber(month, form, at, leadingZero_);
            break;
        case 'y':
            text += twoDigits(year % 100);
            break;
        case 'Y':
            text += padLeft(std::to_string(year), 4, '0');
            break;
        case 'M':
            text += monthAbbreviations[static_cast<std::size_t>(month - 1)];
            break;
        case 'N':
            text += monthNames[static_cast<std::size_t>(month - 1)];
            break;
        default:
            text += form[at];
        }
    }
    return text;
}

std::string Picture::formatTime(double value) const
{
    if (value < 1.0)
        return {}; // no time
    // Times are stored from 1, which is midnight, so 1 comes off first. The remainder wraps a
    // value past the end of the day: 8640001 is midnight again.
    const auto hundredths = static_cast<long long>(std::fmod(value - 1.0, hundredthsPerDay));
    const int totalSeconds = static_cast<int>(hundredths / 100);
    const int hours = totalSeconds / 3600;
    const std::string_view form = timeForms[static_cast<std::size_t>(form_)];
    const bool twelveHour = form.find('X') != std::string_view::npos;
    std::string text;
    for (std::size_t at = 0; at < form.size(); ++at) {
        switch (form[at]) {
        case 'h':
            // On the 12-hour clock both 0 and 12 are written as 12, and X tells them apart: five
            // past midnight is "12:05AM".
            text += fieldNumber(twelveHour ? (hours % 12 == 0 ? 12 : hours % 12) : hours, form, at, leadingZero_);
            break;
        case 'm':
            text += twoDigits(totalSeconds / 60 % 60);
            break;
        case 's':
            text += twoDigits(totalSeconds % 60);
            break;
        case 'X':
            text += hours < 12 ? "AM" : "PM";
            break;
        default:
            text += form[at];
        }
    }
    return text;
}

std::string Picture::formatText(std::string_view text) const
{
    std::string cut = clipToWidth(text, static_cast<std::size_t>(size_));
    // Relies on clipToWidth leaving at most size_ characters; the subtraction is unsigned and
    // would wrap round otherwise.
    cut.append(static_cast<std::size_t>(size_) - characterCount(cut), ' ');
    return cut;
}

std::string Picture::formatPattern(double value) const
{
    const std::int64_t number = roundedUnits(value, 0);
    if (blankWhenZero_ && number == 0)
        return {};
    const auto positions = digitPositions(pattern_);
    std::string digits = std::to_string(number);
    // A minus has no place in a pattern, and extra digits are not cut: both give "#". The check
    // also keeps the subtraction below from wrapping round.
    if (number < 0 || digits.size() > positions)
        return overflow(width());
    digits.insert(0, positions - digits.size(), '0');
    std::string text;
    std::size_t next = 0;
    bool leading = true;
    for (char c : pattern_) {
        if (c != '#' && c != '<') {
            text += c;
            continue;
        }
        const char digit = digits[next++];
        // Zeros under '<' are blanked until the first other digit. `next` is already past this
        // digit, so the last position ends the run and 0 under "<<<<" still shows one "0".
        leading = leading && digit == '0' && next < positions;
        text += (c == '<' && leading) ? ' ' : digit;
    }
    return text;
}

// ---- Reading typed values ---------------------------------------------------------------------------

ParseResult<double> Picture::readValue(std::string_view typed) const
{
    // Only a date's two-digit year needs the day it is read on; a report reads a value per line.
    return readValue(typed, kind_ == Kind::Date ? today() : StdDate {});
}

ParseResult<double> Picture::readValue(std::string_view typed, StdDate today) const
{
    // A blank entry reads as zero whatever the kind, which for a date or time means none. The
    // readers below can therefore count on at least one character.
    if (trimmed(typed).empty())
        return Value::success(0.0);
    switch (kind_) {
    case Kind::Number:
        return readNumber(trimmed(typed));
    case Kind::Date:
        return readDate(trimmed(typed), today);
    case Kind::Time:
        return readTime(trimmed(typed));
    case Kind::Pattern:
        return readPattern(typed);
    case Kind::Text:
        break;
    }
    return Value::failure("Un formato de texto no da un valor numérico: " + inGuillemets(picture_));
}

// Why a typed number is refused, in words the person at the entry can act on.
std::string Picture::numberRefusal(std::string_view typed) const
{
    // The order of the tests matters: a letter is reported first, and a comma in an otherwise
    // plausible number, as in "12,5", gets the hint about the decimal point.
    const bool onlyNumberCharacters = std::all_of(typed.begin(), typed.end(), [](char c) {
        return isDigit(c) || c == ',' || c == '.' || c == '-' || c == '+' || c == '(' || c == ')' || c == ' ';
    });
    if (!onlyNumberCharacters)
        return "Solo números: " + inGuillemets(typed);
    if (typed.find(',') != std::string_view::npos)
        return "Número no válido (los decimales van con punto): " + inGuillemets(typed);
    return "Número no válido: " + inGuillemets(typed);
}

// The values the picture holds, written as it writes them ("de 0.00 a 99.99").
std::string Picture::numberRange() const
{
    // Tries rows of nines until one no longer fits: at width 5 with 2 decimals 9.99 and 99.99 fit
    // and 999.99 does not, so the limit is 99.99. It ends at 15 whole digits at the latest.
    const auto largest = [this](bool negative) {
        double found = 0.0;
        for (int digits = 1; digits <= 15; ++digits) {
            const double candidate = std::pow(10.0, digits) - std::pow(10.0, -places_);
            if (fitNumber(negative ? -candidate : candidate).empty())
                break;
            found = candidate;
        }
        return negative ? -found : found;
    };
    const auto written = [this](double value) {
        return std::string(trimmed(withSign(numberBody(std::fabs(value), fill_ == ' '), value < 0)));
    };
    // readNumber refuses negatives for a picture without a sign, so its range starts at 0.
    const double low = sign_ == Sign::None ? 0.0 : largest(true);
    return "de " + written(low) + " a " + written(largest(false));
}

ParseResult<double> Picture::readNumber(std::string_view typed) const
{
    const std::string refused = numberRefusal(typed);
    bool negative = false;
    std::string_view body = typed;
    // Parentheses, a leading minus and a trailing one are accepted whatever sign the picture
    // writes; whether a negative is allowed is decided after rounding.
    if (body.size() >= 2 && body.front() == '(' && body.back() == ')') {
        negative = true;
        body = body.substr(1, body.size() - 2);
    } else if (body.front() == '-' || body.front() == '+') {
        negative = body.front() == '-';
        body.remove_prefix(1);
    } else if (body.back() == '-') {
        negative = true;
        body.remove_suffix(1);
    }
    body = trimmed(body);
    const auto point = std::min(body.find('.'), body.size());
    const std::string_view fraction = point < body.size() ? body.substr(point + 1) : std::string_view {};
    const std::vector<std::string_view> groups = splitOn(body.substr(0, point), ",");
    const bool grouping = groups.size() > 1;
    std::string digits;
    for (std::size_t i = 0; i < groups.size(); ++i) {
        // With commas the first group has one to three digits and the others exactly three:
        // "1,234" passes, "12,5" and "1234,567" do not. Without commas the length is free here,
        // and an empty whole part is let through for ".5".
        const bool sizeOk = !grouping || (i == 0 ? !groups[i].empty() && groups[i].size() <= 3 : groups[i].size() == 3);
        if (!sizeOk || !allDigits(groups[i]))
            return Value::failure(refused);
        digits += groups[i];
    }
    // A second point ends up in the fraction and fails the digit test. A lone point or sign has no
    // digits on either side and is refused, while "5." passes.
    if (!allDigits(fraction) || (digits.empty() && fraction.empty()) || digits.size() + fraction.size() > 30)
        return Value::failure(refused);
    // The added zeros give from_chars digits on both sides of the point: ".5" becomes "0.50" and
    // "5." becomes "5.0".
    const std::string figure = (digits.empty() ? "0" : digits) + "." + std::string(fraction) + "0";
    double value = 0.0;
    std::from_chars(figure.data(), figure.data() + figure.size(), value);
    // Extra decimals are rounded, not refused. The checks follow the rounding, so -0.001 at two
    // decimals becomes zero and passes even where negatives are not allowed.
    value = roundDecimal(negative ? -value : value, places_);
    if (negative && value != 0.0 && sign_ == Sign::None)
        return Value::failure("No admite negativos, " + numberRange() + ": " + inGuillemets(typed));
    if (fitNumber(value).empty())
        return Value::failure("Fuera de rango, " + numberRange() + ": " + inGuillemets(typed));
    return Value::success(value);
}

ParseResult<double> Picture::readDate(std::string_view typed, StdDate today) const
{
    const std::string_view form = dateForms[static_cast<std::size_t>(form_)];
    const std::string refused = "Fecha no válida (" + typingShape(form) + "): " + inGuillemets(typed);
    // Forms with the month in letters can be written but not read back.
    if (form.find_first_of("MN") != std::string_view::npos)
        return Value::failure("Este formato de fecha no se puede ingresar: " + inGuillemets(picture_));
    std::string fields; // the form's numbers in order, the year as 'y'
    for (char c : form)
        if (c == 'd' || c == 'm' || c == 'y' || c == 'Y')
            fields += (c == 'Y') ? 'y' : c;
    std::optional<std::vector<std::string_view>> parts;
    // Digits alone are split by field widths. Otherwise a slash, hyphen, point or blank separates,
    // whatever the picture itself uses, so "15-3-2024" is read under "d/m/Y".
    if (allDigits(typed))
        parts = splitDigits(typed, fields);
    else
        parts = splitOn(typed, "/-. ");
    if (!parts || parts->size() != fields.size())
        return Value::failure(refused);
    // Forms with only month and year leave the day at 1, so "3/2024" is the first of March.
    int day = 1;
    int month = 0;
    int year = 0;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const std::string_view part = (*parts)[i];
        // Day and month take one or two digits, a year one, two or four; three are refused.
        if (part.empty() || !allDigits(part) || part.size() > (fields[i] == 'y' ? 4u : 2u) || part.size() == 3)
            return Value::failure(refused);
        int number = 0;
        std::from_chars(part.data(), part.data() + part.size(), number);
        if (fields[i] == 'd')
            day = number;
        else if (fields[i] == 'm')
            month = number;
        else
            year = part.size() <= 2 ? fullYear(number, currentYearOf(today)) : number;
    }
    const std::chrono::year_month_day ymd { std::chrono::year { year }, std::chrono::month { unsigned(month) },
        std::chrono::day { unsigned(day) } };
    // Catches days such as 30 February, whose digits passed the tests above.
    if (!ymd.ok())
        return Value::failure(refused);
    // A day that exists but that no date of the files can hold is told with the days they can.
    if (year < 1801 || year > 9999)
        return Value::failure("Fecha fuera de rango: las fechas van del 1 de enero de 1801 al 31 de diciembre de 9999: "
            + inGuillemets(typed));
    return Value::success(toStdDate(ymd));
}

ParseResult<double> Picture::readTime(std::string_view typed) const
{
    const std::string refused = "Hora no válida: " + inGuillemets(typed);
    std::string_view clock = typed;
    std::optional<bool> afternoon;
    // The length test leaves at least one character before the mark; a lone "pm" is not taken as a
    // mark and is refused later as no number.
    if (clock.size() > 2 && lower(clock.back()) == 'm'
        && (lower(clock[clock.size() - 2]) == 'a' || lower(clock[clock.size() - 2]) == 'p')) {
        afternoon = lower(clock[clock.size() - 2]) == 'p';
        clock = trimmed(clock.substr(0, clock.size() - 2));
    }
    std::vector<std::string_view> parts;
    // Digits without colons are read in pairs, so "1530" is 15:30 and "153045" adds seconds. "8"
    // or "15" takes the other branch as a single part, the hour; three digits go there too and are
    // refused.
    if (allDigits(clock) && (clock.size() == 4 || clock.size() == 6)) {
        for (std::size_t at = 0; at < clock.size(); at += 2)
            parts.push_back(clock.substr(at, 2));
    } else {
        parts = splitOn(clock, ":");
    }
    if (parts.size() > 3)
        return Value::failure(refused);
    // Parts not typed stay zero, so "8" is 8:00:00.
    std::array<int, 3> numbers {};
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const auto number = readSmallNumber(parts[i]);
        if (!number || (i > 0 && *number > 59))
            return Value::failure(refused);
        numbers[i] = *number;
    }
    int hours = numbers[0];
    if (afternoon) {
        if (hours < 1 || hours > 12)
            return Value::failure(refused);
        // The remainder turns 12 into 0 before the half day is added: 12 am gives 0, 12 pm gives
        // 12 and 3 pm gives 15.
        hours = hours % 12 + (*afternoon ? 12 : 0);
    }
    if (hours > 23)
        return Value::failure(refused);
    return Value::success(toStdTime(hours, numbers[1], numbers[2]));
}

std::string Picture::patternRefusal(std::string_view typed) const
{
    // A pattern with fixed characters is quoted whole, since its shape matters; one made of digit
    // positions is told by their count. Under the latter, plain digits that were refused can only
    // be too many.
    const bool digitsOnly = std::all_of(pattern_.begin(), pattern_.end(), [](char c) { return c == '#' || c == '<'; });
    const std::string figures = std::to_string(digitPositions(pattern_)) + " cifras";
    if (!digitsOnly)
        return "No corresponde al formato " + pattern_ + ": " + inGuillemets(typed);
    const std::string_view clipped = trimmed(typed);
    if (allDigits(clipped))
        return "Hasta " + figures + ": " + inGuillemets(typed);
    return "Solo números, hasta " + figures + ": " + inGuillemets(typed);
}

ParseResult<double> Picture::readPattern(std::string_view typed) const
{
    // Typed in the pattern's own shape ("12-345"), or as its digits alone ("12345").
    std::string shaped(trimmed(typed));
    const auto patternWidth = characterCount(pattern_);
    // Blanks in front line the text up with the pattern from the right, as formatPattern writes
    // it: "5" under "<<<#" becomes three blanks and "5".
    if (characterCount(shaped) < patternWidth)
        shaped.insert(0, patternWidth - characterCount(shaped), ' ');
    std::string digits;
    bool matches = shaped.size() == pattern_.size();
    for (std::size_t i = 0; matches && i < pattern_.size(); ++i) {
        const char p = pattern_[i];
        const char c = shaped[i];
        // A blank passes for a digit only under '<' and before the first digit, where
        // formatPattern blanks its zeros.
        if (p == '#' || p == '<')
            matches = isDigit(c) || (c == ' ' && p == '<' && digits.empty());
        else
            matches = c == p;
        if (matches && isDigit(c))
            digits += c;
    }
    const auto positions = digitPositions(pattern_);
    if (!matches) {
        // Second chance for digits alone: "12345" under "##-###" is padded to six characters and
        // fails the shape, but its five digits fill the five positions. "5" under "####" gets here
        // too. More digits than positions are refused, as they could not be written back.
        digits = std::string(trimmed(typed));
        if (digits.empty() || !allDigits(digits) || digits.size() > positions)
            return Value::failure(patternRefusal(typed));
    }
    double value = 0.0;
    std::from_chars(digits.data(), digits.data() + digits.size(), value);
    return Value::success(value);
}

} // namespace vlm
