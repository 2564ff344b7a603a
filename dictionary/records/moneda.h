/*
 * Declares a shared indexed file that gives each currency a two-character code, a name and a
 * three-character MONSIM. The record type supplies the field ids for the keys and the field
 * definitions for the file.
 */
#pragma once

#include "dictionary/file_decl.h"
#include "dictionary/file_names.h"
#include "dictionary/record.h"

#include <iterator>

namespace vlm {

// Currencies. Neither key is primary: the code and the name are each unique.
#define VLM_MONEDA_FIELDS(X)                                                                                           \
    X(MONCOD, String<2>, "")                                                                                           \
    X(MONNOM, String<40>, "")                                                                                          \
    X(MONSIM, String<3>, "")
VLM_RECORD(Moneda, VLM_MONEDA_FIELDS)
static_assert(recordFieldCount<Moneda>() == 3 && recordSize<Moneda>() == 45);

// NoCase applies to the uniqueness too: "us" and "US" cannot both be codes. MONSIM has no key, so
// nothing here stops two currencies from sharing one.
inline constexpr KeyDef Moneda_keys[] = {
    key("Moneda01", NoCase, asc(Moneda::F::MONCOD)),
    key("Moneda02", NoCase, asc(Moneda::F::MONNOM)),
};
static_assert(std::size(Moneda_keys) == 2);

inline constexpr FileDecl Moneda_file { "Moneda", "MON", FileKind::Indexed, FilePlace::SharedData,
    Create | Thread | Oem, "", &Gd_File_Red_Moneda, Moneda::fieldDefs, Moneda_keys };
VLM_FILE_OF(Moneda, Moneda_file)
VLM_RECORD_OPS_OF(Moneda)

} // namespace vlm
