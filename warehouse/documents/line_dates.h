#pragma once

#include "dictionary/engine/file.h"
#include "dictionary/integrity.h"
#include "dictionary/pass_progress.h"
#include "dictionary/records/cabmov.h"
#include "dictionary/records/detmov.h"
#include "dictionary/records/estado.h"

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
// as typed (writeAsTyped) meanwhile keeps its lines on its header's date in its own transaction, and the
// pass dates what it found from the headers as they stand then, so neither parts a line from its date.
// A write counted by countTypedWrite while the pass runs leaves the store unmarked: the pass may have
// read that write's line before it, and the next one looks again.
Status dateLinesOfOlderVersions(PassProgress* progress = nullptr);

// A store that holds no movement line yet gets the mark at once: every line it will hold is written by
// this version or a later one, dated, so its first kardex and cards open at its month ends without a
// pass. A store with lines is left as it is.
Status markNewStoreDated();

// Whether the store carries that mark.
Status linesOfOlderVersionsDated(bool& dated);

// Inside the caller's transaction, for a writer that may leave a line parted from its header's date
// (none of this version's writers does; writeAsTyped keeps them in step): the mark is taken away and the
// write counted, so that a pass under way does not mark the store over it.
Status countTypedWrite(File<Estado>& est);

} // namespace vlm::warehouse
