#pragma once

#include "dictionary/dbase/code_page.h"
#include "dictionary/dbase/dbf_error.h"

#include <filesystem>
#include <span>
#include <string>
#include <vector>

namespace vlm {

// A file of fixed-width lines, one record a line, as the accounting system imports its journal: every
// line exactly `width` characters of the code page, ended by CR LF.
class TextFile {
public:
    // Writes the lines (UTF-8, each cut or blank-padded to `width` characters) in one step: a reader sees
    // the previous file or the complete new one. A line break inside a value would split its record in
    // two for the reader, so CR, LF and the DOS end-of-file mark are written as blanks. Characters the code
    // page lacks are written as "?", and the status's note names them.
    static DbfStatus write(
        const std::filesystem::path& path, std::span<const std::string> lines, std::size_t width, CodePage page);

    // Reads the lines as UTF-8, each padded to `width` characters. Lines may end in CR LF or LF alone, and
    // a DOS end-of-file mark at the end is passed over. A line longer than `width` is refused: the file is
    // not of this layout.
    static DbfResult<std::vector<std::string>> read(
        const std::filesystem::path& path, std::size_t width, CodePage page);
};

} // namespace vlm
