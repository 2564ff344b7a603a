/*
 * Declares the shared indexed file of preparations, which Plato rows refer to by PRECOD. The keys
 * take their field ids from the record type, and the file declaration takes both.
 */
#pragma once

#include "dictionary/file_decl.h"
#include "dictionary/file_names.h"
#include "dictionary/record.h"

#include <iterator>

namespace vlm {

// Concession preparations (recipes).
#define VLM_PREPARAC_FIELDS(X)                                                                                         \
    X(PRECOD, Long, "")                                                                                                \
    X(NOMBRE, String<60>, "")                                                                                          \
    X(COMCOD, Long, "")
VLM_RECORD(Preparac, VLM_PREPARAC_FIELDS)
static_assert(recordFieldCount<Preparac>() == 3 && recordSize<Preparac>() == 68);

// KeyNombre has no Dup, so it enforces unique names although PRECOD is the primary key: "Soup" and
// "SOUP" cannot both be stored, even under different codes. Many preparations may share a COMCOD.
inline constexpr KeyDef Preparac_keys[] = {
    key("KeyNombre", Opt | NoCase, asc(Preparac::F::NOMBRE)),
    key("KeyPreCod", Primary | Opt | NoCase, asc(Preparac::F::PRECOD)),
    key("KeyComCod", Dup | Opt | NoCase, asc(Preparac::F::COMCOD)),
};
static_assert(std::size(Preparac_keys) == 3);

inline constexpr FileDecl Preparac_file { "Preparac", "PRP", FileKind::Indexed, FilePlace::SharedData,
    Create | Thread | Oem, "", &Gd_File_Red_Preparac, Preparac::fieldDefs, Preparac_keys };
VLM_FILE_OF(Preparac, Preparac_file)
VLM_RECORD_OPS_OF(Preparac)

} // namespace vlm
