/*
 * Declares the layout of a dBase export written to a fixed local path, with no keys. The field
 * list gives the record type and its fieldDefs, and the file declaration joins these to the path.
 */
#pragma once

#include "dictionary/file_decl.h"
#include "dictionary/record.h"

namespace vlm {

// Spreadsheet export: the last sales per client and article. The record is UltVenta because one of
// its columns is named ULTVENTA, and a member may not share its struct's name.
#define VLM_ULTVENTA_FIELDS(X)                                                                                         \
    X(CLIENTE, String<80>, "")                                                                                         \
    X(LINEA, String<40>, "")                                                                                           \
    X(ARTICULO, String<40>, "")                                                                                        \
    X(UNIDAD, String<10>, "")                                                                                          \
    X(CANTIDAD, Real, "CANTIDAD=N(11.3)")                                                                              \
    X(ULTVENTA, Real, "ULTVENTA=N(10.2)")                                                                              \
    X(TOTSOLES, Real, "TOTSOLES=N(10.2)")                                                                              \
    X(PRECIOPROM, Real, "PRECIOPROM=N(10.2)")                                                                          \
    X(ULTCOMPRA, Real, "ULTCOMPRA=N(11.3)")
// Four strings make 170 bytes and five Real of 8 make 40, which gives the 210 checked below.
VLM_RECORD(UltVenta, VLM_ULTVENTA_FIELDS)
static_assert(recordFieldCount<UltVenta>() == 9 && recordSize<UltVenta>() == 210);

// The path is a literal here, so the pointer to a global name is null. The empty span stands for
// "no keys", since C++ has no array of length zero.
inline constexpr FileDecl UltVenta_file { "ULTVENTA", "EXC", FileKind::DBase, FilePlace::LocalExport,
    Create | Thread | Oem, ".\\EXCEL\\ULTVENTA.DBF", nullptr, UltVenta::fieldDefs, std::span<const KeyDef> {} };
VLM_FILE_OF(UltVenta, UltVenta_file)
VLM_RECORD_OPS_OF(UltVenta)

} // namespace vlm
