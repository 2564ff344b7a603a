#pragma once

#include <compare>
#include <cstdint>
#include <string>

namespace vlm {

// Money and quantities are rounded as a person rounds the decimal figure on paper: half away from
// zero, on the decimal value the number stands for, not on its binary approximation. The double
// nearest 2.675 is 2.67499999..., yet 2.675 soles is 2.68 soles; -2.675 is -2.68.
//
// A double holds 15 significant decimal digits reliably; digits beyond those are noise of the
// arithmetic that produced the value (1.15 * 3 gives 3.4499999999999997), so the value is first read
// as its 15-digit decimal figure and then rounded. Infinite or NaN input rounds to 0: such a value
// must never reach a record, a screen or a file.
double roundDecimal(double value, int places);

// ROUND(value, step) with step a power of ten (0.01, 0.001, 1 ...).
double roundTo(double value, double step);

inline double roundCents(double value)
{
    return roundDecimal(value, 2);
}
inline double roundThousandths(double value)
{
    return roundDecimal(value, 3);
}

// The value rounded to `places` decimals as a whole count of 10^-places: (2.675, 2) gives 268. Values
// beyond the range of the count saturate.
std::int64_t roundedUnits(double value, int places);

// The value rounded to `places` decimals, written with exactly that many decimals, a '.' as the
// decimal point, a leading '-' when negative and no grouping: (-1234.5, 2) gives "-1234.50". A value
// that rounds to zero has no sign.
std::string decimalText(double value, int places);

// Amounts are equal when they are equal to the cent, quantities when equal to the thousandth, so
// that 0.10 + 0.20 pays a debt of 0.30 and a stock of 0.1 + 0.2 units covers 0.3.
std::strong_ordering compareAmounts(double a, double b);
std::strong_ordering compareQuantities(double a, double b);
inline bool sameAmount(double a, double b)
{
    return compareAmounts(a, b) == 0;
}
inline bool sameQuantity(double a, double b)
{
    return compareQuantities(a, b) == 0;
}

// One figure reached by two paths, kept running line by line or added up whole, differs by the binary
// residue of the additions and subtractions; where it ends in half a cent (0.005, an exempt 0.001 x 5)
// that residue alone carries one path across the rounding. Such figures agree: equal when rounded, or
// apart by less than a millionth.
bool agreeingAmount(double a, double b);
bool agreeingQuantity(double a, double b);

// A division by a quantity, factor, rate or count that may be zero. A zero divisor, or a quotient
// that is not a finite number, gives `whenUndefined` (0 unless the caller keeps a previous value, as
// an average cost does when the stock it averages over is gone).
double safeDivide(double numerator, double denominator, double whenUndefined = 0.0);

} // namespace vlm
