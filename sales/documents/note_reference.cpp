/*
 * Looks up the document a note refers to, either to fill the note's defaults or to refuse a
 * reference to a draft. Both searches set type, series and number on a cleared `refs`, without a
 * transaction.
 */
#include "sales/documents/note_reference.h"

#include "dictionary/legal_number.h"
#include "sales/admin/own_numbers.h"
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

std::string draftReferenceRefusal(File<CabMov>& refs, const CabMov& note)
{
    refs.clear();
    refs.rec.DOCCOD = note.REFCOD.view();
    refs.rec.SERIE = note.REFSER;
    refs.rec.NUMERO = note.REFNUM;
    if (note.REFNUM == 0 || !readIssued(refs, false))
        return {};
    File<NroLegal> taken;
    Status read;
    if (asItsPaperCarries(taken, refs.rec, read))
        return {};
    // A false answer can also mean that the check itself failed; `read` tells that apart from a
    // draft, and the reference is refused either way.
    if (!read)
        return "NO SE PUDO LEER EL NUMERO QUE TOMO EL DOCUMENTO: " + read.message;
    return legalNumberText(NroLegal { 0, refs.rec.DOCCOD, refs.rec.SERIE, refs.rec.NUMERO, 0 })
        + " AUN NO SE IMPRIME: AL IMPRIMIRSE PUEDE TOMAR OTRO NUMERO. IMPRIMALO ANTES DE HACERLE UNA NOTA ||";
}

} // namespace vlm::sales
