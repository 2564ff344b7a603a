#pragma once

#include "dictionary/engine/file.h"
#include "dictionary/integrity.h"
#include "dictionary/pass_progress.h"
#include "dictionary/records/cabmov.h"
#include "dictionary/records/detmov.h"

#include <functional>

namespace vlm::warehouse {

// A movement line carries its header's date (FECHA), so that an article's lines read by article and
// date (KeyArticulo_Fecha) come by their headers' dates: every writer of lines dates them here, and a
// header whose date changes takes its lines with it.

// Gives `line` its header's date, before it is written.
void dateLine(DetMov& line, const CabMov& header);

// Writes `header`'s date on each of its lines that carries another, inside the caller's transaction:
// after a header's date (or number) was written.
Status redateLines(File<DetMov>& det, const CabMov& header);

// Lines an older version left with a date that is no longer their header's (their header re-dated
// afterwards) are put right once per store, by one pass over every line, the first time a card or count
// sheet of this version runs there; the store keeps a mark of it and no station passes again. Lines left
// without a date (0) are not this pass's: a card dates those of its articles, found by the key. Told to
// `progress` as it goes; stopped there, the store stays unmarked (what was dated stays dated). Two
// stations passing at once each date what they find and mark the store once. A header or line written
// as typed (writeAsTyped) while the pass runs leaves the store unmarked: the pass may have read that
// line before the write, and the next one looks again.
Status dateLinesOfOlderVersions(PassProgress* progress = nullptr);

// Whether the store carries that mark.
Status linesOfOlderVersionsDated(bool& dated);

// Writes a header or line as typed (`write`, through `written`: the repair forms), which may part a
// line from its header's date: in the same transaction the mark is taken away, so that the next card
// or count sheet passes over every line again, and the write is counted, so that a pass under way does
// not mark the store over it. A write that fails or a station that dies leaves the mark as it was.
IntegrityResult writeAsTyped(FileHandle& written, const std::function<IntegrityResult()>& write);

} // namespace vlm::warehouse
