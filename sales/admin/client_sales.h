#pragma once

#include "dictionary/engine/file.h"
#include "dictionary/records/kardex.h"
#include "dictionary/records/vtasclie.h"
#include "dictionary/work_file_run.h"
#include "sales/admin/sales_selection.h"

#include <array>
#include <filesystem>
#include <string>
#include <vector>

namespace vlm::sales {

// What each client bought of each article of the listed product lines, month by month in one calendar
// year, written as a table for spreadsheets.

inline constexpr const char* ClientSalesShown = ".\\EXCEL\\VTASCLIE.DBF";

// One client (the whole part of the document's contact) and article, in the article's base unit.
struct ClientArticleMonths {
    Long client = 0;
    Long article = 0;
    Long unit = 0; // the article's base unit, 0 when the article is gone
    std::array<Real, 12> months {};
    Real total = 0;
};

// The rows in the order they were first met. A line counts when the line code the sale stored is
// listed, in its base-unit quantity CANTID x EQUIVALENCIA unrounded, into the month of its document's
// date. A read that fails is answered; `rows` are then not to be used.
Status collectClientSales(const SalesSelection& selection, std::vector<ClientArticleMonths>& rows);

Kardex workRow(const ClientArticleMonths& row);

// Gathers the range's rows into the run's work file, then writes them, in the order they were made,
// as the table `table` with the names of the client, article and unit (blank when gone). Answers empty
// when both were written, else why not (the work file held elsewhere, a read, a value too wide for its
// column naming the client, article and column (D40), the write); a table not written leaves the
// previous one as it was.
std::string exportClientSales(WorkFileRun& run, File<Kardex>& work, const SalesSelection& selection,
    const std::filesystem::path& table, std::string* note = nullptr);

} // namespace vlm::sales
