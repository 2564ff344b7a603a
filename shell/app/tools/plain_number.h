#pragma once

#include <cstddef>
#include <string>

namespace vlm::tools {

// A number as the firm's programs have always written it into text without a picture: at most 15
// significant digits, no grouping and no trailing zeros ("10", "9.5", "-0.25", "30.3030303030303").
// A value that is not finite is written as 0.
std::string plainNumber(double value);

// The value a number takes back from a text of `width` characters holding its plain figure. The noise
// that binary arithmetic leaves beyond 15 digits is gone (8 / 0.8 comes back as exactly 10), yet the
// value is not rounded to cents. Fewer digits are kept only when the figure would not fit.
double throughNumberText(double value, std::size_t width = 20);

} // namespace vlm::tools
