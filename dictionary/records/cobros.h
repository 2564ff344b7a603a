/*
 * Declares the record COBROS and the dBase file that holds it in the EXCEL folder. The field list
 * produces the record, the record supplies fieldDefs to COBROS_file, and VLM_FILE_OF ties the type
 * to that declaration. There are no keys, so the sequence in which rows are added is the sequence
 * a reader finds.
 */
#pragma once

#include "dictionary/file_decl.h"
#include "dictionary/record.h"

namespace vlm {

// Spreadsheet export: collections.
#define VLM_COBROS_FIELDS(X)                                                                                           \
    X(FECHA, Date, "")                                                                                                 \
    X(CLIENTE, String<80>, "")                                                                                         \
    X(INGCJA, String<7>, "")                                                                                           \
    X(DCOD, String<2>, "")                                                                                             \
    X(DNRO, String<10>, "")                                                                                            \
    X(MONEDA, String<2>, "")                                                                                           \
    X(MONTO, Real, "")                                                                                                 \
    X(TC, Real, "")                                                                                                    \
    X(COBRADO, Real, "")                                                                                               \
    X(DRCOD, String<2>, "")                                                                                            \
    X(DRSER, String<3>, "")                                                                                            \
    X(DRNRO, String<7>, "")                                                                                            \
    X(OBSERVA, String<40>, "")
// The strings take 153 bytes, the three Real fields 8 each and the Date 4, which gives 153+24+4 =
// 181. The assertion catches a changed width but not two swapped fields of equal size, such as
// MONTO and COBRADO, so check the order by eye when editing the list.
VLM_RECORD(COBROS, VLM_COBROS_FIELDS)
static_assert(recordFieldCount<COBROS>() == 13 && recordSize<COBROS>() == 181);

// dBase allows ten characters at most in a column name, which a new field in the list must respect
// since the file is of kind DBase.
inline constexpr FileDecl COBROS_file { "COBROS", "EX9", FileKind::DBase, FilePlace::LocalExport, Create | Thread | Oem,
    ".\\EXCEL\\Cobros.dbf", nullptr, COBROS::fieldDefs, std::span<const KeyDef> {} };
VLM_FILE_OF(COBROS, COBROS_file)
VLM_RECORD_OPS_OF(COBROS)

} // namespace vlm
