#pragma once

#include "dictionary/ledger/ledger.h"
#include "dictionary/records/cabmov.h"
#include "sales/documents/first_print.h"
#include "warehouse/documents/stock_actions.h"

#include <optional>
#include <string>

namespace vlm::sales {

// A credit note takes its total off the receivable of the document it corrects when it is first
// printed, as a payment line of kind "NC", and gives it back when it is annulled. Both run inside the
// caller's transaction (the print's, the annulment's), through the account ledger, so the receivable's
// payments always equal the sum of its lines.

// Why a note was neither applied nor reversed. The print or the annulment still completes; the user is
// told after the commit.
enum class CreditSkip {
    None,
    Annulled, // an annulled note is never applied
    NoReceivable, // no receivable of the note's client for the document it names
    NotSoles, // the receivable is not kept in soles: the note's amount cannot be taken off as it is
    AlreadyApplied, // a reprint after the document tools opened the note again
    NeverApplied, // annulled before it ever took its number: nothing was taken off
    LineMissing, // the receivable holds no line of this note
};

// What applying or reversing a note came to. A result that is not done (a failed write, or a refusal)
// must undo the caller's whole action.
struct CreditEffect {
    warehouse::ActionResult action;
    CreditSkip skipped = CreditSkip::None;
    std::string notice; // what to tell the user after the commit when something was skipped
    Long account = 0; // the receivable's movement number, when found

    bool done() const { return action.done(); }
};

inline constexpr const char* CreditNoticeTitle = "CTA CTE";

// The note's series and number as its payment line names it: "001-000045". Nothing for a series past
// 999 or a number past 999999, which the line's ten characters cannot hold.
std::optional<std::string> creditLineNumber(const CabMov& note);

// Takes the printed note's total off its receivable (an account of the sales kind) with one line of kind
// "NC", dated with the note's date, in soles. The note counts once, for its total as it stands: a line
// it left on another receivable, or for another amount or date, at an earlier print (the note reopened
// and its reference, client or lines changed) is taken back first. Applies nothing to an annulled note
// or to a receivable not in soles. A number the line cannot hold refuses.
CreditEffect applyCreditNote(ledger::LedgerFiles& files, const CabMov& note);
// Removes the note's own line from whichever receivable holds it, giving its amount back, when the
// note had taken its number (only then was it applied). `note` is the note as it stands, annulled or not.
CreditEffect reverseCreditNote(ledger::LedgerFiles& files, const CabMov& note);

// The print effects of a credit note: its application; `effect` keeps what it came to, for the notice.
PrintEffects creditNoteEffects(ledger::LedgerFiles& files, CreditEffect& effect);

// Annuls the note: the marks first, then its application reversed, in one transaction. An annulled note
// is refused; a printed one may be annulled.
CreditEffect annulCreditNote(warehouse::StockFiles& stock, ledger::LedgerFiles& files, Long nromov, StdDate day);

} // namespace vlm::sales
