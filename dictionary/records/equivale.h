/*
 * Declares the shared file that links an article to its units, with keys to reach it from the
 * article, from the unit or from the exact pair.
 */
#pragma once

#include "dictionary/file_decl.h"
#include "dictionary/file_names.h"
#include "dictionary/record.h"

#include <iterator>

namespace vlm {

// Unit equivalences per article.
#define VLM_EQUIVALE_FIELDS(X)                                                                                         \
    X(ARTCOD, Long, "")                                                                                                \
    X(UNDCOD, Long, "")                                                                                                \
    X(EQUIVALENCIA, Real, "")                                                                                          \
    X(FECHA, Long, "")                                                                                                 \
    X(PRECIO, Real, "")                                                                                                \
    X(STOCK, Real, "")
VLM_RECORD(Equivale, VLM_EQUIVALE_FIELDS)
static_assert(recordFieldCount<Equivale>() == 6 && recordSize<Equivale>() == 36);

// KeyControl allows one record per article and unit; the other keys carry Dup because each covers
// less than that pair or orders by a value that may repeat. The last one runs EQUIVALENCIA
// downwards within an article: values 1, 12 and 144 are read as 144, 12, 1.
inline constexpr KeyDef Equivale_keys[] = {
    key("KeyArtCod", Dup | NoCase, asc(Equivale::F::ARTCOD)),
    key("KeyUndCod", Dup | NoCase, asc(Equivale::F::UNDCOD)),
    key("KeyControl", Primary | Opt | NoCase, asc(Equivale::F::ARTCOD), asc(Equivale::F::UNDCOD)),
    key("KeyArtCod_Equivalencia", Dup | NoCase, asc(Equivale::F::ARTCOD), desc(Equivale::F::EQUIVALENCIA)),
};
static_assert(std::size(Equivale_keys) == 4);

// The declaration is a constant, while the name it points to can change at run time.
inline constexpr FileDecl Equivale_file { "Equivale", "EQU", FileKind::Indexed, FilePlace::SharedData, Create | Thread,
    "", &Gd_File_Red_Equivale, Equivale::fieldDefs, Equivale_keys };
VLM_FILE_OF(Equivale, Equivale_file)
VLM_RECORD_OPS_OF(Equivale)

} // namespace vlm
