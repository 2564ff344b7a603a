#pragma once

#include "dictionary/engine/file.h"
#include "dictionary/fixed_string.h"
#include "dictionary/records/kardex.h"
#include "dictionary/records/krdexres.h"
#include "warehouse/queries/quantity_card.h"
#include "warehouse/queries/query_marks.h"

#include <vector>

namespace vlm::warehouse {

// One article of a count sheet: its line, its name and base unit, and the stock the system holds when
// the sheet is asked to print it (0 when not: the column stays blank).
struct CountSheetRow {
    String<3> lineCode;
    String<40> lineName;
    Long article = 0;
    String<40> articleName;
    Long unit = 0;
    double system = 0;
};

// The general sheet: every balance of the warehouse above 0.01 (the plain stock report's rows), in
// article order. Each balance read is told to `progress`; stopped there, the rows are not whole.
Status generalCountSheet(
    Long warehouse, bool withSystem, std::vector<CountSheetRow>& rows, PassProgress* progress = nullptr);

// The daily sheet: every article the range moved (movedArticles), whatever its stock, with today's
// balance in the warehouse (none for warehouse 0) read through `kre`, the run's hold on the balances
// (holdBalances); the moved set goes into `marks` for its flags.
Status dailyCountSheet(File<KrdexRes>& kre, const CardSelection& selection, bool withSystem,
    std::vector<CountSheetRow>& rows, RunMarks& marks);

// The work file's rows of a sheet.
std::vector<Kardex> countSheetRows(const std::vector<CountSheetRow>& rows);

} // namespace vlm::warehouse
