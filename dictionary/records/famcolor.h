/*
 * Declares a local work file that gives each family code a name, with a key for either one.
 */
#pragma once

#include "dictionary/file_decl.h"
#include "dictionary/record.h"

#include <iterator>

namespace vlm {

// Colour families; no window uses them.
#define VLM_FAMCOLOR_FIELDS(X)                                                                                         \
    X(FCOCOD, String<3>, "")                                                                                           \
    X(FCONOM, String<40>, "")
VLM_RECORD(FamColor, VLM_FAMCOLOR_FIELDS)
static_assert(recordFieldCount<FamColor>() == 2 && recordSize<FamColor>() == 43);

// Neither key has Dup, so names are unique as well as codes, and NoCase makes "Azul" and "AZUL"
// the same name.
inline constexpr KeyDef FamColor_keys[] = {
    key("FamCol01", Primary | NoCase, asc(FamColor::F::FCOCOD)),
    key("FamCol02", NoCase, asc(FamColor::F::FCONOM)),
};
static_assert(std::size(FamColor_keys) == 2);

// The path is fixed here, so the name variable is null.
inline constexpr FileDecl FamColor_file { "FamColor", "FCO", FileKind::Indexed, FilePlace::LocalWork,
    Create | Thread | Oem, ".\\TEMPORAL\\FamColor.tps", nullptr, FamColor::fieldDefs, FamColor_keys };
VLM_FILE_OF(FamColor, FamColor_file)
VLM_RECORD_OPS_OF(FamColor)

} // namespace vlm
