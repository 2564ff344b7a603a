#pragma once

#include "dictionary/ledger/document_account.h"
#include "dictionary/records/cabmov.h"
#include "dictionary/records/contacto.h"
#include "dictionary/records/venclien.h"
#include "sales/documents/first_print.h"

#include <string>

namespace vlm::sales {

inline constexpr const char* DebitNoteCode = "ND";

// A debit note adds to a factura what the client owes: it is printed once, and that print makes it the
// client's receivable under the note's own movement number.
inline constexpr const char* PaidReprintMessage
    = " LA NOTA DE DEBITO YA TIENE PAGOS EN CTA CTE || NO SE PUEDE VOLVER A IMPRIMIR ";
inline constexpr const char* PaidAnnulMessage = " LA NOTA DE DEBITO YA TIENE PAGOS EN CTA CTE || NO SE PUEDE ANULAR ";

// A note by text is final once printed: its form opens for nothing. The message as the form gives it.
inline constexpr const char* PrintedNoteMessage = "     DOCUMENTO IMPRESO ||";

// A new debit note dated `day`: type "ND" and series 1 under the number peeked for them, adding to a
// factura of the configured series still to be named; soles, the configured warehouse and IGV.
void primeDebitNote(CabMov& note, StdDate day, Long peekedNumber);

// What the document a note refers to gives it: read through `referenced` (never the note's own
// buffer), the first header of the referenced type, series and number; a note without client takes
// that document's client, then an empty condition and salesman come from the client. Codes already
// given stay, and a reference that names nothing changes nothing. The document date follows the
// note's date in any case. Answers whether the referenced document was found.
bool takeReferenceDefaults(File<CabMov>& referenced, File<Contacto>& con, File<VenClien>& links, CabMov& note);

// Writes the note in `header`'s buffer (read earlier, snapshot taken then) with the amounts its typed
// bases give; one printed meanwhile by another station is refused.
warehouse::ActionResult changeDebitNote(
    warehouse::StockFiles& files, File<CabMov>& header, const LinkSnapshot& snapshot);

// The factura a note adds to, as its receivable names it: "FA 001-0000123".
std::string debitNoteReference(const CabMov& note);

// The receivable of a printed note: its total owed by its client (the whole part of its code) from
// the note's own day, due that same day.
CCtaCte debitNoteReceivable(const CabMov& note);

// The first print of a debit note, in one transaction: the printed lock, its amounts from its typed
// bases, marked printed under the legal number of its own type and series, and its receivable
// written; a reprint after the documents were opened again rewrites that receivable in place, and is
// refused with nothing written once a payment hangs under it.
warehouse::PrintStart debitNotePrintSteps(warehouse::StockFiles& files, Long nromov);

// Annuls the note `note` stands on, as it was read before the user was asked: marked annulled on `day`
// and its receivable removed, in one transaction. Nothing is written when another station changed
// the note since it was read, or when a payment hangs under its receivable (the client would
// otherwise owe on a void note). Payment lines are never touched. A note not marked "NO" (annulled, or
// blank) is left as it is.
warehouse::ActionResult annulDebitNote(File<CabMov>& note, ledger::LedgerFiles& accounts, StdDate day);

} // namespace vlm::sales
