/*
 * Declares the shared indexed file that links menus to preparations, one row per pair, with the
 * number of rations. MENCOD is also a field of Menu, and PRECOD and COMCOD are fields of Preparac.
 */
#pragma once

#include "dictionary/file_decl.h"
#include "dictionary/file_names.h"
#include "dictionary/record.h"

#include <iterator>

namespace vlm {

// Dishes of a menu with their rations.
#define VLM_PLATO_FIELDS(X)                                                                                            \
    X(MENCOD, Long, "")                                                                                                \
    X(COMCOD, Long, "")                                                                                                \
    X(PRECOD, Long, "")                                                                                                \
    X(RACIONES, Long, "")
VLM_RECORD(Plato, VLM_PLATO_FIELDS)
static_assert(recordFieldCount<Plato>() == 4 && recordSize<Plato>() == 16);

// Only the pair of MENCOD and PRECOD is unique: with (7, 12) stored, (7, 13) is accepted and a
// second (7, 12) is a duplicate. COMCOD is not part of the pair, so a different COMCOD does not
// allow the same preparation twice in one menu.
inline constexpr KeyDef Plato_keys[] = {
    key("KeyMenCod", Dup | NoCase, asc(Plato::F::MENCOD)),
    key("KeyPreCod", Dup | NoCase, asc(Plato::F::PRECOD)),
    key("KeyMenu_Preparacion", Primary | Opt | NoCase, asc(Plato::F::MENCOD), asc(Plato::F::PRECOD)),
    key("KeyComCod", Dup | Opt | NoCase, asc(Plato::F::COMCOD)),
};
static_assert(std::size(Plato_keys) == 4);

inline constexpr FileDecl Plato_file { "Plato", "PLA", FileKind::Indexed, FilePlace::SharedData, Create | Thread | Oem,
    "", &Gd_File_Red_Plato, Plato::fieldDefs, Plato_keys };
VLM_FILE_OF(Plato, Plato_file)
VLM_RECORD_OPS_OF(Plato)

} // namespace vlm
