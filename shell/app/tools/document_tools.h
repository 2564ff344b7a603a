#pragma once

#include "dictionary/engine/file.h"
#include "dictionary/pass_progress.h"
#include "dictionary/records/cabmov.h"
#include "dictionary/records/detmov.h"
#include "dictionary/std_date.h"
#include "shell/app/tools/pass_report.h"

#include <span>

namespace vlm::tools {

// The three repair tools over the movement files. They write the records directly: no integrity
// procedures, and no stock balance, account or catalogue entry is touched; a deletion takes away the
// month ends of the pairs it touched, which no longer sum their movements. Movement numbers of zero or
// below are ignored and a number without a header is skipped, since the user types them by hand.
// The files must be open.

// Deletes each numbered movement, its lines first and then its header, whatever its kind or state. A
// movement goes whole or not at all: a line that cannot be deleted leaves the movement as it was.
// The movements go together: stopped through `progress`, the pass deletes none.
PassReport deleteMovements(
    File<CabMov>& cab, File<DetMov>& det, std::span<const Long> numbers, PassProgress* progress = nullptr);

// Closes every movement dated from `from` to `to` by marking it printed ("SI"), the lock that the
// document forms honour; movements already closed are written again. The range is written in one go:
// stopped through `progress`, it closes none. Each movement is marked as the pass read it and held
// until the range commits (D57): a movement another station changed since the pass read it (on a
// server, where the store is not held whole) is left open and named in the report.
PassReport closeDocuments(File<CabMov>& cab, StdDate from, StdDate to, PassProgress* progress = nullptr);

// Opens each numbered movement to changes again by marking it not printed ("NO").
// Stopped through `progress`, it enables none.
PassReport reopenDocuments(File<CabMov>& cab, std::span<const Long> numbers, PassProgress* progress = nullptr);

} // namespace vlm::tools
