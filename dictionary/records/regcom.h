#pragma once

#include "dictionary/file_decl.h"
#include "dictionary/record.h"

namespace vlm {

// Purchase register, read by the outside print program and by spreadsheets; its text stays in the
// Windows character set. Its amounts are soles to the cent, so they are written with two decimals
// and room for any amount the firm reaches.
#define VLM_REGCOM_FIELDS(X)                                                                                           \
    X(FECHA, Date, "")                                                                                                 \
    X(FCHDOC, Date, "")                                                                                                \
    X(DOC, String<2>, "")                                                                                              \
    X(SERIE, String<3>, "")                                                                                            \
    X(NUMERO, String<7>, "")                                                                                           \
    X(RUC, String<11>, "")                                                                                             \
    X(RAZON, String<60>, "")                                                                                           \
    X(BIOG, Real, "BIOG=N(15.2)")                                                                                      \
    X(BIOE, Real, "BIOE=N(15.2)")                                                                                      \
    X(IGV, Real, "IGV=N(15.2)")                                                                                        \
    X(BV, Real, "BV=N(15.2)")                                                                                          \
    X(TOTAL, Real, "TOTAL=N(15.2)")
VLM_RECORD(REGCOM, VLM_REGCOM_FIELDS)
static_assert(recordFieldCount<REGCOM>() == 12 && recordSize<REGCOM>() == 131);

inline constexpr FileDecl REGCOM_file { "REGCOM", "EX5", FileKind::DBase, FilePlace::LocalExport, Create | Thread,
    ".\\EXCEL\\RegCom.dbf", nullptr, REGCOM::fieldDefs, std::span<const KeyDef> {} };
VLM_FILE_OF(REGCOM, REGCOM_file)
VLM_RECORD_OPS_OF(REGCOM)

} // namespace vlm
