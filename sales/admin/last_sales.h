#pragma once

#include "dictionary/engine/file.h"
#include "dictionary/records/kardex.h"
#include "dictionary/records/ultventa.h"
#include "dictionary/work_file_run.h"
#include "sales/admin/sales_selection.h"

#include <filesystem>
#include <string>
#include <vector>

namespace vlm::sales {

// Each article's sales in each unit it was sold in over a range, with its last sale price and its last
// purchase, written as a table for spreadsheets.

inline constexpr const char* LastSalesShown = ".\\EXCEL\\ULTVENTA.DBF";

// The boletas and facturas of the range sold from a warehouse (0: all) to a client (0: all) under a
// sales transaction (0: every one).
SalesSelection lastSalesSelection(StdDate from, StdDate to, Long warehouse, Long contact, Long transaction);

// One article in one unit, in that unit: the quantity sold, the price of its last line in the order
// the sales were read (date, number whatever the series, line) in that document's currency, its total
// in soles, the average price in soles (0 for no quantity, D5) and the last purchase price of the
// article in that unit.
struct LastSale {
    Long article = 0;
    Long unit = 0;
    String<3> line; // of the first line read
    Real quantity = 0;
    Real lastPrice = 0;
    Real totalSoles = 0;
    Real averagePrice = 0;
    Real lastPurchase = 0;
};

// The rows by article and unit. A read that fails is answered; `rows` are then not to be used.
Status collectLastSales(const SalesSelection& selection, std::vector<LastSale>& rows);

Kardex workRow(const LastSale& row);

// Gathers the range's rows into the run's work file, then writes them by article and unit as the table
// `table`, with the names of their line, article and unit (blank when gone) and no client: the rows
// are not split by client. Answers empty when both were written, else why not (another window holding
// the work file, a read, a value too wide for its column naming the article and column (D40), the
// write); a table not written leaves the previous one as it was. `note` names characters the table
// could not hold.
std::string exportLastSales(WorkFileRun& run, File<Kardex>& work, const SalesSelection& selection,
    const std::filesystem::path& table, std::string* note = nullptr);

} // namespace vlm::sales
