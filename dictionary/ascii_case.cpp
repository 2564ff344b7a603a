/*
 * Changes or ignores the case of the letters A to Z byte by byte, with plain range tests instead
 * of the locale-dependent C functions.
 */
#include "dictionary/ascii_case.h"

#include <algorithm>

namespace vlm {

namespace {

char lowerByte(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

char upperByte(char c)
{
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

} // namespace

std::string asciiLower(std::string_view text)
{
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(), lowerByte);
    return out;
}

std::string asciiUpper(std::string_view text)
{
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(), upperByte);
    return out;
}

bool sameAsciiName(std::string_view a, std::string_view b)
{
    // The sizes must match first: std::equal takes no end for b and would read past a shorter one.
    return a.size() == b.size()
        && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return upperByte(x) == upperByte(y); });
}

} // namespace vlm
