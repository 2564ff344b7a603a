/*
 * Edits the header of a debit note whose amounts come from typed bases instead of lines. A request
 * is first checked against the print lock, a new note is primed with its date and number, and
 * accepting the referenced number fills in client data. At OK, checkRecord works out the amounts
 * in the buffer, which the store then writes through changeDebitNote.
 */
#include "sales/documents/windows/debit_note_form.h"

#include "dictionary/document_numbering.h"
#include "dictionary/globals.h"
#include "dictionary/whole_figures.h"
#include "sales/documents/debit_note.h"
#include "sales/documents/note_amounts.h"
#include "sales/documents/note_reference.h"
#include "sales/documents/windows/boleta_header_form.h"
#include "shell/support/process/question_presenter.h"
#include "warehouse/documents/movement_rules.h"
#include "warehouse/documents/windows/stock_document_stores.h"
#include "warehouse/documents/windows/stock_header_form.h"

namespace vlm::sales {

UPDATECABND::UPDATECABND()
    : SaleHeaderForm("UPDATECABND", layout(), "UpdateCabecera_Salidas", SaleCodes::Picked)
{
    // Puts the form over a store that writes with changeDebitNote, the debit note's own rule for a
    // header change.
    formOver(cab, std::make_unique<warehouse::StockHeaderStore>(cab, &changeDebitNote));
    useFile(referenced);
    keepHistoryOnNames({ Number, Date, Warehouse, DocumentCode, Series, DocumentNumber, RefCode, RefSeries, RefNumber,
        Contact, Condition, Salesman, ExemptBase, TaxedBase });
}

WindowLayout UPDATECABND::layout()
{
    using namespace warehouse;
    std::vector<ControlDecl> general = numberAndDateRows(Number, Date);
    appendRows(general, warehouseRows());
    appendRows(general, legalDocumentRows(DocumentCode, DocumentPick, Series, DocumentNumber));
    appendRows(general, referenceRows("FACTURA :", "Documento de Referencia"));
    appendRows(general, partyRows("@s60"));
    appendRows(general,
        { prompt("CONCEPTO :"),
            memo("CAB:Observacion").named(Concept).withTip("Se imprimen solo las 8 primeras lineas"), prompt(" BIOE :"),
            entry("CAB:BIOE", WholePositiveAmountPicture)
                .named(ExemptBase)
                .withTip("Base Imponible de Operaciones Exoneradas"),
            prompt("BIOG :"),
            entry("CAB:BI", WholePositiveAmountPicture)
                .named(TaxedBase)
                .withTip("Bases Imponible de Operaciones Gravadas") });
    return movementHeaderLayout(Sheet, std::move(general));
}

// The lock is told before any right is asked, for every request.
bool UPDATECABND::admitsRequest()
{
    const CabMov* handed = request().recordAs<CabMov>();
    if (!handed || handed->IMPRESO != "SI")
        return true;
    questionPresenter().tell({ warehouse::LockTitle, PrintedNoteMessage });
    return false;
}

void UPDATECABND::primeFields()
{
    // The number is only peeked at here, so showing it in the form does not yet take it.
    primeDebitNote(cab.rec, today(), CORRELATIVO_DOCUMENTO(DebitNoteCode, 1, PeekNumber).number);
}

// Accepting the referenced number (by hand or in OK's pass) fills what the note lacks from it.
bool UPDATECABND::checkEntry(int control)
{
    if (control == RefNumber) {
        // The result is not looked at: a reference that fills nothing is still accepted. The
        // refresh follows in either case, to show what the buffer now holds.
        takeReferenceDefaults(referenced, con, vnc, cab.rec);
        setForceRefresh(true);
        refresh();
    }
    return true;
}

bool UPDATECABND::checkRecord()
{
    // Worked out again at each check, so the amounts follow the bases as last typed; the record is
    // never refused here.
    noteAmounts(cab.rec);
    return true;
}

} // namespace vlm::sales
