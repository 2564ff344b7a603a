/*
 * Declares a local link file between families and colours, which can be read from either side.
 */
#pragma once

#include "dictionary/file_decl.h"
#include "dictionary/record.h"

#include <iterator>

namespace vlm {

// Colours of a colour family; no window uses them.
#define VLM_FAMICOLO_FIELDS(X)                                                                                         \
    X(FCOCOD, String<3>, "")                                                                                           \
    X(COLCOD, String<3>, "")
VLM_RECORD(FamiColo, VLM_FAMICOLO_FIELDS)
static_assert(recordFieldCount<FamiColo>() == 2 && recordSize<FamiColo>() == 6);

// Only the pair is unique: family 001 may hold colours 010 and 020, and colour 010 may belong to
// other families, so the two single-field keys need Dup.
inline constexpr KeyDef FamiColo_keys[] = {
    key("FamiCo01", Primary | NoCase, asc(FamiColo::F::FCOCOD), asc(FamiColo::F::COLCOD)),
    key("FamiCo02", Dup | NoCase, asc(FamiColo::F::FCOCOD)),
    key("FamiCo03", Dup | NoCase, asc(FamiColo::F::COLCOD)),
};
static_assert(std::size(FamiColo_keys) == 3);

// Like the other local work files, it passes a fixed path and a null name pointer.
inline constexpr FileDecl FamiColo_file { "FamiColo", "FVC", FileKind::Indexed, FilePlace::LocalWork,
    Create | Thread | Oem, ".\\TEMPORAL\\FamiColo.tps", nullptr, FamiColo::fieldDefs, FamiColo_keys };
VLM_FILE_OF(FamiColo, FamiColo_file)
VLM_RECORD_OPS_OF(FamiColo)

} // namespace vlm
