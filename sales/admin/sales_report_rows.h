#pragma once

#include "dictionary/engine/file.h"
#include "dictionary/records/cabmov.h"
#include "dictionary/records/detmov.h"
#include "dictionary/records/kardex.h"
#include "dictionary/work_file_run.h"
#include "sales/admin/sales_selection.h"

#include <vector>

namespace vlm::sales {

// The rows of the sales reports: one per document line ("DETALLADO") or one per document ("RESUMIDO").

// What a row says of its document.
struct SoldDocument {
    StdDate date = 0;
    Long movement = 0;
    Long transaction = 0;
    String<2> document;
    Long series = 0;
    Long number = 0;
};

// One line as sold, in soles: a soles line as entered; a line of another currency at its document's
// selling rate, the unit price rounded to the cent and the amount worked out again from it, whatever the
// line's own amount says.
struct SoldLine {
    SoldDocument document;
    String<3> line;
    Long article = 0;
    Long unit = 0;
    Real quantity = 0;
    Real price = 0;
    Real total = 0;
};

// One document: its client (the whole part of its code) and the sum of the soles amounts of the lines
// the selection kept.
struct SoldTotal {
    SoldDocument document;
    Long client = 0;
    Real total = 0;
};

SoldDocument soldDocument(const CabMov& header);
SoldLine soldLine(const CabMov& header, const DetMov& line);

// The selection's lines in the order read, or its documents with at least one line kept.
Status collectSoldLines(const SalesSelection& selection, std::vector<SoldLine>& rows);
Status collectSoldTotals(const SalesSelection& selection, std::vector<SoldTotal>& rows);

Kardex workRow(const SoldLine& row);
Kardex workRow(const SoldTotal& row);

// Fills the run's work file with the selection's lines ("DETALLADO") or documents (any other report
// type). Refused, writing nothing, when another window holds the work file (D10) or a read fails.
Status fillSalesReportWorkFile(WorkFileRun& run, File<Kardex>& work, const SalesSelection& selection, bool detailed);

} // namespace vlm::sales
