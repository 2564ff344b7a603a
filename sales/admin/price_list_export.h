#pragma once

#include "dictionary/records/listprec.h"
#include "sales/admin/priced_rows.h"

#include <filesystem>
#include <string>
#include <vector>

namespace vlm::sales {

// The spreadsheet table of the price list, and what the user is told once it is written.
inline constexpr const char* PriceListExportName = ".\\EXCEL\\ListPrec.dbf";
inline constexpr const char* PriceListStopped = "PROCESO DETENIDO: NO SE CREO EL ARCHIVO";
inline constexpr const char* PriceListExported = "   SE HA CREADO EL ARCHIVO ||    EN .\\EXCEL\\LISTPREC.DBF || ";

// The notes that close the table, as the printed list carries them at the foot of each page.
inline constexpr const char* PriceChangeNote = "* SUJETO A VARIACION DE PRECIO";
inline constexpr const char* TaxIncludedNote = "LOS PRECIOS INCLUYEN EL IGV";

// One price as the table holds it. The price goes unconverted, so its currency mark names the currency
// it is in: "S/" for soles, the currency's own symbol for any other (its code when the currency is gone),
// never soles for a price in dollars.
LISTPREC priceListRow(const PricedRow& row);

// The table's rows: every price marked for the list, in the order given, then the two notes.
std::vector<LISTPREC> priceListTable(const std::vector<PricedRow>& rows);

// Why a price the table's column cannot hold refuses the export, naming its article; empty when every
// price fits.
std::string priceThatDoesNotFit(const std::vector<PricedRow>& rows);

// The export: every price marked for the list in the order of line, article and unit, from the first,
// written in one step in place of the previous table, its folder made when missing. Empty when written;
// otherwise why not, and the previous table stays as it was. Characters the table's code page lacks
// (written as "?") are named in `note`. Stopped through `progress`, it writes nothing.
std::string exportPriceList(
    const std::filesystem::path& table, std::string* note = nullptr, PassProgress* progress = nullptr);

} // namespace vlm::sales
