#pragma once

#include "dictionary/ledger/ledger.h"
#include "sales/documents/credit_note_account.h"
#include "sales/documents/reports/sale_print.h"

namespace vlm::sales {

// The note takes the number of its own series at its first print, before the page that shows it.
inline constexpr warehouse::MovementPrint PRINT_NC_ITEMS { "PRINT_NC_ITEMS", CreditNoteItemsPrint.printedMessage, true,
    creditNoteLayout, warehouse::LockTitle };

// The print of a credit note by items: its first print also takes the note's total off the receivable
// of the document it corrects, in the same transaction, and tells the user afterwards when nothing was
// taken off. A note without lines prints one empty line and is still marked, numbered and applied.
class CreditNotePrintJob final : public SalePrintJob {
public:
    CreditNotePrintJob(const warehouse::MovementPrint& print, Long nromov);

    bool openFiles(ReportFrame& frame) override;

protected:
    warehouse::PrintStart printSteps(warehouse::StockFiles& files, Long nromov) override;

private:
    ledger::LedgerFiles accounts_;
};

} // namespace vlm::sales
