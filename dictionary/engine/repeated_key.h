#pragma once

#include "dictionary/engine/record_ops.h"
#include "dictionary/file_decl.h"

#include <string>
#include <string_view>

namespace vlm {

// What a clerk reads when a write would repeat the unique key `key` of a file: the file as the firm
// names it and the key's fields with the values the refused record holds, so that the record already
// there can be found ("Ya existe en el archivo .\datos\Precios.tps un registro con LINCOD ABA, ARTCOD 7 y
// UNDCOD 1"). Without a key (-1) it says only that the key repeats one already there.
std::string repeatedKeyText(
    const FileDecl& decl, std::string_view fileName, int key, const RecordOps& ops, const void* record);

} // namespace vlm
