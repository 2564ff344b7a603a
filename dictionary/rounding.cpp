#include "dictionary/rounding.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>

namespace vlm {

namespace {

constexpr int significantDigits = 15;
constexpr int maxPlaces = 15;

constexpr std::array<double, maxPlaces + 1> powersOfTen
    = { 1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15 };

// A value read as its 15-digit decimal figure: digits d1 d2 ... d15 meaning d1.d2...d15 x 10^exponent.
struct DecimalFigure {
    bool negative = false;
    std::array<char, significantDigits> digits {};
    int exponent = 0;
};

DecimalFigure decimalFigure(double value)
{
    DecimalFigure figure;
    figure.negative = std::signbit(value);
    // "d.dddddddddddddde+XX": the exact binary value correctly rounded to 15 significant digits.
    std::array<char, 32> text {};
    const auto written = std::to_chars(
        text.data(), text.data() + text.size(), std::fabs(value), std::chars_format::scientific, significantDigits - 1);
    const char* p = text.data();
    figure.digits[0] = *p++;
    ++p; // the decimal point
    for (int i = 1; i < significantDigits; ++i)
        figure.digits[i] = *p++;
    ++p; // 'e'
    std::from_chars(*p == '+' ? p + 1 : p, written.ptr, figure.exponent);
    return figure;
}

// The figure rounded half away from zero to `places` decimals, as a count of 10^-places.
struct RoundedUnits {
    bool negative = false;
    std::uint64_t units = 0;
    bool saturated = false; // the count does not fit 64 bits
};

RoundedUnits roundFigure(const DecimalFigure& figure, int places)
{
    RoundedUnits rounded;
    rounded.negative = figure.negative;
    const int kept = figure.exponent + places + 1; // digits at or above the 10^-places position
    if (kept < 0)
        return rounded;
    const int fromFigure = std::min(kept, significantDigits);
    for (int i = 0; i < fromFigure; ++i)
        rounded.units = rounded.units * 10 + static_cast<std::uint64_t>(figure.digits[i] - '0');
    if (kept < significantDigits) {
        if (figure.digits[kept] >= '5')
            ++rounded.units;
        return rounded;
    }
    constexpr auto limit = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
    for (int i = significantDigits; i < kept; ++i) {
        if (rounded.units > limit / 10) {
            rounded.saturated = true;
            return rounded;
        }
        rounded.units *= 10;
    }
    return rounded;
}

int clampPlaces(int places)
{
    return std::clamp(places, 0, maxPlaces);
}

RoundedUnits roundValue(double value, int places)
{
    if (!std::isfinite(value))
        return {};
    places = clampPlaces(places);
    // A whole number of at most 15 digits is its own figure: codes, counts and page numbers, much of
    // what a report writes line after line, need no decimal figure made and read.
    const double magnitude = std::fabs(value);
    if (magnitude < powersOfTen[significantDigits] && std::trunc(magnitude) == magnitude) {
        const auto scale = static_cast<std::uint64_t>(powersOfTen[static_cast<std::size_t>(places)]);
        const auto whole = static_cast<std::uint64_t>(magnitude);
        if (whole <= static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()) / scale)
            return { std::signbit(value), whole * scale, false };
    }
    return roundFigure(decimalFigure(value), places);
}

} // namespace

double roundDecimal(double value, int places)
{
    if (!std::isfinite(value))
        return 0.0;
    places = clampPlaces(places);
    const RoundedUnits rounded = roundValue(value, places);
    if (rounded.units == 0)
        return 0.0;
    if (rounded.saturated || rounded.units >= (std::uint64_t { 1 } << 53))
        return value; // no double this large carries a digit at the rounding position
    // Both operands are exact, so the quotient is the double nearest the rounded decimal value.
    const double magnitude = static_cast<double>(rounded.units) / powersOfTen[places];
    return rounded.negative ? -magnitude : magnitude;
}

double roundTo(double value, double step)
{
    if (!(step > 0.0) || !std::isfinite(step))
        return roundDecimal(value, 0);
    const long places = std::lround(-std::log10(step));
    if (places >= 0 && places <= maxPlaces
        && std::fabs(powersOfTen[static_cast<std::size_t>(places)] * step - 1.0) < 1e-9)
        return roundDecimal(value, static_cast<int>(places));
    // Other steps (0.05, 10) are not powers of ten: count whole steps, decimally rounded. The count
    // times the step is then read to the step's own decimals, since 14 x 0.05 is 0.7000000000000001
    // in binary, not the 0.70 it stands for.
    int stepPlaces = 0;
    while (stepPlaces < maxPlaces && roundDecimal(step, stepPlaces) != step)
        ++stepPlaces;
    return roundDecimal(roundDecimal(value / step, 0) * step, stepPlaces);
}

std::int64_t roundedUnits(double value, int places)
{
    const RoundedUnits rounded = roundValue(value, places);
    constexpr auto limit = std::numeric_limits<std::int64_t>::max();
    const auto units = rounded.saturated || rounded.units > static_cast<std::uint64_t>(limit)
        ? limit
        : static_cast<std::int64_t>(rounded.units);
    return rounded.negative ? -units : units;
}

std::string decimalText(double value, int places)
{
    places = clampPlaces(places);
    const RoundedUnits rounded = roundValue(value, places);
    if (rounded.saturated) {
        std::array<char, 400> text {};
        const auto written
            = std::to_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed, places);
        return std::string(text.data(), written.ptr);
    }
    std::string digits = std::to_string(rounded.units);
    if (digits.size() <= static_cast<std::size_t>(places))
        digits.insert(0, static_cast<std::size_t>(places) + 1 - digits.size(), '0');
    if (places > 0)
        digits.insert(digits.size() - static_cast<std::size_t>(places), 1, '.');
    if (rounded.negative && rounded.units != 0)
        digits.insert(0, 1, '-');
    return digits;
}

std::strong_ordering compareAmounts(double a, double b)
{
    return roundedUnits(a, 2) <=> roundedUnits(b, 2);
}

std::strong_ordering compareQuantities(double a, double b)
{
    return roundedUnits(a, 3) <=> roundedUnits(b, 3);
}

namespace {

constexpr double residue = 1e-6;

} // namespace

bool agreeingAmount(double a, double b)
{
    return sameAmount(a, b) || std::fabs(a - b) < residue;
}

bool agreeingQuantity(double a, double b)
{
    return sameQuantity(a, b) || std::fabs(a - b) < residue;
}

double safeDivide(double numerator, double denominator, double whenUndefined)
{
    if (denominator == 0.0)
        return whenUndefined;
    const double quotient = numerator / denominator;
    return std::isfinite(quotient) ? quotient : whenUndefined;
}

} // namespace vlm
