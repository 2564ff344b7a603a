#pragma once

#include "dictionary/integrity.h"
#include "dictionary/records/contacto.h"
#include "dictionary/records/venclien.h"
#include "warehouse/documents/stock_actions.h"

namespace vlm::sales {

// A new credit note by items, dated `day`: series 1 whatever series the configuration gives other
// sales documents, the number peeked for ("NC", 1), no direction (it moves no stock), correcting an
// invoice of the configured series whose number is still to be typed.
void primeNewCreditNote(CabMov& note, StdDate day, Long legalNumber);

// Looks up the document the note names (its type, series and number) through `refs`, a handle of its
// own, so the note being edited stays as it is. When found, a note without a client takes the
// document's, and the client's condition and salesman fill the note's empty ones; codes already
// given stay, whoever the document belongs to. The note's document date follows its date.
bool takeReferenceDefaults(File<CabMov>& refs, File<Contacto>& con, File<VenClien>& links, CabMov& note);

// Writes a changed header of a credit note by items with its totals recomputed from its lines, as any
// sales header; a note by text is refused (its typed amounts would be cleared) and left as it was.
warehouse::ActionResult changeItemsNoteHeader(
    warehouse::StockFiles& files, File<CabMov>& header, const LinkSnapshot& snapshot);

} // namespace vlm::sales
