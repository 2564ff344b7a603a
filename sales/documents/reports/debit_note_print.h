#pragma once

#include "sales/documents/debit_note.h"
#include "shell/support/report/report_layout.h"
#include "warehouse/documents/reports/movement_print_job.h"

namespace vlm::sales {

// A note by text on its pre-printed form: its own series and number, the factura it refers to, the
// client with address, zone and RUC and the date in words at the head; the concept (the first eight
// lines of it), the amount in words, the exempt base, the taxed base under "SUB TOTAL :", the IGV with
// its percent and the total in the body.
ReportLayout noteByTextLayout();

// A debit note takes the legal number of its own type and series at its first print, which also makes
// it its client's receivable; it prints one body, the concept, in place of lines.
inline constexpr warehouse::MovementPrint PRINT_ND { "PRINT_ND", TextNotePrint.printedMessage, true, noteByTextLayout,
    warehouse::LockTitle, debitNotePrintSteps, true };

} // namespace vlm::sales
