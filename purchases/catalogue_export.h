#pragma once

#include "dictionary/records/cataprov.h"

#include <filesystem>
#include <string>
#include <vector>

namespace vlm::purchases {

// The spreadsheet table of one supplier's catalogue.
inline constexpr const char* CatalogueExportName = ".\\EXCEL\\CataProv.dbf";
inline constexpr const char* CatalogueExported = "     SE HA CREADO EL ARCHIVO EN .\\EXCEL\\CATAPROV.DBF || ";
// The table shows the stock of this warehouse, whichever line or warehouse the user looks at.
inline constexpr Long CatalogueStockWarehouse = 1;

// The rows of `supplier`'s catalogue in article and unit code order, each with its supplier's, line's,
// article's and unit's names (blank when the record is gone) and the stock of the stock warehouse (0
// when it has none there).
struct CatalogueRows {
    std::vector<CATAPROV> rows;
    std::string error; // a read that failed; the rows are then not to be written
};
CatalogueRows collectSupplierCatalogue(Long supplier);

// Collects and replaces the whole table in one step, creating its folder when missing. Empty when the
// table was written; otherwise what went wrong, and the table holds what it held before. A table
// written with characters its code page lacks (as "?") names them in `note`, when given.
std::string exportSupplierCatalogue(Long supplier, const std::filesystem::path& table, std::string* note = nullptr);

} // namespace vlm::purchases
