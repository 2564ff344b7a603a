/*
 * Declares a local work file that gives each size family code a name, with a key for either one.
 */
#pragma once

#include "dictionary/file_decl.h"
#include "dictionary/record.h"

#include <iterator>

namespace vlm {

// Size families; no window uses them.
#define VLM_FAMTALLA_FIELDS(X)                                                                                         \
    X(FTACOD, String<3>, "")                                                                                           \
    X(FTANOM, String<40>, "")
VLM_RECORD(FamTalla, VLM_FAMTALLA_FIELDS)
static_assert(recordFieldCount<FamTalla>() == 2 && recordSize<FamTalla>() == 43);

// The name key lacks Dup too, so two codes cannot share a name, even one that differs only in
// upper and lower case.
inline constexpr KeyDef FamTalla_keys[] = {
    key("FamTal01", Primary | NoCase, asc(FamTalla::F::FTACOD)),
    key("FamTal02", NoCase, asc(FamTalla::F::FTANOM)),
};
static_assert(std::size(FamTalla_keys) == 2);

// No name variable is involved: the path is fixed here.
inline constexpr FileDecl FamTalla_file { "FamTalla", "FTA", FileKind::Indexed, FilePlace::LocalWork,
    Create | Thread | Oem, ".\\TEMPORAL\\FamTalla.tps", nullptr, FamTalla::fieldDefs, FamTalla_keys };
VLM_FILE_OF(FamTalla, FamTalla_file)
VLM_RECORD_OPS_OF(FamTalla)

} // namespace vlm
