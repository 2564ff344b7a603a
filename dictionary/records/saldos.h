/*
 * Combines six attribute codes with pieces, cost and the matching descriptions, so a balance row
 * can be shown without looking up the names elsewhere. The codes form the single key of a local
 * dBase file. Codes and descriptions are stored independently, so nothing here keeps a description
 * in step with its code.
 */
#pragma once

#include "dictionary/file_decl.h"
#include "dictionary/record.h"

#include <iterator>

namespace vlm {

// Balances by apparel attributes; no window uses them.
#define VLM_SALDOS_FIELDS(X)                                                                                           \
    X(MARCOD, String<3>, "")                                                                                           \
    X(LINCOD, String<3>, "")                                                                                           \
    X(MATCOD, String<2>, "")                                                                                           \
    X(MODCOD, String<3>, "")                                                                                           \
    X(COLCOD, String<3>, "")                                                                                           \
    X(TALCOD, String<4>, "")                                                                                           \
    X(PIEZAS, Real, "")                                                                                                \
    X(COSTO, Real, "")                                                                                                 \
    X(MARCA, String<15>, "")                                                                                           \
    X(LINEA, String<10>, "")                                                                                           \
    X(MATERIAL, String<10>, "")                                                                                        \
    X(MODELO, String<40>, "")                                                                                          \
    X(COLOR, String<40>, "")
// The codes take 18 bytes, the two Reals 16 and the descriptions 115, which makes 149. The
// descriptions are fixed in width, so LINEA and MATERIAL keep 10 characters at most.
VLM_RECORD(Saldos, VLM_SALDOS_FIELDS)
static_assert(recordFieldCount<Saldos>() == 13 && recordSize<Saldos>() == 149);

// One row stands for one combination of the six codes, since Dup is absent. NoCase applies to that
// test too: codes that differ just in upper and lower case count as the same. The order of the
// parts matters for reading, as rows can be taken as a group by MARCOD, or by MARCOD and LINCOD,
// but not by TALCOD alone.
inline constexpr KeyDef Saldos_keys[] = {
    key("Saldos01", NoCase, asc(Saldos::F::MARCOD), asc(Saldos::F::LINCOD), asc(Saldos::F::MATCOD),
        asc(Saldos::F::MODCOD), asc(Saldos::F::COLCOD), asc(Saldos::F::TALCOD)),
};
static_assert(std::size(Saldos_keys) == 1);

// Unlike the other dBase files declared with an empty key list, this one passes its key array, so
// the index belongs to the declaration as well.
inline constexpr FileDecl Saldos_file { "Saldos", "SAL", FileKind::DBase, FilePlace::LocalWork, Create | Thread | Oem,
    ".\\TEMPORAL\\Saldos.dbf", nullptr, Saldos::fieldDefs, Saldos_keys };
VLM_FILE_OF(Saldos, Saldos_file)
VLM_RECORD_OPS_OF(Saldos)

} // namespace vlm
