/*
 * Declares the record, keys and shared indexed file of the units. The relation table makes it the
 * parent of seven files through UNDCOD, from Articulo to Precios, so that field's type has to
 * match the UNDCOD of each child.
 */
#pragma once

#include "dictionary/file_decl.h"
#include "dictionary/file_names.h"
#include "dictionary/record.h"

#include <iterator>

namespace vlm {

// Units of measure.
#define VLM_UNIDADES_FIELDS(X)                                                                                         \
    X(UNDCOD, Long, "")                                                                                                \
    X(UNDNOM, String<40>, "")                                                                                          \
    X(UNDABR, String<10>, "")
VLM_RECORD(Unidades, VLM_UNIDADES_FIELDS)
static_assert(recordFieldCount<Unidades>() == 3 && recordSize<Unidades>() == 54);

// UNDNOM has no Dup, so two units are not meant to share a name; UNDABR has no key at all.
inline constexpr KeyDef Unidades_keys[] = {
    key("KeyUndNom", Opt | NoCase, asc(Unidades::F::UNDNOM)),
    key("KeyUndCod", Primary | Opt | NoCase, asc(Unidades::F::UNDCOD)),
};
static_assert(std::size(Unidades_keys) == 2);

inline constexpr FileDecl Unidades_file { "Unidades", "UNI", FileKind::Indexed, FilePlace::SharedData, Create | Thread,
    "", &Gd_File_Red_Unidades, Unidades::fieldDefs, Unidades_keys };
VLM_FILE_OF(Unidades, Unidades_file)
VLM_RECORD_OPS_OF(Unidades)

} // namespace vlm
