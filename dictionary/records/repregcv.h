/*
 * Stores register lines for sales and purchases in a single local indexed file, so both kinds of
 * register can be built from the same record. Two keys give the rows by date or by contact. A sale
 * and a purchase are not told apart by a field of their own.
 */
#pragma once

#include "dictionary/file_decl.h"
#include "dictionary/record.h"

#include <iterator>

namespace vlm {

// Work file of the sales and purchase registers and of commissions.
#define VLM_REPREGCV_FIELDS(X)                                                                                         \
    X(FECHA, Long, "")                                                                                                 \
    X(DOCCOD, String<2>, "")                                                                                           \
    X(SERIE, Long, "")                                                                                                 \
    X(NUMERO, Long, "")                                                                                                \
    X(CONCOD, Long, "")                                                                                                \
    X(CONTACTO, String<60>, "")                                                                                        \
    X(BIOG, Real, "")                                                                                                  \
    X(BIOE, Real, "")                                                                                                  \
    X(IGV, Real, "")                                                                                                   \
    X(BV, Real, "")                                                                                                    \
    X(TOTAL, Real, "")                                                                                                 \
    X(RETENCION, Real, "")                                                                                             \
    X(ANULADO, String<10>, "")
// Four Longs, 72 bytes of text and six Reals give 16 + 72 + 48 = 136 bytes. SERIE and NUMERO are
// numbers here but texts of 3 and 7 characters in REGVTA, so a SERIE of 1000 fits this record and
// not that one. FECHA is a Long here and a Date there.
VLM_RECORD(RepRegCV, VLM_REPREGCV_FIELDS)
static_assert(recordFieldCount<RepRegCV>() == 13 && recordSize<RepRegCV>() == 136);

// Both keys need Dup, because a day has many documents and a contact may appear on several. Rows
// of the same date get no further order from KeyFecha, so document order within a day is not
// promised by it.
inline constexpr KeyDef RepRegCV_keys[] = {
    key("KeyFecha", Dup | NoCase, asc(RepRegCV::F::FECHA)),
    key("KeyConCod", Dup | NoCase, asc(RepRegCV::F::CONCOD)),
};
static_assert(std::size(RepRegCV_keys) == 2);

inline constexpr FileDecl RepRegCV_file { "RepRegCV", "REG", FileKind::Indexed, FilePlace::LocalWork, Create | Thread,
    ".\\TEMPORAL\\RepRegCV.tps", nullptr, RepRegCV::fieldDefs, RepRegCV_keys };
VLM_FILE_OF(RepRegCV, RepRegCV_file)
VLM_RECORD_OPS_OF(RepRegCV)

} // namespace vlm
