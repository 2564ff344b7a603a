#pragma once

#include "dictionary/file_decl.h"
#include "dictionary/file_names.h"
#include "dictionary/record.h"

namespace vlm {

// SISCONT journal import file, one 239-character line per record. Each SISCONT export names the file
// (under .\SisCont\) just before it writes.
#define VLM_MSISCONT_FIELDS(X) X(TEXTO, String<239>, "")
VLM_RECORD(MSISCONT, VLM_MSISCONT_FIELDS)
static_assert(recordFieldCount<MSISCONT>() == 1 && recordSize<MSISCONT>() == 239);

inline constexpr FileDecl MSISCONT_file { "MSISCONT", "TXT", FileKind::Text, FilePlace::RunTime, Create | Thread | Oem,
    "", &Gd_File_PC_MSISCONT, MSISCONT::fieldDefs, std::span<const KeyDef> {} };
VLM_FILE_OF(MSISCONT, MSISCONT_file)
VLM_RECORD_OPS_OF(MSISCONT)

} // namespace vlm
