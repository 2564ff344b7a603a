/*
 * Defines a shared table of sales conditions, found by code or by description, where a row carries
 * four Real figures besides its day limit. Its file name is read through a variable, which has to
 * be set before the table is opened.
 */
#pragma once

#include "dictionary/file_decl.h"
#include "dictionary/file_names.h"
#include "dictionary/record.h"

#include <iterator>

namespace vlm {

// Sales types (payment conditions).
#define VLM_TIPOVTAS_FIELDS(X)                                                                                         \
    X(CODVTA, Long, "")                                                                                                \
    X(DESVTA, String<40>, "")                                                                                          \
    X(COMVEN, Real, "")                                                                                                \
    X(PORDES, Real, "")                                                                                                \
    X(PORADI, Real, "")                                                                                                \
    X(PORINT, Real, "")                                                                                                \
    X(MAXDIA, Long, "")                                                                                                \
    X(CTACTE, String<2>, "")
// The size is 4 + 40 + 32 + 4 + 2 = 82 bytes. The four Reals stand together, so swapping two of
// them would pass both asserts and still make existing rows read the wrong figure.
VLM_RECORD(TipoVtas, VLM_TIPOVTAS_FIELDS)
static_assert(recordFieldCount<TipoVtas>() == 8 && recordSize<TipoVtas>() == 82);

// A second row with the same description is refused just like one with the same code. The primary
// key stands second in the list, so code should pick it by its flag or name and not assume it
// comes first.
inline constexpr KeyDef TipoVtas_keys[] = {
    key("KeyDesVta", Opt | NoCase, asc(TipoVtas::F::DESVTA)),
    key("KeyCodVta", Primary | Opt | NoCase, asc(TipoVtas::F::CODVTA)),
};
static_assert(std::size(TipoVtas_keys) == 2);

inline constexpr FileDecl TipoVtas_file { "TipoVtas", "TVT", FileKind::Indexed, FilePlace::SharedData, Create | Thread,
    "", &Gd_File_Red_TipoVtas, TipoVtas::fieldDefs, TipoVtas_keys };
VLM_FILE_OF(TipoVtas, TipoVtas_file)
VLM_RECORD_OPS_OF(TipoVtas)

} // namespace vlm
