#pragma once

#include "dictionary/file_decl.h"
#include "dictionary/record.h"

#include <iterator>

namespace vlm {

// Product lines chosen for the sales reports; the list lasts from one run to the next.
#define VLM_REPALM01_FIELDS(X) X(LINCOD, String<3>, "")
VLM_RECORD(RepAlm01, VLM_REPALM01_FIELDS)
static_assert(recordFieldCount<RepAlm01>() == 1 && recordSize<RepAlm01>() == 3);

inline constexpr KeyDef RepAlm01_keys[] = {
    key("KeyLinCod", Dup | NoCase, asc(RepAlm01::F::LINCOD)),
};
static_assert(std::size(RepAlm01_keys) == 1);

inline constexpr FileDecl RepAlm01_file { "RepAlm01", "RA1", FileKind::Indexed, FilePlace::LocalWork, Create | Thread,
    ".\\TEMPORAL\\RepAlm01.tps", nullptr, RepAlm01::fieldDefs, RepAlm01_keys };
VLM_FILE_OF(RepAlm01, RepAlm01_file)
VLM_RECORD_OPS_OF(RepAlm01)

} // namespace vlm
