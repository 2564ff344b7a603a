#pragma once

#include "dictionary/engine/file_handle.h"
#include "dictionary/engine/record_ops.h"
#include "dictionary/file_decl.h"

#include <vector>

namespace vlm {

// A record of any declared layout, held as one value per field. Tools that work on files they do not
// know at compile time (the integrity procedures, the record editors) read and write through it.
struct DynamicRecord {
    const FileDecl* decl = nullptr;
    std::vector<FieldValue> values;

    explicit DynamicRecord(const FileDecl& d);
    void clear();
    // Sets a field, cutting text to the field's width as a declared field would.
    void set(int field, const FieldValue& value);
    const FieldValue& get(int field) const { return values[static_cast<std::size_t>(field)]; }
};

const RecordOps& dynamicRecordOps();

// A window's use of a data file through a DynamicRecord buffer.
class DynamicFile : public FileHandle {
public:
    DynamicRecord rec;

    explicit DynamicFile(const FileDecl& decl)
        : FileHandle(decl, dynamicRecordOps(), &rec)
        , rec(decl)
    {
    }
};

} // namespace vlm
