#pragma once

#include "dictionary/file_decl.h"
#include "dictionary/record.h"
#include "dictionary/records/detmov.h"

#include <iterator>

namespace vlm {

// Work copy of the movement lines, for the same uses as CabMov2. The fields are those of DetMov; so
// are the keys, except DetMov07, which also orders by unit.
VLM_RECORD(DetMov2, VLM_DETMOV_FIELDS)
static_assert(recordFieldCount<DetMov2>() == 11 && recordSize<DetMov2>() == 61);

inline constexpr KeyDef DetMov2_keys[] = {
    key("DetMov01", Dup | NoCase, asc(DetMov2::F::NROMOV), asc(DetMov2::F::LINCOD), asc(DetMov2::F::ARTCOD)),
    key("DetMov03", Dup | NoCase, asc(DetMov2::F::LINCOD)),
    key("DetMov07", Dup | NoCase, asc(DetMov2::F::ARTCOD), asc(DetMov2::F::UNDCOD)),
    key("KeyUndCod", Dup | Opt | NoCase, asc(DetMov2::F::UNDCOD)),
    key("KeyArticulo_Fecha", Dup | Opt | NoCase, asc(DetMov2::F::ARTCOD), asc(DetMov2::F::FECHA)),
};
static_assert(std::size(DetMov2_keys) == 5);

inline constexpr FileDecl DetMov2_file { "DetMov2", "DET2", FileKind::Indexed, FilePlace::LocalWork,
    Create | Thread | Oem, ".\\TEMPORAL\\DetMov2.tps", nullptr, DetMov2::fieldDefs, DetMov2_keys };
VLM_FILE_OF(DetMov2, DetMov2_file)
VLM_RECORD_OPS_OF(DetMov2)

} // namespace vlm
