#pragma once

#include "dictionary/engine/status.h"
#include "dictionary/field_types.h"

#include <chrono>
#include <string_view>

namespace vlm {

enum NumberingMode : Long {
    PeekNumber = 0, // the next number, leaving it as it is
    TakeNumber = 1, // the next number, moving the counter on by one
};

struct DocumentNumber {
    Long number = 0; // 0 when the type and series have no record (or on failure)
    Status status;
};

// How long a peek or a take keeps trying while other stations hold the document types.
std::chrono::milliseconds& numberingPatience();

// The next legal number of a document type (its first two characters) and series. A take reads and
// advances the counter in one step no other station or window can interleave, so two takes never
// return the same number. A take that cannot write says so in its status and returns no number.
DocumentNumber CORRELATIVO_DOCUMENTO(std::string_view doc, Long serie, Long mode);

} // namespace vlm
