#pragma once

#include "dictionary/dbase/dbf_column.h"

#include <string>
#include <string_view>

namespace vlm {

// One record of a dBase table as stored: the deletion flag ('*' deleted, ' ' live) and the columns' text.
struct DbfRow {
    static constexpr char Live = ' ';
    static constexpr char Deleted = '*';

    std::string bytes;

    // A live record of `length` bytes, every column blank (a blank number reads as 0, a blank date as none).
    static DbfRow blank(std::size_t length) { return DbfRow { std::string(length, ' ') }; }

    bool deleted() const { return !bytes.empty() && bytes[0] == Deleted; }
    std::string_view column(const DbfColumn& c) const
    {
        return std::string_view(bytes).substr(static_cast<std::size_t>(c.offset), static_cast<std::size_t>(c.width));
    }
    // `text` must be exactly the column's width.
    void setColumn(const DbfColumn& c, std::string_view text)
    {
        bytes.replace(static_cast<std::size_t>(c.offset), static_cast<std::size_t>(c.width), text);
    }
};

} // namespace vlm
