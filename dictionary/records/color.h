/*
 * Declares the record Color, its two keys and the local work file under TEMPORAL that carries
 * them, each built from the declaration before it.
 */
#pragma once

#include "dictionary/file_decl.h"
#include "dictionary/record.h"

#include <iterator>

namespace vlm {

// Colours: opened by some windows, never read or written.
#define VLM_COLOR_FIELDS(X)                                                                                            \
    X(COLCOD, String<3>, "")                                                                                           \
    X(COLNOM, String<40>, "")                                                                                          \
    X(COLABR, String<15>, "")                                                                                          \
    X(COLSEL, String<1>, "")
VLM_RECORD(Color, VLM_COLOR_FIELDS)
static_assert(recordFieldCount<Color>() == 4 && recordSize<Color>() == 59);

// Neither key has Dup, so both the code and the name are declared unique. With NoCase, "Rojo" and
// "ROJO" count as the same COLNOM. The fields are named through Color::F, so renaming one in the
// list breaks the build here instead of leaving a stale key.
inline constexpr KeyDef Color_keys[] = {
    key("Color01", Primary | Opt | NoCase, asc(Color::F::COLCOD)),
    key("Color02", NoCase, asc(Color::F::COLNOM)),
};
static_assert(std::size(Color_keys) == 2);

inline constexpr FileDecl Color_file { "Color", "COL", FileKind::Indexed, FilePlace::LocalWork, Create | Thread | Oem,
    ".\\TEMPORAL\\Color.tps", nullptr, Color::fieldDefs, Color_keys };
VLM_FILE_OF(Color, Color_file)
VLM_RECORD_OPS_OF(Color)

} // namespace vlm
