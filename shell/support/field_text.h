#pragma once

#include <QString>

#include "dictionary/field_types.h"
#include "dictionary/picture.h"

#include <string_view>

namespace vlm {

// What the forms' field bindings and the browse lists share in showing a record's fields.

// A string or memo field: compared and shown as text.
bool holdsText(FieldType type);
// The picture of a date whose field names none.
const Picture& plainDate();
// The engine's UTF-8 text as Qt's.
QString fromStd(std::string_view text);

} // namespace vlm
