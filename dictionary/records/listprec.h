/*
 * Declares a keyless dBase file for export, with one flat row per price: the record type supplies
 * the field definitions and LISTPREC_file adds the path and flags.
 */
#pragma once

#include "dictionary/file_decl.h"
#include "dictionary/record.h"

namespace vlm {

// Spreadsheet export: the price list. The price takes the writer's default numeric column.
#define VLM_LISTPREC_FIELDS(X)                                                                                         \
    X(M, String<1>, "")                                                                                                \
    X(LINEA, String<40>, "")                                                                                           \
    X(ARTICULO, String<40>, "")                                                                                        \
    X(UNIDAD, String<10>, "")                                                                                          \
    X(MONEDA, String<3>, "")                                                                                           \
    X(PRECIO, Real, "")
// The record size is the plain sum of the widths, 1 + 40 + 40 + 10 + 3 + 8 = 102, so a field
// added, dropped or resized stops the build until the assertion is updated too.
VLM_RECORD(LISTPREC, VLM_LISTPREC_FIELDS)
static_assert(recordFieldCount<LISTPREC>() == 6 && recordSize<LISTPREC>() == 102);

// An empty span stands where keyed files pass their array, since C++ has no arrays of length zero.
// Rows can therefore be reached in file order only, not looked up by key.
inline constexpr FileDecl LISTPREC_file { "LISTPREC", "EX4", FileKind::DBase, FilePlace::LocalExport,
    Create | Thread | Oem, ".\\EXCEL\\ListPrec.dbf", nullptr, LISTPREC::fieldDefs, std::span<const KeyDef> {} };
VLM_FILE_OF(LISTPREC, LISTPREC_file)
VLM_RECORD_OPS_OF(LISTPREC)

} // namespace vlm
