/*
 * Declares a shared file of preparation lines that can be listed by preparation, by article or by
 * unit.
 */
#pragma once

#include "dictionary/file_decl.h"
#include "dictionary/file_names.h"
#include "dictionary/record.h"

#include <iterator>

namespace vlm {

// Ingredients of a preparation, per ration; the same article may appear twice.
#define VLM_INGREDIE_FIELDS(X)                                                                                         \
    X(PRECOD, Long, "")                                                                                                \
    X(ARTCOD, Long, "")                                                                                                \
    X(CANTIDAD, Real, "")                                                                                              \
    X(UNDCOD, Long, "")                                                                                                \
    X(OBSERVACION, String<60>, "")                                                                                     \
    X(TOTAL, Real, "")
VLM_RECORD(Ingredie, VLM_INGREDIE_FIELDS)
static_assert(recordFieldCount<Ingredie>() == 6 && recordSize<Ingredie>() == 88);

// All the keys carry Dup and none is Primary, so no key value identifies a single line.
// Preparation 7 may hold article 15 twice with different amounts; a search on PRECOD 7 reaches the
// group, and the code has to keep track of the exact record before it changes or deletes one.
inline constexpr KeyDef Ingredie_keys[] = {
    key("KeyPreCod", Dup | NoCase, asc(Ingredie::F::PRECOD)),
    key("KeyArtCod", Dup | NoCase, asc(Ingredie::F::ARTCOD)),
    key("KeyUndCod", Dup | NoCase, asc(Ingredie::F::UNDCOD)),
};
static_assert(std::size(Ingredie_keys) == 3);

// The shared name is reached through a pointer, so this constant need not change when the name
// does.
inline constexpr FileDecl Ingredie_file { "Ingredie", "ING", FileKind::Indexed, FilePlace::SharedData,
    Create | Thread | Oem, "", &Gd_File_Red_Ingredie, Ingredie::fieldDefs, Ingredie_keys };
VLM_FILE_OF(Ingredie, Ingredie_file)
VLM_RECORD_OPS_OF(Ingredie)

} // namespace vlm
