#pragma once

#include "dictionary/engine/file.h"
#include "dictionary/records/cabmov.h"
#include "dictionary/records/cctacte.h"
#include "dictionary/records/contacto.h"

namespace vlm::warehouse {

// What a document's form does after its contact was checked for debts.
enum class DebtorStep {
    GoOn, // no debt, or a contact created today who has now been shown it
    EndForm, // a debt: the form ends cancelled, leaving nothing of a new document
    Stay, // the accounts could not be read: the user was told why and stays on the contact
};

// Shows the first overdue receivable of the document's contact, with the stop hand, against the
// document's date as it stands now; `contact` is the contact's record as read.
DebtorStep checkDocumentContact(File<CCtaCte>& ccc, const CabMov& header, const Contacto& contact);

} // namespace vlm::warehouse
