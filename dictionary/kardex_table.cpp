/*
 * Hands all the rows to DbfFile in one call and turns its status into text.
 */
#include "dictionary/kardex_table.h"

#include "dictionary/dbase/dbf_file.h"

namespace vlm {

std::string writeKardexTable(const std::vector<Kardex>& rows, const std::filesystem::path& table, std::string* note)
{
    const DbfStatus written = DbfFile<Kardex>::writeAll(table, KardexTable_file, rows);
    if (!written)
        return written.message();
    // A failed write has already returned, leaving `note` untouched.
    if (note)
        *note = written.note();
    return {};
}

} // namespace vlm
