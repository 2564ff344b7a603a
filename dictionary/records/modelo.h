/*
 * Declares a small indexed file in the local work place, with the same field widths and key
 * pattern as Marca but a record type of its own.
 */
#pragma once

#include "dictionary/file_decl.h"
#include "dictionary/record.h"

#include <iterator>

namespace vlm {

// Models: opened by some windows, never read or written.
#define VLM_MODELO_FIELDS(X)                                                                                           \
    X(MODCOD, String<3>, "")                                                                                           \
    X(MODNOM, String<40>, "")                                                                                          \
    X(MODABR, String<15>, "")
VLM_RECORD(Modelo, VLM_MODELO_FIELDS)
static_assert(recordFieldCount<Modelo>() == 3 && recordSize<Modelo>() == 58);

// Without Dup, a second row with the same code or the same name is a duplicate, even if it differs
// only in case.
inline constexpr KeyDef Modelo_keys[] = {
    key("Modelo01", Primary | NoCase, asc(Modelo::F::MODCOD)),
    key("Modelo02", NoCase, asc(Modelo::F::MODNOM)),
};
static_assert(std::size(Modelo_keys) == 2);

// The path is a literal, so no name variable is given and the file stays apart from the shared
// data.
inline constexpr FileDecl Modelo_file { "Modelo", "MOD", FileKind::Indexed, FilePlace::LocalWork, Create | Thread | Oem,
    ".\\TEMPORAL\\Modelo.tps", nullptr, Modelo::fieldDefs, Modelo_keys };
VLM_FILE_OF(Modelo, Modelo_file)
VLM_RECORD_OPS_OF(Modelo)

} // namespace vlm
