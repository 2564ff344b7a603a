/*
 * Describes a local indexed file of dated cash entries, each with an account code, a remark and
 * three amounts, and gives it one key for reading the entries grouped by account.
 */
#pragma once

#include "dictionary/file_decl.h"
#include "dictionary/record.h"

#include <iterator>

namespace vlm {

// Work file of the daily cash report.
#define VLM_REPCJA01_FIELDS(X)                                                                                         \
    X(FECHA, Long, "")                                                                                                 \
    X(CODIGO_CUENTA, String<10>, "")                                                                                   \
    X(OBSERVACION, String<40>, "")                                                                                     \
    X(INGRESO, Real, "")                                                                                               \
    X(EGRESO, Real, "")                                                                                                \
    X(SALDO, Real, "")
// One Long, 50 bytes of text and three Reals make 4 + 50 + 24 = 78 bytes. Widening a text field
// means changing the assert below with it.
VLM_RECORD(RepCja01, VLM_REPCJA01_FIELDS)
static_assert(recordFieldCount<RepCja01>() == 6 && recordSize<RepCja01>() == 78);

// Dup lets an account have many entries; without it a second row for the same code would be
// refused. Entries of one account get no further order from this key, since FECHA is not part of
// it.
inline constexpr KeyDef RepCja01_keys[] = {
    key("KeyCodigo_Cuenta", Dup | NoCase, asc(RepCja01::F::CODIGO_CUENTA)),
};
static_assert(std::size(RepCja01_keys) == 1);

inline constexpr FileDecl RepCja01_file { "RepCja01", "RC1", FileKind::Indexed, FilePlace::LocalWork, Create | Thread,
    ".\\TEMPORAL\\RepCja01.tps", nullptr, RepCja01::fieldDefs, RepCja01_keys };
VLM_FILE_OF(RepCja01, RepCja01_file)
VLM_RECORD_OPS_OF(RepCja01)

} // namespace vlm
