/*
 * Starts a credit note by items from a boleta's defaults and saves later changes to its header,
 * once the stored note has proved to be of the right kind.
 */
#include "sales/documents/credit_note_items.h"

#include "dictionary/engine/transaction.h"
#include "dictionary/globals.h"
#include "sales/documents/boleta_header.h"
#include "sales/documents/credit_note_kind.h"
#include "sales/documents/sale_line_actions.h"

namespace vlm::sales {

void primeNewCreditNote(CabMov& note, StdDate day, Long legalNumber)
{
    // The boleta's defaults go in first, because the fields set below are the note's own and must
    // stand over whatever the boleta gave.
    primeNewBoleta(note, { Gd_CFG_Venta, 1, Gd_CFG_Almacen, Gd_CFG_IGV }, day, legalNumber);
    note.DOCCOD = "NC";
    note.TIPMOV = "";
    note.FCHDOC = day;
    note.REFCOD = "FA";
    note.REFSER = Gd_CFG_SerFA;
    note.REFNUM = 0;
}

warehouse::ActionResult changeItemsNoteHeader(
    warehouse::StockFiles& files, File<CabMov>& header, const LinkSnapshot& snapshot)
{
    Transaction tx({ &files.cab, &files.det, &files.kre, &header });
    if (!tx.started())
        return warehouse::failedAction(tx.status());
    // The kind is judged on the stored header, read through `walk` by movement number, so the
    // values being edited in `header` have no say in it.
    files.walk.clear();
    files.walk.rec.NROMOV = header.rec.NROMOV;
    if (Status s = files.walk.get("CabMov01"); !s)
        return warehouse::failedAction(s);
    if (auto other = otherKindRefusal(NoteKind::ByItems, noteKind(files.det, files.walk.rec))) {
        warehouse::ActionResult refused;
        refused.refusal = *other;
        return refused;
    }
    warehouse::ActionResult result = changeSaleHeader(files, header, snapshot);
    if (!result.done())
        return result;
    if (Status s = tx.commit(); !s)
        return warehouse::failedAction(s);
    return result;
}

} // namespace vlm::sales
