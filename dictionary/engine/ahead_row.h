#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace vlm {

class Statement;
struct ListScan;

// A record a scan reads ahead to its end (FileHandle::eachAhead), seen in the statement's own row rather
// than copied into a buffer: a report taking a few fields of thousands of records pays for those fields
// alone. A field the scan does not read, or a field of a joined record that is not there, reads blank.
class AheadRow {
public:
    AheadRow(const Statement& row, const ListScan& scan)
        : row_(row)
        , scan_(scan)
    {
    }

    std::int64_t integer(int field) const;
    double real(int field) const;
    // Valid until the scan moves on.
    std::string_view text(int field) const;

    // The same of the record the `join`-th joined file holds beside this one.
    bool joinedFound(std::size_t join) const;
    std::int64_t joinedInteger(std::size_t join, int field) const;
    double joinedReal(std::size_t join, int field) const;
    std::string_view joinedText(std::size_t join, int field) const;

private:
    int column(int field) const;
    int joinedColumn(std::size_t join, int field) const;

    const Statement& row_;
    const ListScan& scan_;
};

} // namespace vlm
