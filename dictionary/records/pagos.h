/*
 * Declares a keyless dBase file for export, one flat row per payment. Each row carries the
 * supplier, two sets of document fields, the amounts and a remark, so it can be read without the
 * program's other files.
 */
#pragma once

#include "dictionary/file_decl.h"
#include "dictionary/record.h"

namespace vlm {

// Spreadsheet export: payments.
#define VLM_PAGOS_FIELDS(X)                                                                                            \
    X(FECHA, Date, "")                                                                                                 \
    X(PROVEEDOR, String<80>, "")                                                                                       \
    X(EGRCJA, String<7>, "")                                                                                           \
    X(DCOD, String<2>, "")                                                                                             \
    X(DNRO, String<10>, "")                                                                                            \
    X(MONEDA, String<2>, "")                                                                                           \
    X(MONTO, Real, "")                                                                                                 \
    X(TC, Real, "")                                                                                                    \
    X(PAGADO, Real, "")                                                                                                \
    X(DRCOD, String<2>, "")                                                                                            \
    X(DRSER, String<3>, "")                                                                                            \
    X(DRNRO, String<7>, "")                                                                                            \
    X(OBSERVA, String<40>, "")
// The document fields are text and not numbers, which keeps leading zeros: a DRSER of "001" stays
// "001", where a numeric column would hold 1. DRSER takes at most 3 characters and DRNRO 7, so
// longer values do not fit. The three Real fields give no column description.
VLM_RECORD(PAGOS, VLM_PAGOS_FIELDS)
static_assert(recordFieldCount<PAGOS>() == 13 && recordSize<PAGOS>() == 181);

// The path is fixed and relative, so each export goes to the same file name under the current
// directory, and there is no key to reject a payment written twice.
inline constexpr FileDecl PAGOS_file { "PAGOS", "EX8", FileKind::DBase, FilePlace::LocalExport, Create | Thread | Oem,
    ".\\EXCEL\\Pagos.dbf", nullptr, PAGOS::fieldDefs, std::span<const KeyDef> {} };
VLM_FILE_OF(PAGOS, PAGOS_file)
VLM_RECORD_OPS_OF(PAGOS)

} // namespace vlm
