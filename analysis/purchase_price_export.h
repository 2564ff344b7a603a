#pragma once

#include "dictionary/engine/status.h"
#include "dictionary/pass_progress.h"
#include "dictionary/records/vtacom.h"

#include <filesystem>
#include <string>
#include <vector>

namespace vlm::analysis {

// The spreadsheet table of the sale prices beside their last purchase, and what the user is told once it
// is written.
inline constexpr const char* PurchasePriceExportName = ".\\EXCEL\\VtaCom.dbf";
inline constexpr const char* PurchasePriceExported = "   SE HA CREADO EL ARCHIVO ||    EN .\\EXCEL\\VTACOM.DBF || ";
// A price goes into the table unless this warehouse holds none of its article: the firm's main
// warehouse, whichever one a station is configured for.
inline constexpr Long PriceStockWarehouse = 1;
// The table's mark beside a price in soles, as the firm's spreadsheets have always read it; a price in
// another currency is marked with that currency's symbol.
inline constexpr const char* PriceTableSolesMark = "S/.";

// Every price marked for the list ("SI") whose article has stock in the stock warehouse (or no balance
// there at all), in the order of line, article and unit: the line's, article's and unit's names (blank
// when gone), the price's currency mark, the last purchase price of the article in that unit (0 when
// never bought), the line's margin and the price. A read that fails stops the collection and is
// answered. Each price read is told to `progress`; stopped there, the rows are not whole.
Status collectPurchasePriceRows(std::vector<VTACOM>& rows, PassProgress* progress = nullptr);

// Collects and replaces the whole table in one step, creating its folder when missing. Empty when the
// table was written; otherwise why not, and the table holds what it held before. Characters the table's
// code page lacks (written as "?") are named in `note`, when given. Stopped through `progress`, it
// writes nothing and answers why.
std::string exportPurchasePrices(
    const std::filesystem::path& table, std::string* note = nullptr, PassProgress* progress = nullptr);

} // namespace vlm::analysis
