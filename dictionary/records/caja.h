/*
 * Declares the cash box table, two fields long, with one key on the code and one on the name, in a
 * shared indexed file.
 */
#pragma once

#include "dictionary/file_decl.h"
#include "dictionary/file_names.h"
#include "dictionary/record.h"

#include <iterator>

namespace vlm {

// Cash boxes.
#define VLM_CAJA_FIELDS(X)                                                                                             \
    X(CODIGO_CAJA, Long, "")                                                                                           \
    X(NOMBRE_CAJA, String<20>, "")
VLM_RECORD(Caja, VLM_CAJA_FIELDS)
static_assert(recordFieldCount<Caja>() == 2 && recordSize<Caja>() == 24);

// A box name may not repeat, because KeyNombre_Caja is without Dup; NoCase makes "Principal" and
// "PRINCIPAL" the same key value.
inline constexpr KeyDef Caja_keys[] = {
    key("KeyCodigo_Caja", Primary | Opt | NoCase, asc(Caja::F::CODIGO_CAJA)),
    key("KeyNombre_Caja", Opt | NoCase, asc(Caja::F::NOMBRE_CAJA)),
};
static_assert(std::size(Caja_keys) == 2);

inline constexpr FileDecl Caja_file { "Caja", "CAJ", FileKind::Indexed, FilePlace::SharedData, Create | Thread, "",
    &Gd_File_Red_Caja, Caja::fieldDefs, Caja_keys };
VLM_FILE_OF(Caja, Caja_file)
VLM_RECORD_OPS_OF(Caja)

} // namespace vlm
