#pragma once

#include "shell/support/report/page_document.h"

#include <string_view>

namespace vlm::test {

// Thousandths of an em of a character in the proportional face the letter reports print in; a character
// not listed counts as a full em, so a text measured here is never narrower than printed.
inline int proportionalAdvance(char c)
{
    static const int upper[26] = { 667, 667, 722, 722, 667, 611, 778, 722, 278, 500, 667, 556, 833, 722, 778, 667, 778,
        722, 667, 611, 722, 667, 944, 667, 667, 611 };
    if (c >= '0' && c <= '9')
        return 556;
    static const int lower[26] = { 556, 556, 500, 556, 556, 278, 556, 556, 222, 222, 500, 222, 833, 556, 556, 556, 556,
        333, 500, 278, 556, 500, 722, 500, 500, 500 };
    if (c >= 'A' && c <= 'Z')
        return upper[c - 'A'];
    if (c >= 'a' && c <= 'z')
        return lower[c - 'a'];
    if (c == '/' || c == '(' || c == ')')
        return 333;
    if (c == ',' || c == '.' || c == ' ' || c == ':')
        return 278;
    return c == '-' ? 333 : 1000;
}

// The letter an accented capital of Latin-1 is drawn on (its width), from the second byte of its UTF-8
// form after 0xC3; a character not mapped is measured as a full em.
inline char baseLetter(unsigned char second)
{
    switch (second) {
    case 0x81:
        return 'A';
    case 0x89:
        return 'E';
    case 0x8D:
        return 'I';
    case 0x93:
        return 'O';
    case 0x9A:
    case 0x9C:
        return 'U';
    case 0x91:
        return 'N';
    default:
        return '\x7f';
    }
}

// How wide a text prints in a font, its leading blanks included. A fixed-pitch face gives every
// character, however many bytes it takes, the same advance.
inline Mils printedWidth(const ReportFont& font, std::string_view text)
{
    int ems = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if ((byte & 0xC0) == 0x80)
            continue; // the rest of a character already counted
        const bool accented = byte == 0xC3 && i + 1 < text.size();
        const char drawn = accented ? baseLetter(static_cast<unsigned char>(text[i + 1])) : text[i];
        ems += font.fixedPitch ? 600 : proportionalAdvance(drawn);
    }
    return static_cast<Mils>(ems * font.pointSize / 72.0 + 0.5);
}

// How wide a placed text prints (a text wider than its box is clipped); trailing blanks print nothing.
inline Mils printedWidth(const PageDocument& document, const PlacedItem& item)
{
    const std::string_view text = item.text;
    return printedWidth(
        document.fonts.at(static_cast<std::size_t>(item.font)), text.substr(0, text.find_last_not_of(' ') + 1));
}

} // namespace vlm::test
