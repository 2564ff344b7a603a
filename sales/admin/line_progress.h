#pragma once

#include "dictionary/engine/file.h"
#include "dictionary/records/kardex.h"
#include "dictionary/work_file_run.h"
#include "sales/admin/sales_selection.h"

#include <vector>

namespace vlm::sales {

// How far each article of the listed product lines has come towards its sales objective (the article's
// maximum stock) over a range.

// One article's quantity sold, in its base unit, against its objective.
struct ArticleProgress {
    Long article = 0;
    String<40> name; // blank when the article is gone
    Long unit = 0; // the article's base unit
    Real sold = 0;
    Real objective = 0;
    Real percentage = 0;
};

// How far sales stand from their objective, in percent: above it positive, at it 0, nothing sold -100.
// An objective of 0 gives 0 (D5), never an infinite or undefined figure; no result is a negative zero.
Real progressPercentage(Real sold, Real objective);

// The articles sold in the range under a listed line, in article order, each with its percentage. A read
// that fails is answered; `rows` are then not to be used.
Status collectLineProgress(const SalesSelection& selection, std::vector<ArticleProgress>& rows);

// The work file's row of an article's progress.
Kardex workRow(const ArticleProgress& row);

// Fills the run's work file with the progress of the range's sales. Refused, writing nothing, when
// another window holds the work file (D10) or when a read fails.
Status fillLineProgressWorkFile(WorkFileRun& run, File<Kardex>& work, const SalesSelection& selection);

} // namespace vlm::sales
