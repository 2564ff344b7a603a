/*
 * Defines the article master as a record type, eight sort orders over it and a shared indexed file
 * that carries both. The key table refers to fields through the identifiers generated from the
 * field list, so a renamed field stops the build until its keys are changed too.
 */
#pragma once

#include "dictionary/file_decl.h"
#include "dictionary/file_names.h"
#include "dictionary/record.h"

#include <iterator>

namespace vlm {

// Articles.
#define VLM_ARTICULO_FIELDS(X)                                                                                         \
    X(LINCOD, String<3>, "")                                                                                           \
    X(ARTCOD, Long, "")                                                                                                \
    X(ARTNOM, String<40>, "")                                                                                          \
    X(ARTPRO, String<20>, "")                                                                                          \
    X(UNDCOD, Long, "")                                                                                                \
    X(ARTSTKMIN, Real, "")                                                                                             \
    X(ARTSTKREP, Real, "")                                                                                             \
    X(ARTSTKMAX, Real, "")                                                                                             \
    X(EXONERADO, String<2>, "")                                                                                        \
    X(FECHA_MODIFICACION, Long, "")                                                                                    \
    X(SEMOVIO, String<2>, "")                                                                                          \
    X(UBICACION, String<10>, "")
// Text takes 3+40+20+2+2+10 = 77 bytes, the three Longs 12 and the three Reals 24, in total 113. A
// changed width or a new field trips the check below, a reminder that existing files hold the old
// layout.
VLM_RECORD(Articulo, VLM_ARTICULO_FIELDS)
static_assert(recordFieldCount<Articulo>() == 12 && recordSize<Articulo>() == 113);

// The primary key is the third entry, so code must find it by its flag and not by position. It
// holds ARTCOD alone: a code is unique across all lines, and the same number cannot be used again
// under another LINCOD. Names may repeat here, since Articu07 has Dup.
inline constexpr KeyDef Articulo_keys[] = {
    key("Articu07", Dup | NoCase, asc(Articulo::F::ARTNOM)),
    key("Articu02", Dup | NoCase, asc(Articulo::F::LINCOD), asc(Articulo::F::ARTCOD)),
    key("Articu06", Primary | Opt | NoCase, asc(Articulo::F::ARTCOD)),
    key("Articu08", Dup | NoCase, asc(Articulo::F::ARTPRO)),
    key("KeyUndCod", Dup | Opt | NoCase, asc(Articulo::F::UNDCOD)),
    key("KeyFecha_Modificacion", Dup | Opt | NoCase, asc(Articulo::F::FECHA_MODIFICACION)),
    key("KeySeMovio", Dup | Opt | NoCase, asc(Articulo::F::SEMOVIO)),
    key("KeyUbicacion", Dup | Opt | NoCase, asc(Articulo::F::UBICACION)),
};
static_assert(std::size(Articulo_keys) == 8);

inline constexpr FileDecl Articulo_file { "Articulo", "ART", FileKind::Indexed, FilePlace::SharedData,
    Create | Thread | Oem, "", &Gd_File_Red_Articulo, Articulo::fieldDefs, Articulo_keys };
VLM_FILE_OF(Articulo, Articulo_file)
VLM_RECORD_OPS_OF(Articulo)

} // namespace vlm
