#pragma once

#include "dictionary/engine/file.h"

#include <any>
#include <functional>

namespace vlm {

// The file a list reads, with the means to hand its record on as the typed record: to the update
// form with the request, and to the caller of a pick list as the chosen record.
struct BrowseFile {
    FileHandle* handle = nullptr;
    // The layout's operations over the record buffer, to take a record's fields in one pass.
    const RecordOps* ops = nullptr;
    const void* buffer = nullptr;
    // The record buffer as its typed record.
    std::function<std::any()> record {};
    // A typed record into the buffer; false when the value holds another kind of record.
    std::function<bool(const std::any&)> load {};

    template <class Record> static BrowseFile of(File<Record>& file)
    {
        return { &file, &recordOps<Record>(), &file.rec, [&file] { return std::any(file.rec); },
            [&file](const std::any& value) {
                const Record* record = std::any_cast<Record>(&value);
                if (record)
                    file.rec = *record;
                return record != nullptr;
            } };
    }
};

} // namespace vlm
