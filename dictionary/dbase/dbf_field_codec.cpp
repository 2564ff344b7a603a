/*
 * Translates single column values between the fixed-width text of a dBase record and strings,
 * doubles and standard dates. Character columns go through the code page tables; numbers and dates
 * are handled as plain ASCII. Reading refuses malformed text as Damaged and writing refuses values
 * that do not fit as BadValue, so a caller must check the result before using it. Blank columns
 * are valid and read as empty text, 0 or date 0.
 */
#include "dictionary/dbase/dbf_field_codec.h"

#include "dictionary/dbase/user_wording.h"
#include "dictionary/rounding.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>

namespace vlm::dbfcodec {

namespace {

bool isBlank(char c)
{
    return c == ' ' || c == '\0';
}

std::string_view trimBlanks(std::string_view raw)
{
    while (!raw.empty() && isBlank(raw.front()))
        raw.remove_prefix(1);
    while (!raw.empty() && isBlank(raw.back()))
        raw.remove_suffix(1);
    return raw;
}

// Quotes the raw column for an error message, with "?" for each byte outside printable ASCII, so
// that damaged data cannot put control characters or broken UTF-8 into it.
std::string printableQuoted(std::string_view raw)
{
    std::string text = "\"";
    for (char c : raw)
        text += (static_cast<unsigned char>(c) >= 0x20 && static_cast<unsigned char>(c) < 0x7F) ? c : '?';
    return text + "\"";
}

} // namespace

std::string decodeCharacter(std::string_view raw, CodePage page)
{
    std::string text = decodeText(raw, page);
    // For an all-blank column find_last_not_of gives npos, and npos + 1 wraps to 0, which erases
    // everything.
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

std::string encodeCharacter(std::string_view utf8, CodePage page, int width, std::string* lost)
{
    return encodeFixedText(utf8, page, static_cast<std::size_t>(width), lost);
}

DbfResult<double> decodeNumeric(std::string_view raw)
{
    const std::string_view text = trimBlanks(raw);
    if (text.empty())
        return 0.0;
    std::string plain(text);
    // std::from_chars does not accept a leading plus sign.
    if (plain.front() == '+')
        plain.erase(0, 1);
    std::replace(plain.begin(), plain.end(), ',', '.');
    // Checked beforehand because from_chars would also take "1E5", "inf" and "nan". Commas are
    // points by now, so "12,5" reads as 12.5, while "1,234.50" has two points and is refused.
    const bool wellFormed = !plain.empty()
        && std::all_of(plain.begin(), plain.end(),
            [](char c) { return std::isdigit(static_cast<unsigned char>(c)) || c == '.' || c == '-'; })
        && std::count(plain.begin(), plain.end(), '.') <= 1 && plain.find('-', 1) == std::string::npos
        && std::any_of(plain.begin(), plain.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
    double value = 0;
    if (wellFormed) {
        const auto [end, error] = std::from_chars(plain.data(), plain.data() + plain.size(), value);
        if (error == std::errc {} && end == plain.data() + plain.size())
            return value;
    }
    return DbfError { DbfCode::Damaged, "NO ES UN NUMERO: " + printableQuoted(raw) };
}

DbfResult<std::string> encodeNumeric(double value, int width, int decimals)
{
    const auto refuse = [&] {
        return DbfError { DbfCode::BadValue,
            "EL NUMERO " + numberInWords(value) + " NO CABE EN " + std::to_string(width) + " POSICIONES CON "
                + std::to_string(decimals) + " DECIMALES" };
    };
    if (!std::isfinite(value) || std::fabs(value) >= 1e20)
        return refuse();
    // Rounded as the figure is rounded on paper (12.5 in N(4.0) is 13), and "-0.00" written as "0.00".
    const std::string digits = decimalText(value, std::clamp(decimals, 0, 15));
    // Sign and point count towards the width: 1234.5 with 2 decimals is "1234.50", 7 characters,
    // which gets one blank in a width of 8 and is refused in a width of 6.
    if (digits.size() > static_cast<std::size_t>(width))
        return refuse();
    return std::string(static_cast<std::size_t>(width) - digits.size(), ' ') + digits;
}

DbfResult<StdDate> decodeDate(std::string_view raw)
{
    const std::string_view text = trimBlanks(raw);
    if (text.empty() || text.find_first_not_of('0') == std::string_view::npos)
        return StdDate { 0 };
    const bool digits = text.size() == 8
        && std::all_of(text.begin(), text.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
    if (digits) {
        // Eight digits fit an int and are split by division: 20240229 gives year 2024, month 2,
        // day 29. The ok() test below then refuses days that do not exist, such as 20230229.
        const int number = std::stoi(std::string(text));
        const std::chrono::year_month_day ymd { std::chrono::year { number / 10000 },
            std::chrono::month { static_cast<unsigned>(number / 100 % 100) },
            std::chrono::day { static_cast<unsigned>(number % 100) } };
        if (ymd.ok())
            return toStdDate(ymd);
    }
    return DbfError { DbfCode::Damaged, "NO ES UNA FECHA: " + printableQuoted(raw) };
}

DbfResult<std::string> encodeDate(StdDate date)
{
    // Date 0 is the empty date; decodeDate reads these eight blanks back as 0.
    if (date == 0)
        return std::string(8, ' ');
    // Checked on the day count first: years far out of range do not survive the calendar conversion.
    if (date < toStdDate(1, 1, 1) || date > toStdDate(9999, 12, 31))
        return DbfError { DbfCode::BadValue, "LA FECHA NO CABE EN UNA COLUMNA DE FECHAS (AÑOS 1 A 9999)" };
    const auto ymd = fromStdDate(date);
    char text[16];
    // The year check above keeps this at exactly eight characters, with zeros in front where
    // needed: 5 March 987 is "09870305".
    std::snprintf(text, sizeof text, "%04d%02u%02u", static_cast<int>(ymd.year()), static_cast<unsigned>(ymd.month()),
        static_cast<unsigned>(ymd.day()));
    return std::string(text, 8);
}

} // namespace vlm::dbfcodec
