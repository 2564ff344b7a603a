#pragma once

#include "dictionary/engine/file.h"

#include <string_view>
#include <vector>

namespace vlm::concession {

// A child record as read, with where it stands, so that it can be read again and written or deleted
// once the reading is over.
template <class R> struct ChildRow {
    R row;
    Position where;
};

// The records of `file` whose link field holds `code`, in the order of `key` (which leads with that
// field; records of equal keys in the order they were added), read whole before anything is written so
// that no write moves the reading. A read error other than the end is the answer.
template <class R>
Status readChildRows(File<R>& file, std::string_view key, Long R::*link, Long code, std::vector<ChildRow<R>>& out)
{
    file.clear();
    file.rec.*link = code;
    file.setAtPrefix(key, 1, PrefixEdge::BeforeFirst);
    for (;;) {
        const Status read = file.next();
        if (read.code == ErrorCode::NoMoreRecords)
            return Status::ok();
        if (!read)
            return read;
        if (file.rec.*link != code)
            return Status::ok();
        out.push_back({ file.rec, file.position() });
    }
}

} // namespace vlm::concession
