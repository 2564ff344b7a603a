#pragma once

#include <string>

namespace vlm {

// One column of a dBase table as its header describes it.
struct DbfColumn {
    std::string name; // as stored, at most 10 characters
    char type = 'C'; // 'C' character, 'N' numeric, 'D' date; other letters are read past but not bound
    int width = 0; // bytes in the record
    int decimals = 0; // digits after the point of a numeric column
    int offset = 0; // first byte within the record; the deletion flag is byte 0

    bool numeric() const { return type == 'N' || type == 'F'; }
    bool operator==(const DbfColumn&) const = default;
};

} // namespace vlm
