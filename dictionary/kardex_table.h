#pragma once

#include "dictionary/file_decl.h"
#include "dictionary/records/kardex.h"

#include <filesystem>
#include <string>
#include <vector>

namespace vlm {

// The station's Kardex work file as a dBase table in the TEMPORAL folder: where a window tells the user
// to work with the rows it left there, the user gets them in a file a spreadsheet opens (D43).
inline constexpr FileDecl KardexTable_file { "KARDEX", "KAR", FileKind::DBase, FilePlace::LocalExport,
    Create | Thread | Oem, ".\\TEMPORAL\\KARDEX.DBF", nullptr, Kardex::fieldDefs, std::span<const KeyDef> {} };
inline constexpr const char* KardexTableShown = ".\\TEMPORAL\\KARDEX.DBF";
inline constexpr const char* KardexTableWritten = "TRABAJAR CON EL ARCHIVO .\\TEMPORAL\\KARDEX.DBF";

// Writes `rows` as the table, replacing the previous one in one step: answers empty when written, else
// why not, and the previous table stays. `note` names characters the table could not hold.
std::string writeKardexTable(const std::vector<Kardex>& rows, const std::filesystem::path& table, std::string* note);

} // namespace vlm
