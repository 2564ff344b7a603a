/*
 * Lays out one row of the sales register and ties it to a dBase file in the export folder. The
 * field list is expanded into the record type, the declaration takes its column definitions from
 * that type, and the closing macros join the two, so these steps must stay in this order. There is
 * no key, so rows come in file order.
 */
#pragma once

#include "dictionary/file_decl.h"
#include "dictionary/record.h"

namespace vlm {

// Sales register, read by the outside print program and by spreadsheets; its text stays in the
// Windows character set.
#define VLM_REGVTA_FIELDS(X)                                                                                           \
    X(FECHA, Date, "")                                                                                                 \
    X(DOC, String<2>, "")                                                                                              \
    X(SERIE, String<3>, "")                                                                                            \
    X(NUMERO, String<7>, "")                                                                                           \
    X(RUC, String<11>, "")                                                                                             \
    X(RAZON, String<60>, "")                                                                                           \
    X(BIOG, Real, "BIOG=N(15.2)")                                                                                      \
    X(BIOE, Real, "BIOE=N(15.2)")                                                                                      \
    X(IGV, Real, "IGV=N(15.2)")                                                                                        \
    X(TOTAL, Real, "TOTAL=N(15.2)")                                                                                    \
    X(RETENCION, Real, "RETENCION=N(15.2)")
// The date and texts take 87 bytes and the five amounts 8 each: 87 + 40 = 127. Swapping BIOG and
// BIOE would leave the count and the size as they are, so the asserts would not notice that two
// columns had changed places.
VLM_RECORD(REGVTA, VLM_REGVTA_FIELDS)
static_assert(recordFieldCount<REGVTA>() == 11 && recordSize<REGVTA>() == 127);

// Leaving Oem out is what keeps the text in the Windows character set; adding it would change
// accented letters for the outside readers.
inline constexpr FileDecl REGVTA_file { "REGVTA", "EX6", FileKind::DBase, FilePlace::LocalExport, Create | Thread,
    ".\\EXCEL\\RegVta.dbf", nullptr, REGVTA::fieldDefs, std::span<const KeyDef> {} };
VLM_FILE_OF(REGVTA, REGVTA_file)
VLM_RECORD_OPS_OF(REGVTA)

} // namespace vlm
