#include "sales/documents/windows/credit_note_header_form.h"

#include "dictionary/document_numbering.h"
#include "dictionary/globals.h"
#include "sales/documents/credit_note_items.h"
#include "sales/documents/credit_note_kind.h"
#include "sales/documents/debit_note.h"
#include "sales/documents/note_reference.h"
#include "shell/support/process/question_presenter.h"
#include "warehouse/documents/movement_rules.h"

namespace vlm::sales {

UPDATECABNC_ITEMS::UPDATECABNC_ITEMS()
    : SaleHeaderForm("UPDATECABNC_ITEMS", layout(), &changeItemsNoteHeader)
{
    useFile(refs_);
}

// A printed note opens for nothing; a note by text opens for no change here, as a change would recompute
// its typed amounts from lines it does not have.
bool UPDATECABNC_ITEMS::admitsRequest()
{
    const CabMov* handed = request().recordAs<CabMov>();
    if (!handed)
        return true;
    if (handed->IMPRESO == "SI") {
        questionPresenter().tell({ warehouse::LockTitle, PrintedNoteMessage });
        return false;
    }
    File<DetMov> lines;
    if (originalRequest() != Request::Change || !lines.open())
        return true; // the form's own opening reports a file that does not open
    const auto other = otherKindRefusal(NoteKind::ByItems, noteKind(lines, *handed));
    if (other)
        questionPresenter().tell({ NoteKindTitle, *other });
    return !other;
}

void UPDATECABNC_ITEMS::primeFields()
{
    primeNewCreditNote(cab.rec, today(), CORRELATIVO_DOCUMENTO("NC", 1, PeekNumber).number);
}

bool UPDATECABNC_ITEMS::checkEntry(int control)
{
    if (control != ReferenceNumber)
        return true;
    if (const std::string refused = draftReferenceRefusal(refs_, cab.rec); !refused.empty()) {
        questionPresenter().tell({ DraftReferenceTitle, refused });
        return false;
    }
    if (takeReferenceDefaults(refs_, con, vnc, cab.rec)) {
        setForceRefresh(true);
        refresh();
    }
    return true;
}

} // namespace vlm::sales
