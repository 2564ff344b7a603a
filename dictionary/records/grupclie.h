/*
 * Declares a shared link file between groups and clients, made of two codes and nothing else.
 */
#pragma once

#include "dictionary/file_decl.h"
#include "dictionary/file_names.h"
#include "dictionary/record.h"

#include <iterator>

namespace vlm {

// Clients of an economic group.
#define VLM_GRUPCLIE_FIELDS(X)                                                                                         \
    X(GRUCOD, Long, "")                                                                                                \
    X(CONCOD, Long, "")
VLM_RECORD(GrupClie, VLM_GRUPCLIE_FIELDS)
static_assert(recordFieldCount<GrupClie>() == 2 && recordSize<GrupClie>() == 8);

// The primary key bars only a repeated pair: client 5 may be in groups 1 and 2, giving two
// records. Code that expects one group per client has to check that itself, as KeyConCod allows
// duplicates.
inline constexpr KeyDef GrupClie_keys[] = {
    key("KeyGruCod", Dup | NoCase, asc(GrupClie::F::GRUCOD)),
    key("KeyConCod", Dup | NoCase, asc(GrupClie::F::CONCOD)),
    key("KeyGrupo_Cliente", Primary | Opt | NoCase, asc(GrupClie::F::GRUCOD), asc(GrupClie::F::CONCOD)),
};
static_assert(std::size(GrupClie_keys) == 3);

inline constexpr FileDecl GrupClie_file { "GrupClie", "GVC", FileKind::Indexed, FilePlace::SharedData, Create | Thread,
    "", &Gd_File_Red_GrupClie, GrupClie::fieldDefs, GrupClie_keys };
VLM_FILE_OF(GrupClie, GrupClie_file)
VLM_RECORD_OPS_OF(GrupClie)

} // namespace vlm
