/*
 * Declares the layout of a keyless dBase export with a fixed local path. The field list sets the
 * columns, and the file declaration adds the path and flags.
 */
#pragma once

#include "dictionary/file_decl.h"
#include "dictionary/record.h"

namespace vlm {

// Spreadsheet export: the sale prices beside the last purchase price.
#define VLM_VTACOM_FIELDS(X)                                                                                           \
    X(LINEA, String<40>, "")                                                                                           \
    X(ARTICULO, String<40>, "")                                                                                        \
    X(UNIDAD, String<10>, "")                                                                                          \
    X(MONEDA, String<3>, "")                                                                                           \
    X(COMPRA, Real, "")                                                                                                \
    X(UTILIDAD, Real, "")                                                                                              \
    X(VENTA, Real, "")
// The strings make 93 bytes and three Real of 8 make 24, hence 117.
VLM_RECORD(VTACOM, VLM_VTACOM_FIELDS)
static_assert(recordFieldCount<VTACOM>() == 7 && recordSize<VTACOM>() == 117);

// The null pointer goes with the literal path: no global supplies this name. The doubled
// backslashes are C++ escapes, so the path is relative and starts at the current directory.
inline constexpr FileDecl VTACOM_file { "VTACOM", "EX7", FileKind::DBase, FilePlace::LocalExport, Create | Thread | Oem,
    ".\\EXCEL\\VtaCom.dbf", nullptr, VTACOM::fieldDefs, std::span<const KeyDef> {} };
VLM_FILE_OF(VTACOM, VTACOM_file)
VLM_RECORD_OPS_OF(VTACOM)

} // namespace vlm
