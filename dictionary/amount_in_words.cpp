/*
 * Writes a money amount in Spanish words by turning it into a whole count of cents once and
 * working on integers from there. The text grows from right to left: the cents phrase comes first,
 * then the units, thousands and millions groups are each put in front of it, and the sign last. A
 * group of zero adds nothing, so it leaves no stray blank.
 */
#include "dictionary/amount_in_words.h"

#include "dictionary/rounding.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

namespace vlm {

namespace {

constexpr std::array<std::string_view, 21> units
    = { "CERO", "UNO", "DOS", "TRES", "CUATRO", "CINCO", "SEIS", "SIETE", "OCHO", "NUEVE", "DIEZ", "ONCE", "DOCE",
          "TRECE", "CATORCE", "QUINCE", "DIECISEIS", "DIECISIETE", "DIECIOCHO", "DIECINUEVE", "VEINTE" };
// Indexed by the tens digit; 0 and 1 never reach this table.
constexpr std::array<std::string_view, 10> tens
    = { "", "", "VEINTI", "TREINTA", "CUARENTA", "CINCUENTA", "SESENTA", "SETENTA", "OCHENTA", "NOVENTA" };
constexpr std::array<std::string_view, 10> hundreds = { "", "CIENTO", "DOSCIENTOS", "TRESCIENTOS", "CUATROCIENTOS",
    "QUINIENTOS", "SEISCIENTOS", "SETECIENTOS", "OCHOCIENTOS", "NOVECIENTOS" };

// 0 to 99.
std::string twoDigitWords(std::int64_t value)
{
    const auto d = static_cast<std::size_t>(value % 100);
    const std::size_t t = d / 10;
    const std::size_t u = d % 10;
    if (d <= 20)
        return std::string(units[d]);
    if (u == 0)
        return std::string(tens[t]);
    // 21 to 29 run together as one word: 21 is "VEINTI" plus "UNO".
    if (t == 2)
        return std::string(tens[t]) + std::string(units[u]);
    return std::string(tens[t]) + " Y " + std::string(units[u]);
}

// 1 to 999.
std::string groupWords(std::int64_t group)
{
    // Exactly 100 is "CIEN"; 101 to 199 take "CIENTO" from the table, so 101 gives "CIENTO UNO".
    if (group == 100)
        return "CIEN";
    if (group < 100)
        return twoDigitWords(group);
    std::string words(hundreds[static_cast<std::size_t>(group / 100)]);
    if (group % 100 != 0)
        words += " " + twoDigitWords(group % 100);
    return words;
}

void prepend(std::string& text, std::string_view words)
{
    if (words.empty())
        return;
    text.insert(0, std::string(words) + (text.empty() ? "" : " "));
}

// A whole number in words, "" for 0.
std::string wholeWords(std::int64_t number)
{
    std::string text;
    if (const std::int64_t group = number % 1000; group != 0)
        prepend(text, groupWords(group));
    // One thousand is "MIL" alone, without a word for the one.
    if (const std::int64_t thousands = number / 1000 % 1000; thousands == 1)
        prepend(text, "MIL");
    else if (thousands != 0)
        prepend(text, groupWords(thousands) + " MIL");
    // groupWords handles up to 999, so larger counts go through wholeWords again: 2 000 000 000
    // has 2000 millions, which read "DOS MIL" before "MILLONES".
    if (const std::int64_t millions = number / 1000000; millions == 1)
        prepend(text, "UN MILLON");
    else if (millions != 0)
        prepend(text, (millions < 1000 ? groupWords(millions) : wholeWords(millions)) + " MILLONES");
    return text;
}

std::string centsText(std::int64_t cents)
{
    const char tensDigit = static_cast<char>('0' + cents / 10);
    const char unitsDigit = static_cast<char>('0' + cents % 10);
    return std::string("CON ") + tensDigit + unitsDigit + "/100 NUEVOS SOLES";
}

} // namespace

std::string NUMALET(double amount)
{
    const std::int64_t totalCents = roundedUnits(std::fabs(amount), 2);
    std::string text = centsText(totalCents % 100);
    prepend(text, wholeWords(totalCents / 100));
    // The sign is read from the rounded amount, so -0.001, which comes to 0 cents, gets no
    // "MENOS".
    if (roundedUnits(amount, 2) < 0)
        prepend(text, "MENOS");
    return text;
}

} // namespace vlm
