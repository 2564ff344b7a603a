#pragma once

#include "dictionary/file_decl.h"
#include "dictionary/file_names.h"
#include "dictionary/record.h"

#include <iterator>

namespace vlm {

// Its name, taken at sign-on like the other shared files'. Declared here rather than beside theirs: only
// the stock posting opens this file.
extern String<100> Gd_File_Red_KrdexMes;

// The stock balance of a warehouse and article as its counted movements left it at the end of a month
// (MES as year * 100 + month), with how many of them had been replayed by then (0: none yet). Kept by
// the stock posting and the rebuild for the eve of each month the pair moves in and for the end of each
// such month, so that a change replays a pair from the month before its date instead of from its first
// movement, and a kardex or a daily card opens at the month end before its range with no line read
// before it: between two month ends kept the pair does not move. Where the storage engine took a pair's
// later month ends away it leaves the row KrdexMesGap: the pair then opens at a month end still kept
// and reads its lines since, until its next posting or a rebuild keeps them again.
#define VLM_KRDEXMES_FIELDS(X)                                                                                         \
    X(ALMCOD, Long, "")                                                                                                \
    X(ARTCOD, Long, "")                                                                                                \
    X(MES, Long, "")                                                                                                   \
    X(LINEAS, Long, "")                                                                                                \
    X(TOTING, Real, "")                                                                                                \
    X(TOTSAL, Real, "")                                                                                                \
    X(SALACT, Real, "")                                                                                                \
    X(COSPRO, Real, "")                                                                                                \
    X(TOTVAL, Real, "")
VLM_RECORD(KrdexMes, VLM_KRDEXMES_FIELDS)
static_assert(recordFieldCount<KrdexMes>() == 9 && recordSize<KrdexMes>() == 56);

inline constexpr KeyDef KrdexMes_keys[] = {
    key("KrdexM01", Primary | NoCase, asc(KrdexMes::F::ALMCOD), asc(KrdexMes::F::ARTCOD), asc(KrdexMes::F::MES)),
};
static_assert(std::size(KrdexMes_keys) == 1);

// The month of a pair's row that says its month ends stop short: past every month a date names, so that
// no opening takes it for a month end.
inline constexpr Long KrdexMesGap = 999999;

inline constexpr FileDecl KrdexMes_file { "KrdexMes", "KRM", FileKind::Indexed, FilePlace::SharedData, Create | Thread,
    "", &Gd_File_Red_KrdexMes, KrdexMes::fieldDefs, KrdexMes_keys };
VLM_FILE_OF(KrdexMes, KrdexMes_file)
VLM_RECORD_OPS_OF(KrdexMes)

} // namespace vlm
