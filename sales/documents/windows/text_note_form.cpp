/*
 * Drives the window for a credit note typed as a text with its two bases. The handed header is
 * judged before anything opens, and a new note gets its starting values from primeFields().
 * Accepting the reference number then fills in what the corrected factura can supply, and
 * checkRecord() works out the amounts last. These steps share cab.rec, the note being edited,
 * while the factura is read through referenced_.
 */
#include "sales/documents/windows/text_note_form.h"

#include "dictionary/document_numbering.h"
#include "sales/documents/note_amounts.h"
#include "sales/documents/note_reference.h"
#include "sales/documents/typed_sale.h"
#include "shell/support/process/question_presenter.h"
#include "warehouse/documents/windows/stock_header_form.h"

namespace vlm::sales {

UPDATECABNC_TEXTO::UPDATECABNC_TEXTO()
    : TypedSaleForm("UPDATECABNC_TEXTO", layout(), "UpdateCabecera_Salidas", textNoteRefusal, true)
{
    // A second handle on the same file as cab: reading the factura through cab would overwrite the
    // note being typed.
    useFile(referenced_);
    keepHistoryOn({ controls().number(Number), controls().number(Date), controls().number(Warehouse),
        controls().number(DocumentCode), controls().number(Series), controls().number(DocumentNumber),
        controls().number(RefCode), controls().number(RefSeries), controls().number(RefNumber),
        controls().number(Contact), controls().number(Condition), controls().number(Salesman),
        controls().number(ExemptBase), controls().number(TaxedBase) });
}

WindowLayout UPDATECABNC_TEXTO::layout()
{
    using namespace warehouse;
    std::vector<ControlDecl> general = numberAndDateRows(Number, Date);
    appendRows(general, legalDocumentRows(DocumentCode, DocumentPick, Series, DocumentNumber));
    appendRows(general, warehouseRows());
    appendRows(general, referenceRows("FACTURA :"));
    appendRows(general, partyRows());
    general.push_back(prompt("CONCEPTO :"));
    general.push_back(memo("CAB:Observacion").named(Text).withTip("Se imprimen solo las 8 primeras lineas"));
    general.push_back(prompt("BIOG :"));
    general.push_back(amount("CAB:BI", TaxedBase, "Bases Imponible de Operaciones Gravadas"));
    general.push_back(prompt(" BIOE :"));
    general.push_back(amount("CAB:BIOE", ExemptBase, "Base Imponible de Operaciones Exoneradas"));
    return formLayout(std::move(general), "OK");
}

// A printed note is refused before the rights are asked, whatever the request.
bool UPDATECABNC_TEXTO::admitsRequest()
{
    return admitsHanded();
}

// The number shown is the one the next note of series 1 would take; the note takes its own at its first print.
void UPDATECABNC_TEXTO::primeFields()
{
    primeTextNote(cab.rec, TypedSaleSettings::configured(), today(), CORRELATIVO_DOCUMENTO("NC", 1, PeekNumber).number);
}

bool UPDATECABNC_TEXTO::checkEntry(int control)
{
    // The reference is judged as a whole when its number is accepted; code and series trigger
    // nothing by themselves. A refusal returns before any default is taken, so cab.rec keeps its
    // client, condition and salesman.
    if (control == RefNumber) {
        if (const std::string refused = draftReferenceRefusal(referenced_, cab.rec); !refused.empty()) {
            questionPresenter().tell({ DraftReferenceTitle, refused });
            return false;
        }
        takeReferenceDefaults(referenced_, con, vnc, cab.rec);
        // The defaults went into cab.rec, not into the entries, so the window has to be redrawn to
        // show them.
        setForceRefresh(true);
        refresh();
    }
    return true;
}

bool UPDATECABNC_TEXTO::checkRecord()
{
    // Works on the record itself, so the amounts are stored with the bases they came from.
    noteAmounts(cab.rec);
    return true;
}

} // namespace vlm::sales
