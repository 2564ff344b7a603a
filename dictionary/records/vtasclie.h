/*
 * Declares the layout of a keyless dBase export with one row of twelve month columns and a total.
 * The field list gives the record type and its fieldDefs, which the file declaration joins to a
 * fixed local path. Nothing here adds up the months: TOTAL is a stored column like the others, so
 * the code that fills a row has to set it.
 */
#pragma once

#include "dictionary/file_decl.h"
#include "dictionary/record.h"

namespace vlm {

// Spreadsheet export: the quantities each client bought of each article, month by month.
#define VLM_VTASCLIE_FIELDS(X)                                                                                         \
    X(CLIENTE, String<80>, "")                                                                                         \
    X(ARTICULO, String<40>, "")                                                                                        \
    X(UNIDAD, String<10>, "")                                                                                          \
    X(ENERO, Real, "ENERO=N(11,3)")                                                                                    \
    X(FEBRERO, Real, "FEBRERO=N(11,3)")                                                                                \
    X(MARZO, Real, "MARZO=N(11,3)")                                                                                    \
    X(ABRIL, Real, "ABRIL=N(11,3)")                                                                                    \
    X(MAYO, Real, "MAYO=N(11,3)")                                                                                      \
    X(JUNIO, Real, "JUNIO=N(11,3)")                                                                                    \
    X(JULIO, Real, "JULIO=N(11,3)")                                                                                    \
    X(AGOSTO, Real, "AGOSTO=N(11,3)")                                                                                  \
    X(SEPTIEMBRE, Real, "SEPTIEMBRE=N(11,3)")                                                                          \
    X(OCTUBRE, Real, "OCTUBRE=N(11,3)")                                                                                \
    X(NOVIEMBRE, Real, "NOVIEMBRE=N(11,3)")                                                                            \
    X(DICIEMBRE, Real, "DICIEMBRE=N(11,3)")                                                                            \
    X(TOTAL, Real, "TOTAL=N(11,3)")
// Three strings make 130 bytes, and twelve months plus TOTAL make 13 Real of 8, or 104, which
// gives 234. The 16 fields are the same 3 + 12 + 1.
VLM_RECORD(VTASCLIE, VLM_VTASCLIE_FIELDS)
static_assert(recordFieldCount<VTASCLIE>() == 16 && recordSize<VTASCLIE>() == 234);

// The empty key span leaves the file without any declared order, so rows have to be written in the
// order the reader should see.
inline constexpr FileDecl VTASCLIE_file { "VTASCLIE", "EXB", FileKind::DBase, FilePlace::LocalExport,
    Create | Thread | Oem, ".\\EXCEL\\VTASCLIE.DBF", nullptr, VTASCLIE::fieldDefs, std::span<const KeyDef> {} };
VLM_FILE_OF(VTASCLIE, VTASCLIE_file)
VLM_RECORD_OPS_OF(VTASCLIE)

} // namespace vlm
