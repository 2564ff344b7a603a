#pragma once

#include "dictionary/records/clientes.h"
#include "dictionary/records/contacto.h"
#include "dictionary/records/zona.h"

#include <filesystem>
#include <string>
#include <vector>

namespace vlm::masters {

// The spreadsheet table of the clients assigned to salesmen.
inline constexpr const char* ClientExportName = ".\\EXCEL\\Clientes.dbf";

// One client as the table holds it: the contact's own data and its zone's name as the district.
CLIENTES clientRow(const Contacto& contact, const Zona& zone);

// The rows of the clients linked to `salesman` (0: to every salesman), one per link, in the order of
// salesman and client codes; a link whose contact is gone gives no row, a contact without a zone an
// empty district.
struct ClientRows {
    std::vector<CLIENTES> rows;
    std::string error; // a read that failed; the rows are then not to be written
};
ClientRows collectClientRows(Long salesman);

// Replaces the whole table with `rows` in one step, creating its folder when missing. Empty when the
// table was written; otherwise what went wrong, and the table holds what it held before. A table written
// with characters its code page lacks (as "?") names them in `note`, when given.
std::string writeClientTable(
    const std::filesystem::path& table, const std::vector<CLIENTES>& rows, std::string* note = nullptr);

// The export: collects and writes. Empty on success, else the reason; `note` as writeClientTable gives it.
std::string exportClients(Long salesman, const std::filesystem::path& table, std::string* note = nullptr);

} // namespace vlm::masters
