/*
 * Maps an existing dBase file kept by another program onto a record, so its rows can be read as
 * typed fields. The layout has to follow that file, not the needs of this program.
 */
#pragma once

#include "dictionary/file_decl.h"
#include "dictionary/record.h"

namespace vlm {

// The mining site's personnel list, read in file order; never created or written here.
#define VLM_TORVAL_FIELDS(X)                                                                                           \
    X(CODIGO, Real, "CODIGO=N(7.0)")                                                                                   \
    X(CODCIA, String<8>, "")                                                                                           \
    X(OBRA, String<5>, "")                                                                                             \
    X(TIPO, String<10>, "")                                                                                            \
    X(CATEGORIA, String<14>, "")                                                                                       \
    X(NOMBRES, String<40>, "")                                                                                         \
    X(AREA, String<30>, "")                                                                                            \
    X(OCUPACION, String<27>, "")                                                                                       \
    X(FECING, Date, "")
// One Real, 134 bytes of text and a Date give 8 + 134 + 4 = 146 bytes. CODIGO is a whole number of
// up to seven digits, 9999999, which a Real holds exactly, so comparing codes for equality works.
VLM_RECORD(TORVAL, VLM_TORVAL_FIELDS)
static_assert(recordFieldCount<TORVAL>() == 9 && recordSize<TORVAL>() == 146);

// Create is left out, so the file must already be there when it is opened. The path is absolute
// and uses a short 8.3 folder name, so it has to exist in that form on the machine that runs the
// program.
inline constexpr FileDecl TORVAL_file { "TORVAL", "TOR", FileKind::DBase, FilePlace::Outside, Thread | Oem,
    "C:\\CORVAN~1\\MENDALO\\TORVAL\\TORVAL.DBF", nullptr, TORVAL::fieldDefs, std::span<const KeyDef> {} };
VLM_FILE_OF(TORVAL, TORVAL_file)
VLM_RECORD_OPS_OF(TORVAL)

} // namespace vlm
