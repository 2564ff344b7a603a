/*
 * Derives a note's amounts from its bases: BI 100, BIOE 20, PIGV 18 give TOTAL 138.
 */
#include "sales/documents/note_amounts.h"

#include "dictionary/rounding.h"

namespace vlm::sales {

void noteAmounts(CabMov& note)
{
    note.BIOG = note.BI;
    note.SUBTOT = note.BI + note.BIOE;
    note.IGV = roundCents(note.BIOG * note.PIGV / 100);
    note.TOTAL = note.SUBTOT + note.IGV;
}

} // namespace vlm::sales
