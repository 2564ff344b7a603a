/*
 * Declares a local link file between families and sizes, which can be read from either side.
 */
#pragma once

#include "dictionary/file_decl.h"
#include "dictionary/record.h"

#include <iterator>

namespace vlm {

// Sizes of a size family; no window uses them.
#define VLM_FAMITALL_FIELDS(X)                                                                                         \
    X(FTACOD, String<3>, "")                                                                                           \
    X(TALCOD, String<4>, "")
VLM_RECORD(FamiTall, VLM_FAMITALL_FIELDS)
static_assert(recordFieldCount<FamiTall>() == 2 && recordSize<FamiTall>() == 7);

// The pair is the identity, so 001 with 0038 is stored once, while 001 or 0038 alone may repeat;
// that is why the two single-field keys carry Dup.
inline constexpr KeyDef FamiTall_keys[] = {
    key("FamiTa01", Primary | NoCase, asc(FamiTall::F::FTACOD), asc(FamiTall::F::TALCOD)),
    key("FamiTa02", Dup | NoCase, asc(FamiTall::F::FTACOD)),
    key("FamiTa03", Dup | NoCase, asc(FamiTall::F::TALCOD)),
};
static_assert(std::size(FamiTall_keys) == 3);

// The fixed relative path takes the place of a name variable, hence the null pointer.
inline constexpr FileDecl FamiTall_file { "FamiTall", "FVT", FileKind::Indexed, FilePlace::LocalWork,
    Create | Thread | Oem, ".\\TEMPORAL\\FamiTall.tps", nullptr, FamiTall::fieldDefs, FamiTall_keys };
VLM_FILE_OF(FamiTall, FamiTall_file)
VLM_RECORD_OPS_OF(FamiTall)

} // namespace vlm
