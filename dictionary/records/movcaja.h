/*
 * Declares a keyless dBase file for export, holding one row per cash movement with the names
 * written out beside the codes. The rows stand on their own: a reader of the spreadsheet needs no
 * other table to make sense of them.
 */
#pragma once

#include "dictionary/file_decl.h"
#include "dictionary/record.h"

namespace vlm {

// Spreadsheet export: the movements of one cash box in one currency.
#define VLM_MOVCAJA_FIELDS(X)                                                                                          \
    X(CAJA, String<2>, "")                                                                                             \
    X(NOMBRE, String<20>, "")                                                                                          \
    X(MONEDA, String<10>, "")                                                                                          \
    X(FECHA, Date, "")                                                                                                 \
    X(CODIGO, String<10>, "")                                                                                          \
    X(CUENTA, String<40>, "")                                                                                          \
    X(TIPO, String<10>, "")                                                                                            \
    X(INGRESO, Real, "")                                                                                               \
    X(EGRESO, Real, "")                                                                                                \
    X(OBSERVA, String<40>, "")                                                                                         \
    X(DOLAR, Real, "")                                                                                                 \
    X(SOLES, Real, "")
// FECHA is a Date here, while the Movimien record keeps its FECHA as a Long, so the types differ
// although both take 4 bytes. The names also stay within the 10 characters that a dBase column
// name can have, which Movimien's MONTO_INGRESO would not.
VLM_RECORD(MOVCAJA, VLM_MOVCAJA_FIELDS)
static_assert(recordFieldCount<MOVCAJA>() == 12 && recordSize<MOVCAJA>() == 168);

// With no keys, the order of the rows is the order in which they are added, so any sorting has to
// be done before writing.
inline constexpr FileDecl MOVCAJA_file { "MOVCAJA", "EX1", FileKind::DBase, FilePlace::LocalExport,
    Create | Thread | Oem, ".\\EXCEL\\MovCaja.dbf", nullptr, MOVCAJA::fieldDefs, std::span<const KeyDef> {} };
VLM_FILE_OF(MOVCAJA, MOVCAJA_file)
VLM_RECORD_OPS_OF(MOVCAJA)

} // namespace vlm
