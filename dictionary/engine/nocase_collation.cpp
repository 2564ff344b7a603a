#include "dictionary/engine/nocase_collation.h"

#include "dictionary/dbase/code_page.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <sqlite3.h>

namespace vlm {

namespace {

// Next code point of UTF-8 text; a malformed byte stands for itself so that nothing is skipped.
char32_t nextCodePointOrByte(std::string_view s, std::size_t& i)
{
    const auto b0 = static_cast<unsigned char>(s[i]);
    if (b0 < 0x80 || i + 1 >= s.size()) {
        ++i;
        return b0;
    }
    if ((b0 & 0xE0) == 0xC0) {
        const char32_t cp = ((b0 & 0x1F) << 6) | (static_cast<unsigned char>(s[i + 1]) & 0x3F);
        i += 2;
        return cp;
    }
    if ((b0 & 0xF0) == 0xE0 && i + 2 < s.size()) {
        const char32_t cp = ((b0 & 0x0F) << 12) | ((static_cast<unsigned char>(s[i + 1]) & 0x3F) << 6)
            | (static_cast<unsigned char>(s[i + 2]) & 0x3F);
        i += 3;
        return cp;
    }
    if ((b0 & 0xF8) == 0xF0 && i + 3 < s.size()) {
        const char32_t cp = ((b0 & 0x07) << 18) | ((static_cast<unsigned char>(s[i + 1]) & 0x3F) << 12)
            | ((static_cast<unsigned char>(s[i + 2]) & 0x3F) << 6) | (static_cast<unsigned char>(s[i + 3]) & 0x3F);
        i += 4;
        return cp;
    }
    ++i;
    return b0;
}

// Upper case of the letters of Latin-1 (the characters the firm's files can hold).
char32_t fold(char32_t c)
{
    if (c >= U'a' && c <= U'z')
        return c - 0x20;
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7)
        return c - 0x20;
    if (c == 0xFF)
        return 0x178;
    return c;
}

int collate(void*, int lenA, const void* a, int lenB, const void* b)
{
    return compareNoCase({ static_cast<const char*>(a), static_cast<std::size_t>(lenA) },
        { static_cast<const char*>(b), static_cast<std::size_t>(lenB) });
}

// How many bytes at the start of both texts are the same ASCII characters: those fold alike and stand
// alone, so a comparison may begin after them. A key's names share long beginnings ("CLAVO NACIONAL
// 3/4", "CLAVO NACIONAL 1/2"), and every row a key takes in is compared a dozen times.
std::size_t sameAsciiStart(std::string_view a, std::string_view b)
{
    constexpr std::uint64_t highBits = 0x8080808080808080ULL;
    const std::size_t shorter = std::min(a.size(), b.size());
    std::size_t i = 0;
    for (; i + 8 <= shorter; i += 8) {
        std::uint64_t x = 0;
        std::uint64_t y = 0;
        std::memcpy(&x, a.data() + i, 8);
        std::memcpy(&y, b.data() + i, 8);
        if (x != y || (x & highBits) != 0)
            break;
    }
    while (i < shorter && a[i] == b[i] && static_cast<unsigned char>(a[i]) < 0x80)
        ++i;
    return i;
}

} // namespace

int compareNoCase(std::string_view a, std::string_view b)
{
    std::size_t i = sameAsciiStart(a, b);
    std::size_t j = i;
    while (i < a.size() && j < b.size()) {
        const auto ca = static_cast<unsigned char>(a[i]);
        const auto cb = static_cast<unsigned char>(b[j]);
        char32_t x, y;
        if (ca < 0x80 && cb < 0x80) {
            x = fold(ca);
            y = fold(cb);
            ++i;
            ++j;
        } else {
            x = fold(nextCodePointOrByte(a, i));
            y = fold(nextCodePointOrByte(b, j));
        }
        if (x != y)
            return x < y ? -1 : 1;
    }
    if (i < a.size())
        return 1;
    if (j < b.size())
        return -1;
    return 0;
}

char32_t foldNoCase(char32_t c)
{
    return fold(c);
}

std::string foldedNoCase(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t start = i;
        const char32_t c = nextCodePointOrByte(text, i);
        if (i - start == 1 && c >= 0x80) { // a malformed byte stays as it was
            out += text[start];
            continue;
        }
        appendUtf8(out, fold(c));
    }
    return out;
}

void registerNoCaseCollation(sqlite3* db)
{
    sqlite3_create_collation(db, NoCaseCollation, SQLITE_UTF8, nullptr, collate);
}

} // namespace vlm
