/*
 * Converts text between UTF-8 and single-byte code pages, and maps code pages to and from the
 * language-driver byte of a dBase header. Each page has a table built on first use by running all
 * 256 byte values through iconv; decoding then looks up by byte and encoding by code point. U+FFFD
 * stands for whatever cannot be read, and a zero byte from the table's encoder means the page
 * lacks the character, which the text writer turns into "?" and can report.
 */
#include "dictionary/dbase/code_page.h"

#include <array>
#include <iconv.h>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <unordered_map>

namespace vlm {

namespace {

constexpr char32_t Replacement = 0xFFFD;

// Reads one code point at `pos` and moves past it; a malformed sequence yields U+FFFD and moves one byte.
char32_t nextCodePoint(std::string_view text, std::size_t& pos)
{
    // The lead byte gives the sequence length and the top bits, and each following byte adds six
    // more: C3 A9 starts as 3, then (3 << 6) | 0x29 makes 0xE9, "é".
    const auto lead = static_cast<unsigned char>(text[pos]);
    int length = 0;
    char32_t c = 0;
    if (lead < 0x80) {
        ++pos;
        return lead;
    } else if ((lead & 0xE0) == 0xC0) {
        length = 2;
        c = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        c = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        c = lead & 0x07;
    } else {
        ++pos;
        return Replacement;
    }
    // A sequence cut off by the end of the text moves one byte too, so its remaining bytes are
    // read as leads and fail in turn: a final E2 82 gives two U+FFFD.
    if (pos + length > text.size()) {
        ++pos;
        return Replacement;
    }
    for (int i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[pos + i]);
        if ((next & 0xC0) != 0x80) {
            ++pos;
            return Replacement;
        }
        c = (c << 6) | (next & 0x3F);
    }
    pos += length;
    return c;
}

// The code point when the text is exactly one character; empty text or anything left over counts
// as U+FFFD.
char32_t decodeUtf8Single(std::string_view utf8)
{
    std::size_t pos = 0;
    const char32_t c = utf8.empty() ? Replacement : nextCodePoint(utf8, pos);
    return pos == utf8.size() ? c : Replacement;
}

// Both directions of one code page, filled once through iconv from the C library's own tables.
class CodePageTable {
public:
    explicit CodePageTable(const char* iconvName)
    {
        iconv_t cd = iconv_open("UTF-8", iconvName);
        if (cd == reinterpret_cast<iconv_t>(-1))
            throw std::runtime_error(std::string("no conversion from ") + iconvName + " to UTF-8");
        for (int byte = 0; byte < 256; ++byte) {
            decode_[byte] = convertByte(cd, static_cast<char>(byte));
            const char32_t c = decodeUtf8Single(decode_[byte]);
            // Bytes the page leaves undefined decode to U+FFFD and stay out of the encoding map,
            // so U+FFFD itself can never be encoded. Should two bytes share a character, emplace
            // keeps the lower one.
            if (c != Replacement)
                encode_.emplace(c, static_cast<char>(byte));
        }
        iconv_close(cd);
        // Set after the loop, so that NUL padding reads as a blank.
        decode_[0] = std::string(1, ' ');
    }

    const std::string& decode(unsigned char byte) const { return decode_[byte]; }
    // 0 when the code page lacks the character.
    char encode(char32_t c) const
    {
        // NUL becomes a blank here because a returned 0 already means "not in this page".
        if (c == 0)
            return ' ';
        // ASCII passes straight through without consulting the map.
        if (c < 0x80)
            return static_cast<char>(c);
        const auto found = encode_.find(c);
        return found == encode_.end() ? '\0' : found->second;
    }

private:
    static std::string convertByte(iconv_t cd, char byte)
    {
        char in[1] = { byte };
        char out[8] = {};
        char* inPtr = in;
        char* outPtr = out;
        std::size_t inLeft = 1;
        std::size_t outLeft = sizeof out;
        // Puts the converter back in its initial state, so a byte that failed cannot affect the
        // next one.
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
        if (iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft) == static_cast<std::size_t>(-1) || inLeft != 0) {
            std::string replacement;
            appendUtf8(replacement, Replacement);
            return replacement;
        }
        return std::string(out, static_cast<std::size_t>(outPtr - out));
    }

    std::array<std::string, 256> decode_;
    std::unordered_map<char32_t, char> encode_;
};

// The C library's names of the code pages, in the order CodePage lists them.
constexpr std::array<const char*, 10> IconvNames
    = { "CP850", "CP1252", "CP437", "CP852", "CP860", "CP863", "CP865", "CP866", "CP1250", "CP1251" };
// Ties the list to the length of CodePage as long as Windows1251 is its last enumerator; the order
// of the names is not checked and must be kept by hand.
static_assert(static_cast<std::size_t>(CodePage::Windows1251) + 1 == IconvNames.size());

// Each page's table is filled the first time a file of that page is read or written.
const CodePageTable& tableFor(CodePage page)
{
    // call_once makes simultaneous first users wait for one filling. If the constructor throws,
    // the flag stays unset and the next call tries again. A filled table is not changed
    // afterwards, so the returned reference can be read without a lock.
    static std::array<std::once_flag, IconvNames.size()> filled;
    static std::array<std::optional<CodePageTable>, IconvNames.size()> tables;
    const auto index = static_cast<std::size_t>(page);
    std::call_once(filled[index], [index] { tables[index].emplace(IconvNames[index]); });
    return *tables[index];
}

