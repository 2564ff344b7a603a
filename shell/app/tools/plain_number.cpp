/*
 * Turns numbers into short text and back, so that a value can be cut to what its written figure
 * holds. Both directions first replace NaN, infinities and negative zero with 0.
 */
#include "shell/app/tools/plain_number.h"

#include <array>
#include <charconv>
#include <cmath>

namespace vlm::tools {

namespace {

constexpr int SignificantDigits = 15;

std::string figure(double value, int digits)
{
    std::array<char, 64> text {};
    const auto written
        = std::to_chars(text.data(), text.data() + text.size(), value, std::chars_format::general, digits);
    return std::string(text.data(), written.ptr);
}

double finiteOrZero(double value)
{
    // -0 is written and read as 0.
    return std::isfinite(value) && value != 0.0 ? value : 0.0;
}

} // namespace

std::string plainNumber(double value)
{
    return figure(finiteOrZero(value), SignificantDigits);
}

double throughNumberText(double value, std::size_t width)
{
    value = finiteOrZero(value);
    std::string text = figure(value, SignificantDigits);
    // Drops one digit at a time until the text fits: at width 20, -1.23456789012345e-05 takes 21
    // characters, so 14 digits are used.
    for (int digits = SignificantDigits - 1; text.size() > width && digits > 0; --digits)
        text = figure(value, digits);
    double back = 0;
    std::from_chars(text.data(), text.data() + text.size(), back);
    return finiteOrZero(back);
}

} // namespace vlm::tools
