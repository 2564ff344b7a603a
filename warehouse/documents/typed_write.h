#pragma once

#include "dictionary/engine/file.h"
#include "dictionary/integrity.h"
#include "dictionary/records/cabmov.h"
#include "dictionary/records/detmov.h"

#include <functional>

namespace vlm::warehouse {

// What a repair form's write does to its record.
enum class TypedWrite { Add, Change, Delete };

// Writes a movement header or line as typed (`write`, through `written`, whose buffer holds the record
// to write, standing on the stored one unless it is added), the way the record editors do: no posting,
// no balance (the rebuild mends it). The storage engine takes away the month ends of the pairs the write
// touched and keeps the lines on their headers' dates (month_end_guard.h); in the same transaction this
// save keeps those month ends again from the movements, so the kardex and the cards of the pairs it
// touched open at their month ends again at once, without waiting for a rebuild. A write that fails or a
// station that dies leaves everything as it was. `kind` says what the write does to its record.
IntegrityResult writeAsTyped(
    File<CabMov>& written, const std::function<IntegrityResult()>& write, TypedWrite kind = TypedWrite::Change);
IntegrityResult writeAsTyped(
    File<DetMov>& written, const std::function<IntegrityResult()>& write, TypedWrite kind = TypedWrite::Change);

} // namespace vlm::warehouse
