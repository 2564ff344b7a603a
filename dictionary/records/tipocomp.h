/*
 * Defines a shared table of purchase conditions with a code, a description, a rate, a day limit
 * and a two-character mark, found by code or by description.
 */
#pragma once

#include "dictionary/file_decl.h"
#include "dictionary/file_names.h"
#include "dictionary/record.h"

#include <iterator>

namespace vlm {

// Purchase types (purchase conditions).
#define VLM_TIPOCOMP_FIELDS(X)                                                                                         \
    X(CODCOM, Long, "")                                                                                                \
    X(DESCOM, String<40>, "")                                                                                          \
    X(PORINT, Real, "")                                                                                                \
    X(MAXDIA, Long, "")                                                                                                \
    X(CTACTE, String<2>, "")
// The size is 4 + 40 + 8 + 4 + 2 = 58 bytes. The file is shared and outlasts a run, so a changed
// field also means converting the files already in use.
VLM_RECORD(TipoComp, VLM_TIPOCOMP_FIELDS)
static_assert(recordFieldCount<TipoComp>() == 5 && recordSize<TipoComp>() == 58);

// Neither key has Dup, so descriptions must differ as well as codes; "Contado" and "CONTADO" would
// clash under NoCase.
inline constexpr KeyDef TipoComp_keys[] = {
    key("KeyDesCom", Opt | NoCase, asc(TipoComp::F::DESCOM)),
    key("KeyCodCom", Primary | Opt | NoCase, asc(TipoComp::F::CODCOM)),
};
static_assert(std::size(TipoComp_keys) == 2);

inline constexpr FileDecl TipoComp_file { "TipoComp", "TCO", FileKind::Indexed, FilePlace::SharedData, Create | Thread,
    "", &Gd_File_Red_TipoComp, TipoComp::fieldDefs, TipoComp_keys };
VLM_FILE_OF(TipoComp, TipoComp_file)
VLM_RECORD_OPS_OF(TipoComp)

} // namespace vlm
