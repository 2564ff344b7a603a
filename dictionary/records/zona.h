/*
 * Declares the record, keys and shared indexed file of the zones. The relation table makes it the
 * parent of Contacto and Vendedor through ZONCOD.
 */
#pragma once

#include "dictionary/file_decl.h"
#include "dictionary/file_names.h"
#include "dictionary/record.h"

#include <iterator>

namespace vlm {

// Sales zones.
#define VLM_ZONA_FIELDS(X)                                                                                             \
    X(ZONCOD, Long, "")                                                                                                \
    X(ZONNOM, String<40>, "")
VLM_RECORD(Zona, VLM_ZONA_FIELDS)
static_assert(recordFieldCount<Zona>() == 2 && recordSize<Zona>() == 44);

// Both keys lack Dup, so neither a code nor a name is meant to repeat.
inline constexpr KeyDef Zona_keys[] = {
    key("Zona01", Primary | NoCase, asc(Zona::F::ZONCOD)),
    key("Zona02", NoCase, asc(Zona::F::ZONNOM)),
};
static_assert(std::size(Zona_keys) == 2);

inline constexpr FileDecl Zona_file { "Zona", "ZON", FileKind::Indexed, FilePlace::SharedData, Create | Thread | Oem,
    "", &Gd_File_Red_Zona, Zona::fieldDefs, Zona_keys };
VLM_FILE_OF(Zona, Zona_file)
VLM_RECORD_OPS_OF(Zona)

} // namespace vlm
