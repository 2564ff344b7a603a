/*
 * Describes a nine-column dBase table written out for a spreadsheet instead of being kept as
 * shared data. The field list yields the record type and its field definitions, and the file
 * declaration ties these to a fixed local path. It has no keys, so rows cannot be looked up
 * through an index.
 */
#pragma once

#include "dictionary/file_decl.h"
#include "dictionary/record.h"

namespace vlm {

// Spreadsheet export: stock per warehouse and article. No column names its own format, so the
// amounts take the writer's default numeric column.
#define VLM_ALMSTOCK_FIELDS(X)                                                                                         \
    X(CODALM, String<2>, "")                                                                                           \
    X(CODLIN, String<3>, "")                                                                                           \
    X(LINEA, String<40>, "")                                                                                           \
    X(CODART, String<4>, "")                                                                                           \
    X(ARTICULO, String<40>, "")                                                                                        \
    X(UNIDAD, String<10>, "")                                                                                          \
    X(SALDO, Real, "")                                                                                                 \
    X(COSTO, Real, "")                                                                                                 \
    X(TOTVAL, Real, "")
// The text columns take 2+3+40+4+40+10 = 99 bytes and the three Reals 24, which gives the 123
// checked below. CODALM and CODART are text: written as plain decimals, they have room for codes
// up to 99 and 9999.
VLM_RECORD(ALMSTOCK, VLM_ALMSTOCK_FIELDS)
static_assert(recordFieldCount<ALMSTOCK>() == 9 && recordSize<ALMSTOCK>() == 123);

// nullptr stands where the shared tables pass a name variable, so the literal path applies; it is
// relative to the current directory.
inline constexpr FileDecl ALMSTOCK_file { "ALMSTOCK", "EX3", FileKind::DBase, FilePlace::LocalExport,
    Create | Thread | Oem, ".\\EXCEL\\AlmStock.dbf", nullptr, ALMSTOCK::fieldDefs, std::span<const KeyDef> {} };
VLM_FILE_OF(ALMSTOCK, ALMSTOCK_file)
VLM_RECORD_OPS_OF(ALMSTOCK)

} // namespace vlm
