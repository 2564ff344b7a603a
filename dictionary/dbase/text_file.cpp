/*
 * Turns fixed-width lines into code-page bytes and back. Writing builds the whole file in memory
 * and hands it over in one replacement; reading takes the whole file in at once and cuts it at the
 * line feeds. Widths are checked on the code-page bytes while callers see UTF-8, so the two
 * lengths of a line can differ.
 */
#include "dictionary/dbase/text_file.h"

#include "dictionary/dbase/posix_file.h"
#include "dictionary/dbase/user_wording.h"
#include "dictionary/fixed_string.h"

#include <algorithm>

namespace vlm {

namespace {

constexpr char EndOfFileMark = 0x1A;

} // namespace

DbfStatus TextFile::write(
    const std::filesystem::path& path, std::span<const std::string> lines, std::size_t width, CodePage page)
{
    std::string bytes;
    bytes.reserve(lines.size() * (width + 2));
    std::string lost;
    for (const std::string& line : lines) {
        std::string encoded = encodeFixedText(line, page, width, &lost);
        // Done after encoding, one byte for one, so the line keeps its width.
        std::replace_if(
            encoded.begin(), encoded.end(), [](char c) { return c == '\r' || c == '\n' || c == EndOfFileMark; }, ' ');
        bytes += encoded;
        bytes += "\r\n";
    }
    if (DbfStatus written = replaceFileContents(path, bytes); !written)
        return written;
    return DbfStatus::noted(lostCharactersNote(lost));
}

DbfResult<std::vector<std::string>> TextFile::read(const std::filesystem::path& path, std::size_t width, CodePage page)
{
    auto file = PosixFile::open(path, false);
    if (!file)
        return file.status();
    auto size = file->size();
    if (!size)
        return size.status();
    auto bytes = file->readAt(0, static_cast<std::size_t>(*size));
    if (!bytes)
        return bytes.status();
    std::string_view rest = *bytes;
    // Dropped before the split, or a mark after the last CR LF would become a one-character record
    // of its own.
    if (!rest.empty() && rest.back() == EndOfFileMark)
        rest.remove_suffix(1);
    std::vector<std::string> lines;
    while (!rest.empty()) {
        // The last line may lack its line feed, and an empty line in between still gives a record
        // of blanks.
        const std::size_t end = rest.find('\n');
        std::string_view line = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view {} : rest.substr(end + 1);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        if (line.size() > width)
            return DbfError { DbfCode::Damaged,
                "LA LINEA " + std::to_string(lines.size() + 1) + " DEL ARCHIVO " + userFileName(path) + " TIENE "
                    + std::to_string(line.size()) + " CARACTERES, MAS QUE LOS " + std::to_string(width)
                    + " DE UN REGISTRO",
                true };
        std::string text = decodeText(line, page);
        // The padding goes by the undecoded length: at width 5, "AÑO" is 3 bytes in the code page
        // but 4 in UTF-8, and needs 2 blanks, not 1.
        lines.push_back(text + std::string(width - line.size(), ' '));
    }
    return lines;
}

} // namespace vlm
