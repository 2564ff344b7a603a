/*
 * Declares a local work file with one record per article code and a count beside it.
 */
#pragma once

#include "dictionary/file_decl.h"
#include "dictionary/record.h"

#include <iterator>

namespace vlm {

// Labels to print; no window uses them.
#define VLM_ETIQUETA_FIELDS(X)                                                                                         \
    X(ARTCOD, String<18>, "")                                                                                          \
    X(PIEZAS, Long, "")
VLM_RECORD(Etiqueta, VLM_ETIQUETA_FIELDS)
static_assert(recordFieldCount<Etiqueta>() == 2 && recordSize<Etiqueta>() == 22);

// A second label for an article cannot be a second record, as the key has no Dup; PIEZAS has to
// carry the quantity.
inline constexpr KeyDef Etiqueta_keys[] = {
    key("KeyArtCod", Primary | Opt | NoCase, asc(Etiqueta::F::ARTCOD)),
};
static_assert(std::size(Etiqueta_keys) == 1);

// Takes a fixed relative path and no name variable, unlike the shared files.
inline constexpr FileDecl Etiqueta_file { "Etiqueta", "ETI", FileKind::Indexed, FilePlace::LocalWork, Create | Thread,
    ".\\TEMPORAL\\Etiqueta.tps", nullptr, Etiqueta::fieldDefs, Etiqueta_keys };
VLM_FILE_OF(Etiqueta, Etiqueta_file)
VLM_RECORD_OPS_OF(Etiqueta)

} // namespace vlm
