/*
 * Declares the shared file that gives each group code its name, with a key for lookup by either
 * one.
 */
#pragma once

#include "dictionary/file_decl.h"
#include "dictionary/file_names.h"
#include "dictionary/record.h"

#include <iterator>

namespace vlm {

// Economic groups.
#define VLM_GRUPECON_FIELDS(X)                                                                                         \
    X(GRUCOD, Long, "")                                                                                                \
    X(GRUNOM, String<40>, "")
VLM_RECORD(GrupEcon, VLM_GRUPECON_FIELDS)
static_assert(recordFieldCount<GrupEcon>() == 2 && recordSize<GrupEcon>() == 44);

// KeyGruNom has no Dup, so a new or changed name can collide with another group's even when the
// code is new; NoCase makes the letter case irrelevant to that test.
inline constexpr KeyDef GrupEcon_keys[] = {
    key("KeyGruNom", Opt | NoCase, asc(GrupEcon::F::GRUNOM)),
    key("KeyGruCod", Primary | Opt | NoCase, asc(GrupEcon::F::GRUCOD)),
};
static_assert(std::size(GrupEcon_keys) == 2);

inline constexpr FileDecl GrupEcon_file { "GrupEcon", "GRU", FileKind::Indexed, FilePlace::SharedData, Create | Thread,
    "", &Gd_File_Red_GrupEcon, GrupEcon::fieldDefs, GrupEcon_keys };
VLM_FILE_OF(GrupEcon, GrupEcon_file)
VLM_RECORD_OPS_OF(GrupEcon)

} // namespace vlm
