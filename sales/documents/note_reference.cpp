#include "sales/documents/note_reference.h"

#include "dictionary/legal_number.h"
#include "sales/documents/boleta_header.h"

namespace vlm::sales {

bool takeReferenceDefaults(File<CabMov>& refs, File<Contacto>& con, File<VenClien>& links, CabMov& note)
{
    note.FCHDOC = note.FECHA;
    refs.clear();
    refs.rec.DOCCOD = note.REFCOD.view();
    refs.rec.SERIE = note.REFSER;
    refs.rec.NUMERO = note.REFNUM;
    if (!readIssued(refs, false))
        return false;
    if (contactOf(note) == 0)
        note.CONCOD = contactOf(refs.rec);
    applyClientDefaults(con, links, note);
    return true;
}

} // namespace vlm::sales
