/*
 * Describes a keyless dBase table that lists one supplier's articles for a spreadsheet. Three
 * numeric columns bring their own format text in the third argument of the field list, in contrast
 * to ALMSTOCK, where that argument is not used to set one.
 */
#pragma once

#include "dictionary/file_decl.h"
#include "dictionary/record.h"

namespace vlm {

// Spreadsheet export: one supplier's catalogue with the stock of warehouse 1; its text stays in the
// Windows character set.
#define VLM_CATAPROV_FIELDS(X)                                                                                         \
    X(PROVEEDOR, String<80>, "")                                                                                       \
    X(LINEA, String<10>, "")                                                                                           \
    X(ARTICULO, String<40>, "")                                                                                        \
    X(UNIDAD, String<10>, "")                                                                                          \
    X(STOCK, Real, "STOCK=N(12,3)")                                                                                    \
    X(FECHA, Date, "")                                                                                                 \
    X(SOLES, Real, "SOLES=N(10.2)")                                                                                    \
    X(DOLARES, Real, "DOLARES=N(10.2)")
// FECHA is a Date here, while Catalogo stores it as a Long. It adds four bytes to the 140 of text
// and 24 of Reals, which makes 168. LINEA has ten characters, against forty in ALMSTOCK.
VLM_RECORD(CATAPROV, VLM_CATAPROV_FIELDS)
static_assert(recordFieldCount<CATAPROV>() == 8 && recordSize<CATAPROV>() == 168);

// Adding Oem to these flags would undo the character set rule stated above.
inline constexpr FileDecl CATAPROV_file { "CATAPROV", "EXA", FileKind::DBase, FilePlace::LocalExport, Create | Thread,
    ".\\EXCEL\\CataProv.dbf", nullptr, CATAPROV::fieldDefs, std::span<const KeyDef> {} };
VLM_FILE_OF(CATAPROV, CATAPROV_file)
VLM_RECORD_OPS_OF(CATAPROV)

} // namespace vlm
