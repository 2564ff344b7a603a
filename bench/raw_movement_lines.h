#pragma once

#include "bench/raw_line_pages.h"
#include "bench/raw_sqlite.h"

#include <filesystem>

namespace vlm::bench {

// The yardstick of the stock-in window's lines list, on the local store: the lines of one movement as
// the list shows them (each with its article's name and unit, joined, and the exemption its colour rule
// reads), then the first of them read whole with its article and its unit, as the window reads the
// highlighted line for its buttons. Returns how many fields the whole reads decoded.
class RawMovementLines {
public:
    explicit RawMovementLines(const std::filesystem::path& databaseFile);
    int read(Long nromov, int rows, RawLinePages::Page& page);
    // How SQLite reads the lines of a movement, for the measuring notes.
    std::string linesPlan();

private:
    RawSqlite sql_;
};

} // namespace vlm::bench
