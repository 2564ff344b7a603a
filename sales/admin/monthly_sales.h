#pragma once

#include "dictionary/engine/file.h"
#include "dictionary/records/articulo.h"
#include "dictionary/records/kardex.h"
#include "dictionary/work_file_run.h"
#include "sales/admin/sales_selection.h"

#include <array>
#include <vector>

namespace vlm::sales {

// The monthly sales of each article of the product lines the user keeps listed, over a range inside one
// calendar year.

inline constexpr const char* MonthlyRangeCaption = "ERROR";
inline constexpr const char* MonthlyRangeRefused = " ERROR EN RANGO DE FECHAS ||";

// Whether a range can be reported month by month: forwards and inside one calendar year, so that no
// month of one year falls into the column of the same month of another.
bool monthlyRangeAllowed(StdDate from, StdDate to);

// What the monthly report selects: the sales of the configured transaction exactly (0 is no wildcard
// here), with the user's warehouse, document type and client.
SalesSelection monthlySelection(StdDate from, StdDate to, Long warehouse, const std::string& document, Long contact,
    Long transaction, const std::string& movementKind = "SALIDA");

// One article's quantities sold, in its base unit, per month of the year and in all.
struct ArticleMonths {
    Long article = 0;
    String<3> line; // the article's own line, blank when the article is gone
    Long unit = 0; // the article's base unit
    std::array<Real, 12> months {};
    Real total = 0;
};

// A new row of an article, as the file holds it (a cleared article when gone).
void startMonths(ArticleMonths& row, const DetMov& line, const Articulo& article);
// Adds a line's base-unit quantity, CANTID x EQUIVALENCIA unrounded, to the month of its document's date.
void addToMonths(ArticleMonths& row, const CabMov& header, const DetMov& line);

// The articles sold in the selection's range, in article order. A line counts when the line code the sale
// stored is listed (not the article's line of today), in its base-unit quantity, CANTID x EQUIVALENCIA
// unrounded, into the month of its document's date. A read that fails is answered; `rows` are then not
// to be used.
Status collectMonthlySales(const SalesSelection& selection, std::vector<ArticleMonths>& rows);

// The work file's row of an article's months.
Kardex workRow(const ArticleMonths& row);

// Fills the run's work file with the monthly sales of the range, which the caller has checked. Refused,
// writing nothing, when another window holds the work file (D10) or when a read fails.
Status fillMonthlySalesWorkFile(WorkFileRun& run, File<Kardex>& work, const SalesSelection& selection);

} // namespace vlm::sales
