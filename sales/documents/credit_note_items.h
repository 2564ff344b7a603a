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

// Writes a changed header of a credit note by items with its totals recomputed from its lines, as any
// sales header; a note by text is refused (its typed amounts would be cleared) and left as it was.
warehouse::ActionResult changeItemsNoteHeader(
    warehouse::StockFiles& files, File<CabMov>& header, const LinkSnapshot& snapshot);

} // namespace vlm::sales