// The language-driver bytes of the dBase and FoxPro headers that name single-byte sets: the DOS pages of
// each country's driver and the Windows pages.
struct Mark {
    std::uint8_t byte;
    CodePage page;
};
// The order matters where a page has several marks, since dbaseLanguageDriver returns the first:
// Dos852 is written as 0x1F although 0x22, 0x23, 0x40 and 0x64 also read as Dos852.
constexpr std::array<Mark, 39> Marks = { {
    { 0x01, CodePage::Dos437 },
    { 0x02, CodePage::Dos850 },
    { 0x03, CodePage::Windows1252 },
    { 0x08, CodePage::Dos865 },
    { 0x09, CodePage::Dos437 },
    { 0x0A, CodePage::Dos850 },
    { 0x0B, CodePage::Dos437 },
    { 0x0D, CodePage::Dos437 },
    { 0x0E, CodePage::Dos850 },
    { 0x0F, CodePage::Dos437 },
    { 0x10, CodePage::Dos850 },
    { 0x11, CodePage::Dos437 },
    { 0x12, CodePage::Dos850 },
    { 0x14, CodePage::Dos850 },
    { 0x15, CodePage::Dos437 },
    { 0x16, CodePage::Dos850 },
    { 0x17, CodePage::Dos865 },
    { 0x18, CodePage::Dos437 },
    { 0x19, CodePage::Dos437 },
    { 0x1A, CodePage::Dos850 },
    { 0x1B, CodePage::Dos437 },
    { 0x1C, CodePage::Dos863 },
    { 0x1D, CodePage::Dos850 },
    { 0x1F, CodePage::Dos852 },
    { 0x22, CodePage::Dos852 },
    { 0x23, CodePage::Dos852 },
    { 0x24, CodePage::Dos860 },
    { 0x25, CodePage::Dos850 },
    { 0x26, CodePage::Dos866 },
    { 0x37, CodePage::Dos850 },
    { 0x40, CodePage::Dos852 },
    { 0x57, CodePage::Windows1252 },
    { 0x58, CodePage::Windows1252 },
    { 0x59, CodePage::Windows1252 },
    { 0x64, CodePage::Dos852 },
    { 0x65, CodePage::Dos866 },
    { 0x66, CodePage::Dos865 },
    { 0xC8, CodePage::Windows1250 },
    { 0xC9, CodePage::Windows1251 },
} };

} // namespace

void appendUtf8(std::string& out, char32_t c)
{
    // The ranges pick one to four bytes. U+FFFD falls in the third: 0xE0 | 0xF, 0x80 | 0x3F and
    // 0x80 | 0x3D give EF BF BD.
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

std::uint8_t dbaseLanguageDriver(CodePage page)
{
    // 0x02 names "DOS multilingual" (850) and 0x03 "Windows ANSI" (1252) in the dBase tables; the other
    // pages, which only tables of other programs hold, their first mark.
    for (const Mark& known : Marks)
        if (known.page == page)
            return known.byte;
    // Every page in the enumeration has a row above, so this serves only a value outside it.
    return 0x03;
}

std::optional<CodePage> markedCodePage(std::uint8_t mark, CodePage unmarked)
{
    if (mark == 0)
        return unmarked;
    for (const Mark& known : Marks)
        if (known.byte == mark)
            return known.page;
    return std::nullopt;
}

std::string encodeFixedText(std::string_view utf8, CodePage page, std::size_t width, std::string* lost)
{
    const CodePageTable& table = tableFor(page);
    std::string out;
    out.reserve(width);
    std::size_t pos = 0;
    // Each code point adds exactly one byte, so out.size() counts characters. Text beyond the
    // width is never looked at, and its characters are not reported as lost.
    while (pos < utf8.size() && out.size() < width) {
        const char32_t c = nextCodePoint(utf8, pos);
        const char byte = table.encode(c);
        out += byte != '\0' ? byte : '?';
        if (byte == '\0' && lost) {
            std::string character;
            appendUtf8(character, c);
            // Searching for the bytes is enough to find a duplicate, because a whole UTF-8
            // character cannot match across the border of two others.
            if (lost->find(character) == std::string::npos)
                *lost += character;
        }
    }
    out.resize(width, ' ');
    return out;
}

std::string lostCharactersNote(const std::string& lost)
{
    if (lost.empty())
        return {};
    std::string listed;
    std::size_t pos = 0;
    while (pos < lost.size()) {
        const std::size_t start = pos;
        // Called only to move `pos` to the next character, so that the characters can be listed
        // with blanks between them.
        nextCodePoint(lost, pos);
        listed += (listed.empty() ? "" : " ") + lost.substr(start, pos - start);
    }
    return "El juego de caracteres del archivo no tiene " + listed + ": se escribió \"?\" en su lugar";
}

std::string decodeText(std::string_view bytes, CodePage page)
{
    const CodePageTable& table = tableFor(page);
    std::string out;
    // A lower bound: a byte above 0x7F takes two or more bytes in UTF-8, and the string grows as
    // needed.
    out.reserve(bytes.size());
    for (char byte : bytes)
        out += table.decode(static_cast<unsigned char>(byte));
    return out;
}

} // namespace vlm
