/*
 * Maps records to the lines of a text file and back, taking the fields in the order forEachField
 * gives them. Writing joins a record's padded fields into one line for TextFile::write; reading
 * takes the padded lines from TextFile::read and cuts each field off the front by its width in
 * characters. The file holds no names or separators, only positions, so changing the order or
 * width of a field changes how existing files are read.
 */
#pragma once

#include "dictionary/dbase/text_file.h"
#include "dictionary/file_decl.h"
#include "dictionary/fixed_string.h"
#include "dictionary/record.h"

#include <type_traits>
#include <vector>

namespace vlm {

namespace textdetail {

template <class T> struct IsFixedString : std::false_type {
};
template <std::size_t N> struct IsFixedString<String<N>> : std::true_type {
};

// The first `count` characters of UTF-8 text and what follows them.
inline std::pair<std::string_view, std::string_view> splitCharacters(std::string_view text, std::size_t count)
{
    std::size_t at = 0;
    std::size_t seen = 0;
    // Stops only at a byte that begins a character, so the last one taken keeps its continuation
    // bytes: with "ñab" and a count of 1, both bytes of "ñ" go to the head and "ab" is left. Text
    // with fewer characters than asked for goes whole to the head.
    while (at < text.size() && !(seen == count && (static_cast<unsigned char>(text[at]) & 0xC0) != 0x80)) {
        if ((static_cast<unsigned char>(text[at]) & 0xC0) != 0x80)
            ++seen;
        ++at;
    }
    return { text.substr(0, at), text.substr(at) };
}

} // namespace textdetail

// A text file whose records are lines: the record's STRING fields side by side, each at its full width,
// in the declaration's code page (OEM files in the DOS one).
template <class Record> class TextRecordFile {
public:
    static constexpr std::size_t lineWidth() { return static_cast<std::size_t>(recordSize<Record>()); }

    static DbfStatus writeAll(const std::filesystem::path& path, const FileDecl& decl, std::span<const Record> records)
    {
        std::vector<std::string> lines;
        lines.reserve(records.size());
        for (const Record& record : records) {
            std::string line;
            record.forEachField([&](int, const auto& value) {
                // The decay strips the const reference, which the trait would not match.
                static_assert(textdetail::IsFixedString<std::decay_t<decltype(value)>>::value,
                    "a text file's record holds STRING fields only");
                line += value.padded();
            });
            lines.push_back(std::move(line));
        }
        return TextFile::write(path, lines, lineWidth(), codePageFor(decl.oem()));
    }

    static DbfResult<std::vector<Record>> readAll(const std::filesystem::path& path, const FileDecl& decl)
    {
        auto lines = TextFile::read(path, lineWidth(), codePageFor(decl.oem()));
        if (!lines)
            return lines.status();
        std::vector<Record> records;
        records.reserve(lines->size());
        for (const std::string& line : *lines) {
            Record record {};
            std::string_view rest = line;
            record.forEachField([&](int, auto& value) {
                auto [head, tail] = textdetail::splitCharacters(rest, std::decay_t<decltype(value)>::width);
                value = head;
                rest = tail;
            });
            records.push_back(std::move(record));
        }
        return records;
    }
};

} // namespace vlm
