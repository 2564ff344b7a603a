/*
 * Declares the record DetMov, its five keys and the shared data file for movement lines. The
 * record supplies the field names used by the keys, and DetMov_file joins fields and keys under
 * the name held in Gd_File_Red_DetMov. The field list also builds the work record DetMov2, so it
 * serves two files.
 */
#pragma once

#include "dictionary/file_decl.h"
#include "dictionary/file_names.h"
#include "dictionary/record.h"

#include <iterator>

namespace vlm {

// Movement lines, tied to their header by NROMOV alone.
#define VLM_DETMOV_FIELDS(X)                                                                                           \
    X(NROMOV, Long, "")                                                                                                \
    X(LINCOD, String<3>, "")                                                                                           \
    X(ARTCOD, Long, "")                                                                                                \
    X(CANTID, Real, "")                                                                                                \
    X(UNDCOD, Long, "")                                                                                                \
    X(PRECIO, Real, "")                                                                                                \
    X(TOTAL, Real, "")                                                                                                 \
    X(TOTSOL, Real, "")                                                                                                \
    X(EQUIVALENCIA, Real, "")                                                                                          \
    X(EXONERADO, String<2>, "")                                                                                        \
    X(FECHA, Long, "")
// Five Reals, four Longs and 3+2 characters give 40+16+5 = 61. A change to VLM_DETMOV_FIELDS
// alters DetMov2 too, whose own assertions then have to be updated with these.
VLM_RECORD(DetMov, VLM_DETMOV_FIELDS)
static_assert(recordFieldCount<DetMov>() == 11 && recordSize<DetMov>() == 61);

// DetMov01 starts with NROMOV, so the lines of a movement are adjacent, sorted by LINCOD and then
// ARTCOD. It has Dup: two lines of movement 7 with the same LINCOD and ARTCOD are both accepted,
// so a match on all three fields may not be the only one.
inline constexpr KeyDef DetMov_keys[] = {
    key("DetMov01", Dup | NoCase, asc(DetMov::F::NROMOV), asc(DetMov::F::LINCOD), asc(DetMov::F::ARTCOD)),
    key("DetMov03", Dup | NoCase, asc(DetMov::F::LINCOD)),
    key("DetMov07", Dup | NoCase, asc(DetMov::F::ARTCOD)),
    key("KeyUndCod", Dup | Opt | NoCase, asc(DetMov::F::UNDCOD)),
    key("KeyArticulo_Fecha", Dup | Opt | NoCase, asc(DetMov::F::ARTCOD), asc(DetMov::F::FECHA)),
};
static_assert(std::size(DetMov_keys) == 5);

inline constexpr FileDecl DetMov_file { "DetMov", "DET", FileKind::Indexed, FilePlace::SharedData,
    Create | Thread | Oem, "", &Gd_File_Red_DetMov, DetMov::fieldDefs, DetMov_keys };
VLM_FILE_OF(DetMov, DetMov_file)
VLM_RECORD_OPS_OF(DetMov)

} // namespace vlm
