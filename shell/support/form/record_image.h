#pragma once

#include "dictionary/engine/record_ops.h"

#include <vector>

namespace vlm {

class FormStore;

// A copy of a form's record, field by field, memos included: the record as the form opened it, or the
// last record the form completed.
class RecordImage {
public:
    RecordImage() = default;

    static RecordImage of(const FormStore& store);
    // Puts the copy into the store's buffer; an empty copy clears the buffer.
    void restoreInto(FormStore& store) const;

    bool empty() const { return values_.empty(); }
    // A field's value; blank when the copy is empty.
    FieldValue field(const FormStore& store, int index) const;

    bool operator==(const RecordImage&) const = default;

private:
    std::vector<FieldValue> values_;
};

} // namespace vlm
