#pragma once

#include "dictionary/dbase/dbf_file.h"

#include <string>

namespace vlm {

// The column of a new table of `decl` that cannot hold its value in `record` (a number wider than its
// declared width), or empty when every value fits: an export names it and writes nothing (D40).
template <class Record> std::string columnThatDoesNotFit(const FileDecl& decl, const Record& record)
{
    const auto layout = DbfLayout::of(decl);
    if (!layout)
        return {};
    const DbfRowCodec codec = layout->codecForNew();
    DbfRow row = codec.blankRow();
    for (int field = 0; field < static_cast<int>(std::size(Record::fieldDefs)); ++field)
        if (!dbfdetail::fillField(codec, record, field, row))
            return codec.columnOf(field)->name;
    return {};
}

} // namespace vlm
