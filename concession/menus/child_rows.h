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

// Hands `each` the records of `file` whose link field holds `code`, in the order of `key` (which leads
// with that field; records of equal keys in the order they were added), the scan held to them. A read
// error other than the end is the answer.
template <class R, class Each>
Status forEachChild(File<R>& file, std::string_view key, Long R::*link, Long code, Each&& each)
{
    file.clear();
    file.rec.*link = code;
    file.setAtPrefix(key, 1, PrefixEdge::Within);
    for (;;) {
        const Status read = file.next();
        if (read.code == ErrorCode::NoMoreRecords)
            return Status::ok();
        if (!read)
            return read;
        if (file.rec.*link != code)
            return Status::ok();
        each();
    }
}

// The child records with where they stand, read whole before anything is written so that no write
// moves the reading.
template <class R>
Status readChildRows(File<R>& file, std::string_view key, Long R::*link, Long code, std::vector<ChildRow<R>>& out)
{
    return forEachChild(file, key, link, code, [&] { out.push_back({ file.rec, file.position() }); });
}

// The child records alone, for a caller that only reads them.
template <class R>
Status readChildRecords(File<R>& file, std::string_view key, Long R::*link, Long code, std::vector<R>& out)
{
    return forEachChild(file, key, link, code, [&] { out.push_back(file.rec); });
}

} // namespace vlm::concession
