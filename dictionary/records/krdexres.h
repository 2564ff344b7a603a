/*
 * Declares the shared file that holds the current balance of each warehouse and article pair. The
 * record type made from the field list feeds the keys, and both feed the file declaration. Besides
 * the totals it carries the line and other classification codes, so that balances can be read in
 * those orders without opening another file.
 */
#pragma once

#include "dictionary/file_decl.h"
#include "dictionary/file_names.h"
#include "dictionary/record.h"

#include <iterator>

namespace vlm {

// Stock balance and weighted average cost per warehouse and article.
#define VLM_KRDEXRES_FIELDS(X)                                                                                         \
    X(ALMCOD, Long, "")                                                                                                \
    X(LINCOD, String<3>, "")                                                                                           \
    X(ARTCOD, Long, "")                                                                                                \
    X(SALANT, Real, "")                                                                                                \
    X(TOTING, Real, "")                                                                                                \
    X(TOTSAL, Real, "")                                                                                                \
    X(SALACT, Real, "")                                                                                                \
    X(COSPRO, Real, "")                                                                                                \
    X(TOTVAL, Real, "")                                                                                                \
    X(MARCOD, String<3>, "")                                                                                           \
    X(MATCOD, String<2>, "")                                                                                           \
    X(MODCOD, String<3>, "")                                                                                           \
    X(COLCOD, String<3>, "")                                                                                           \
    X(TALCOD, String<4>, "")
// Two Long fields take 8 bytes, six Real fields 48 and the strings 18, which gives 74. The sum is
// written as 70 + 4 because a Real is 4 bytes wider than the Long it replaced.
VLM_RECORD(KrdexRes, VLM_KRDEXRES_FIELDS)
// TOTSAL is REAL where the old files held a LONG (D12: stock totals keep their fractions).
static_assert(recordFieldCount<KrdexRes>() == 14 && recordSize<KrdexRes>() == 70 + 4);

// KrdexR01 is the one key without Dup, so a pair has a single balance record, while an article has
// one in each warehouse that holds it. The names do not follow the array order: KrdexR04 is at
// index 2 and KrdexR03 at index 5, so a position cannot be worked out from a name.
inline constexpr KeyDef KrdexRes_keys[] = {
    key("KrdexR01", Primary | Opt | NoCase, asc(KrdexRes::F::ALMCOD), asc(KrdexRes::F::ARTCOD)),
    key("KrdexR02", Dup | NoCase, asc(KrdexRes::F::ALMCOD), asc(KrdexRes::F::LINCOD), asc(KrdexRes::F::ARTCOD)),
    key("KrdexR04", Dup | NoCase, asc(KrdexRes::F::LINCOD), asc(KrdexRes::F::ARTCOD)),
    key("KrdexR08", Dup | NoCase, asc(KrdexRes::F::ARTCOD)),
    key("KeyAlmacen_Linea_Articulo", Dup | NoCase, asc(KrdexRes::F::ALMCOD), asc(KrdexRes::F::LINCOD),
        asc(KrdexRes::F::ARTCOD)),
    key("KrdexR03", Dup | NoCase, asc(KrdexRes::F::MARCOD)),
    key("KrdexR05", Dup | NoCase, asc(KrdexRes::F::MODCOD)),
    key("KrdexR06", Dup | NoCase, asc(KrdexRes::F::COLCOD)),
    key("KrdexR07", Dup | NoCase, asc(KrdexRes::F::TALCOD)),
    key("KeyMatCod", Dup | NoCase, asc(KrdexRes::F::MATCOD)),
};
static_assert(std::size(KrdexRes_keys) == 10);

// Points to the shared name, where the Kardex work file has a fixed local path.
inline constexpr FileDecl KrdexRes_file { "KrdexRes", "KRE", FileKind::Indexed, FilePlace::SharedData,
    Create | Thread | Oem, "", &Gd_File_Red_KrdexRes, KrdexRes::fieldDefs, KrdexRes_keys };
VLM_FILE_OF(KrdexRes, KrdexRes_file)
VLM_RECORD_OPS_OF(KrdexRes)

} // namespace vlm
