#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vlm {

// The single-byte character sets of the files other programs read: files declared OEM hold the DOS set
// (code page 850, the one Spanish DOS installations use), all others the Windows set (code page 1252).
// Inside the system text is UTF-8.
// Tables other programs write may name another single-byte set in their header (see markedCodePage).
enum class CodePage { Dos850, Windows1252, Dos437, Dos852, Dos860, Dos863, Dos865, Dos866, Windows1250, Windows1251 };

// The code page a file declared with or without the OEM attribute holds on disk.
constexpr CodePage codePageFor(bool oem)
{
    return oem ? CodePage::Dos850 : CodePage::Windows1252;
}

// The language-driver byte of a dBase header that names the code page.
std::uint8_t dbaseLanguageDriver(CodePage page);

// The code page a dBase header's language-driver byte names: `unmarked` for 0 (a header that names none
// holds what its declaration says), nothing for a byte that names no single-byte set this system reads.
std::optional<CodePage> markedCodePage(std::uint8_t mark, CodePage unmarked);

// UTF-8 text as exactly `width` bytes of the code page: cut after `width` characters (a character is one byte
// in these code pages, so never half a letter), padded with blanks. A character the code page lacks becomes
// "?", as the DOS conversion did; so does a malformed UTF-8 sequence (as U+FFFD). Each character so lost is
// added once to `lost`, when given, for the writer to report.
std::string encodeFixedText(std::string_view utf8, CodePage page, std::size_t width, std::string* lost = nullptr);
// The report of the characters a writer of the file had to write as "?".
std::string lostCharactersNote(const std::string& lost);

// Appends one character as UTF-8, the system's own form of text.
void appendUtf8(std::string& out, char32_t c);

// Bytes of the code page as UTF-8. NUL bytes, which some writers pad with, read as blanks; a byte the code
// page leaves undefined reads as U+FFFD.
std::string decodeText(std::string_view bytes, CodePage page);

} // namespace vlm
