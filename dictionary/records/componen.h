/*
 * Declares the record Componen, a number with a name, together with its two keys and the shared
 * data file that stores it.
 */
#pragma once

#include "dictionary/file_decl.h"
#include "dictionary/file_names.h"
#include "dictionary/record.h"

#include <iterator>

namespace vlm {

// Dish components.
#define VLM_COMPONEN_FIELDS(X)                                                                                         \
    X(COMCOD, Long, "")                                                                                                \
    X(NOMBRE, String<40>, "")
VLM_RECORD(Componen, VLM_COMPONEN_FIELDS)
static_assert(recordFieldCount<Componen>() == 2 && recordSize<Componen>() == 44);

// Both keys lack Dup, so a name may stand for one COMCOD at most, and NoCase makes "Arroz" equal
// to "ARROZ". COMCOD is the primary key although it comes second in the array.
inline constexpr KeyDef Componen_keys[] = {
    key("KeyNombre", Opt | NoCase, asc(Componen::F::NOMBRE)),
    key("KeyComCod", Primary | Opt | NoCase, asc(Componen::F::COMCOD)),
};
static_assert(std::size(Componen_keys) == 2);

inline constexpr FileDecl Componen_file { "Componen", "COM", FileKind::Indexed, FilePlace::SharedData,
    Create | Thread | Oem, "", &Gd_File_Red_Componen, Componen::fieldDefs, Componen_keys };
VLM_FILE_OF(Componen, Componen_file)
VLM_RECORD_OPS_OF(Componen)

} // namespace vlm
