#pragma once

#include "dictionary/engine/file.h"
#include "dictionary/records/cabmov.h"
#include "dictionary/records/kardex.h"
#include "dictionary/work_file_run.h"
#include "sales/admin/sales_report_rows.h"
#include "sales/admin/sales_selection.h"

#include <string>
#include <vector>

namespace vlm::sales {

// The credit notes of a range: by line (the sales report's lines, in soles) or one row per note.

// What the credit-note report selects: the notes of the range, annulled ones left out, of any movement
// kind, by transaction (0: all), warehouse and client; the line filters serve the report by line only.
SalesSelection creditNoteSelection(StdDate from, StdDate to, Long warehouse, Long transaction, Long contact);

// One note as its summary prints it: its total as stored, in its own currency, and the document it
// corrects, such as "FA 002-0000345".
struct CreditNoteTotal {
    SoldDocument document;
    Long client = 0;
    Real total = 0;
    std::string reference;
};

// The document a note corrects, written as the summary prints it: its type as stored (two characters,
// blanks kept), a blank, the series in three digits and the number in seven, with leading zeros.
std::string correctedDocument(const CabMov& note);

// The selection's notes, one row each whether or not they have lines.
Status collectCreditNoteTotals(const SalesSelection& selection, std::vector<CreditNoteTotal>& rows);

Kardex workRow(const CreditNoteTotal& row);

// Fills the run's work file with the selection's note lines in soles (`detailed`, the line filters
// applying) or its notes as stored. Refused, writing nothing, when another window holds the work file
// (D10) or a read fails.
Status fillCreditNoteWorkFile(WorkFileRun& run, File<Kardex>& work, const SalesSelection& selection, bool detailed);

} // namespace vlm::sales
