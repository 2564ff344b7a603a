#pragma once

#include "dictionary/engine/file_handle.h"

namespace vlm {

// Codes compare as the integrity checks compare them: text without regard to case, numbers by value
// (a REAL 7.0 holds the contact code 7).
bool sameCode(const FieldValue& a, const FieldValue& b);
bool blankCode(const FieldValue& code);

// Sets `file` before the first record of its key `key` that holds `code` in `linkField`, the key's
// leading field; the key's further parts start from their lowest values. The next read returns the
// first such record, if any.
void aimAtCode(FileHandle& file, int key, int linkField, const FieldValue& code);

} // namespace vlm
