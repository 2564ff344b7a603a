/*
 * Links size families to product lines, one row for a pair, with keys for reading the link from
 * either side.
 */
#pragma once

#include "dictionary/file_decl.h"
#include "dictionary/record.h"

#include <iterator>

namespace vlm {

// Size family of a product line; no window uses it.
#define VLM_TALLALIN_FIELDS(X)                                                                                         \
    X(FTACOD, String<3>, "")                                                                                           \
    X(LINCOD, String<3>, "")
VLM_RECORD(TallaLin, VLM_TALLALIN_FIELDS)
static_assert(recordFieldCount<TallaLin>() == 2 && recordSize<TallaLin>() == 6);

inline constexpr KeyDef TallaLin_keys[] = {
    key("TallaL01", Primary | NoCase, asc(TallaLin::F::FTACOD), asc(TallaLin::F::LINCOD)),
    key("TallaL02", Dup | NoCase, asc(TallaLin::F::FTACOD)),
    key("TallaL03", Dup | NoCase, asc(TallaLin::F::LINCOD)),
};
static_assert(std::size(TallaLin_keys) == 3);

inline constexpr FileDecl TallaLin_file { "TallaLin", "TVL", FileKind::Indexed, FilePlace::LocalWork,
    Create | Thread | Oem, ".\\TEMPORAL\\TallaLin.tps", nullptr, TallaLin::fieldDefs, TallaLin_keys };
VLM_FILE_OF(TallaLin, TallaLin_file)
VLM_RECORD_OPS_OF(TallaLin)

} // namespace vlm
