#pragma once

#include "dictionary/engine/file.h"
#include "dictionary/records/kardex.h"
#include "dictionary/work_file_run.h"
#include "sales/admin/priced_rows.h"

#include <optional>
#include <string>
#include <vector>

namespace vlm::sales {

// One price as the printed list shows it.
struct PrintedPrice {
    std::string mark;
    Long article = 0;
    std::string articleName;
    std::string unit;
    Real price = 0;

    bool operator==(const PrintedPrice&) const = default;
};

// One printed row: two prices of one line side by side, the right one missing when the line has no
// more. The line's second name orders and groups the list; its name heads the group.
struct PrintedPair {
    std::string lineSecondName;
    std::string lineName;
    PrintedPrice left;
    std::optional<PrintedPrice> right;

    bool operator==(const PrintedPair&) const = default;
};

// Lays out prices read in the order of line, name and unit in two columns: the prices marked for the
// list are paired within each line code in that order, the first of each pair on the left; a line with
// an odd count ends with a row whose right half is empty. The pairing restarts at each line code, so two
// lines sharing a second name never share a row, even though they print under one heading.
std::vector<PrintedPair> foldInTwoColumns(const std::vector<PricedRow>& rows);

// The row of the station's work file a printed row is kept in for the report.
Kardex workRow(const PrintedPair& pair);

// Fills the work file of the run with the price list in two columns, every price marked for the list
// from the first; refused, writing nothing, when another window holds the work file (D10).
Status fillPriceListWorkFile(WorkFileRun& run, File<Kardex>& work);

} // namespace vlm::sales
