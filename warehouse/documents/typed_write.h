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
// no balance. In the write's own transaction it takes away the month ends of the pairs the record
// touched as it stood and as written (TouchedPairs), and keeps every line on its header's date: a header
// takes its lines to the date written, a line is given its header's, whatever was typed there. So the
// store's mark that its lines carry their headers' dates stays, and one repair sends no other pair's
// kardex back to the first day. A write that fails or a station that dies leaves everything as it was.
// A record written back with every field a walk reads as it stands (a note or the printed mark changed,
// or nothing) takes nothing away.
IntegrityResult writeAsTyped(
    File<CabMov>& written, const std::function<IntegrityResult()>& write, TypedWrite kind = TypedWrite::Change);
IntegrityResult writeAsTyped(
    File<DetMov>& written, const std::function<IntegrityResult()>& write, TypedWrite kind = TypedWrite::Change);

} // namespace vlm::warehouse
