#pragma once

#include "dictionary/engine/file.h"
#include "dictionary/records/kardex.h"
#include "dictionary/work_file_run.h"
#include "sales/admin/monthly_sales.h"

#include <filesystem>
#include <string>
#include <vector>

namespace vlm::sales {

// Every article's sales month by month in one calendar year, each with its last purchase price, left in
// the station's Kardex work file and written where the user can open it.

inline constexpr const char* SalesCostRangeCaption = "RANGO DE FECHAS";
inline constexpr const char* SalesCostRangeRefused = " EL RANGO DE FECHAS DEBE ESTAR DENTRO DEL MISMO AÑO || ";

// One article's months, with the last purchase price of the article in its base unit (0 when none),
// read once, when its row is made.
struct ArticleMonthsCost {
    ArticleMonths sold;
    Real lastPurchase = 0;
};

// The articles sold in the selection's range, every line counted (no list of lines), in article order.
// A read that fails is answered; `rows` are then not to be used.
Status collectMonthlySalesCost(const SalesSelection& selection, std::vector<ArticleMonthsCost>& rows);

Kardex workRow(const ArticleMonthsCost& row);

// Puts the range's rows into the run's work file and writes them as the table `table` (D43). Answers
// empty when both were written, else why not (the work file held elsewhere, a read, the write).
std::string fillMonthlySalesCost(WorkFileRun& run, File<Kardex>& work, const SalesSelection& selection,
    const std::filesystem::path& table, std::string* note = nullptr);

} // namespace vlm::sales
