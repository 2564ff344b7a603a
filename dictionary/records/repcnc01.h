/*
 * Gathers the rows of several reports in one wide record and offers seven sort orders over them.
 * The meal, worker and article columns sit side by side, and a report picks the key that groups
 * the rows the way it prints them. The record type has to come first, because both the keys and
 * the file declaration name its fields.
 */
#pragma once

#include "dictionary/file_decl.h"
#include "dictionary/record.h"

#include <iterator>

namespace vlm {

// Work file of the kitchen-order and attendance reports.
#define VLM_REPCNC01_FIELDS(X)                                                                                         \
    X(FECHA, Long, "")                                                                                                 \
    X(TIPO, String<10>, "")                                                                                            \
    X(DESAYUNO, Long, "")                                                                                              \
    X(ALMUERZO, Long, "")                                                                                              \
    X(CENA, Long, "")                                                                                                  \
    X(TRACOD, Long, "")                                                                                                \
    X(TRANOM, String<40>, "")                                                                                          \
    X(LINCOD, String<3>, "")                                                                                           \
    X(LINNOM, String<40>, "")                                                                                          \
    X(ARTCOD, Long, "")                                                                                                \
    X(ARTNOM, String<40>, "")                                                                                          \
    X(CANTIDAD, Real, "")                                                                                              \
    X(UNDCOD, Long, "")                                                                                                \
    X(COSTO, Real, "")                                                                                                 \
    X(TOTAL, Real, "")
// Seven Longs, 133 bytes of text and three Reals give 28 + 133 + 24 = 185 bytes.
VLM_RECORD(RepCNC01, VLM_REPCNC01_FIELDS)
static_assert(recordFieldCount<RepCNC01>() == 15 && recordSize<RepCNC01>() == 185);

// The first part of a key leads, so KeyFecha_Tipo puts date 100 with type B before date 101 with
// type A. A read by TIPO across dates therefore needs KeyTipo_Articulo. KeyLinea_Articulo sorts by
// the two names and not by the codes, so two lines with the same name would run together even if
// their LINCOD differs.
inline constexpr KeyDef RepCNC01_keys[] = {
    key("KeyArtCod", Dup | NoCase, asc(RepCNC01::F::ARTCOD)),
    key("KeyUndCod", Dup | Opt | NoCase, asc(RepCNC01::F::UNDCOD)),
    key("KeyLinea_Articulo", Dup | Opt | NoCase, asc(RepCNC01::F::LINNOM), asc(RepCNC01::F::ARTNOM)),
    key("KeyFecha_Tipo", Dup | Opt | NoCase, asc(RepCNC01::F::FECHA), asc(RepCNC01::F::TIPO)),
    key("KeyTraNom", Dup | Opt | NoCase, asc(RepCNC01::F::TRANOM)),
    key("KeyTraCod", Dup | Opt | NoCase, asc(RepCNC01::F::TRACOD)),
    key("KeyTipo_Articulo", Dup | Opt | NoCase, asc(RepCNC01::F::TIPO), asc(RepCNC01::F::ARTCOD)),
};
// Catches a key added or dropped without notice, but not one whose parts or flags change.
static_assert(std::size(RepCNC01_keys) == 7);

// Oem makes the text on disk use the DOS character set, unlike the other report work files
// RepCja01, RepCxC01 and RepRegCV. A file written with the flag and read without it would show
// accented letters wrongly.
inline constexpr FileDecl RepCNC01_file { "RepCNC01", "REP", FileKind::Indexed, FilePlace::LocalWork,
    Create | Thread | Oem, ".\\TEMPORAL\\RepCNC01.tps", nullptr, RepCNC01::fieldDefs, RepCNC01_keys };
VLM_FILE_OF(RepCNC01, RepCNC01_file)
VLM_RECORD_OPS_OF(RepCNC01)

} // namespace vlm
