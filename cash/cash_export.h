#pragma once

#include "cash/cash_selection.h"
#include "dictionary/records/movcaja.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace vlm::cash {

// The export's table as the user knows it, and the copy named after the box and the currency
// (".\EXCEL\CJA01SOL.DBF"), both under the installation's EXCEL folder.
inline constexpr const char* CashExportTable = ".\\EXCEL\\MovCaja.dbf";
std::string cashExportCopy(Long box, std::string_view currency);
inline constexpr const char* CashExportStopped = "PROCESO DETENIDO: NO SE CREO EL ARCHIVO";

// A box the two digits of the copy's name and of the CAJA column cannot hold (above 99, or below 0)
// stops the export, naming it: a "##" would mix boxes up.
std::optional<std::string> boxRefusal(Long box);

// One spreadsheet row per movement of the selection, by date, with the names of its box and account
// (blank when missing).
struct CashExportRows {
    std::vector<MOVCAJA> rows;
    std::string error;
};
CashExportRows cashExportRows(const CashSelection& selection);

// Writes the table and its copy together: both are new, or both stay as they were. Empty when both
// were written, else why not, naming the file that could not be written; `note` tells the characters the tables' code
// page could not hold. Stopped through the selection's progress, it writes neither.
std::string exportCash(const CashSelection& selection, std::string* note);

} // namespace vlm::cash
