/*
 * Declares a small shared file read by date, whose record type feeds the key and then the file
 * declaration.
 */
#pragma once

#include "dictionary/file_decl.h"
#include "dictionary/file_names.h"
#include "dictionary/record.h"

#include <iterator>

namespace vlm {

// Exchange rates per date.
#define VLM_DOLAR_FIELDS(X)                                                                                            \
    X(FECHA, Long, "")                                                                                                 \
    X(VENTA, Real, "")                                                                                                 \
    X(COMPRA, Real, "")
VLM_RECORD(Dolar, VLM_DOLAR_FIELDS)
static_assert(recordFieldCount<Dolar>() == 3 && recordSize<Dolar>() == 20);

// Without Dup a date holds one record, so a second rate for the same day has to update the first.
inline constexpr KeyDef Dolar_keys[] = {
    key("KeyFecha", Opt | NoCase, asc(Dolar::F::FECHA)),
};
static_assert(std::size(Dolar_keys) == 1);

// Holds the address of the name variable, not its text, so a name set at run time is seen here.
inline constexpr FileDecl Dolar_file { "Dolar", "DOL", FileKind::Indexed, FilePlace::SharedData, Create | Thread, "",
    &Gd_File_Red_Dolar, Dolar::fieldDefs, Dolar_keys };
VLM_FILE_OF(Dolar, Dolar_file)
VLM_RECORD_OPS_OF(Dolar)

} // namespace vlm
