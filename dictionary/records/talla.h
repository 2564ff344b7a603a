/*
 * Pairs a size code of four characters with its name in a local indexed file, sorted by either
 * one.
 */
#pragma once

#include "dictionary/file_decl.h"
#include "dictionary/record.h"

#include <iterator>

namespace vlm {

// Sizes: opened by some windows, never read or written.
#define VLM_TALLA_FIELDS(X)                                                                                            \
    X(TALCOD, String<4>, "")                                                                                           \
    X(TALNOM, String<40>, "")
VLM_RECORD(Talla, VLM_TALLA_FIELDS)
static_assert(recordFieldCount<Talla>() == 2 && recordSize<Talla>() == 44);

// The code identifies the row, and NoCase makes "s" and "S" the same code. Names may repeat, so a
// lookup through Talla02 can meet several rows.
inline constexpr KeyDef Talla_keys[] = {
    key("Talla01", Primary | NoCase, asc(Talla::F::TALCOD)),
    key("Talla02", Dup | NoCase, asc(Talla::F::TALNOM)),
};
static_assert(std::size(Talla_keys) == 2);

inline constexpr FileDecl Talla_file { "Talla", "TAL", FileKind::Indexed, FilePlace::LocalWork, Create | Thread | Oem,
    ".\\TEMPORAL\\Talla.tps", nullptr, Talla::fieldDefs, Talla_keys };
VLM_FILE_OF(Talla, Talla_file)
VLM_RECORD_OPS_OF(Talla)

} // namespace vlm
