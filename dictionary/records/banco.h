/*
 * Declares the bank table as a two-field record with a code key and a name key, held in a shared
 * indexed file.
 */
#pragma once

#include "dictionary/file_decl.h"
#include "dictionary/file_names.h"
#include "dictionary/record.h"

#include <iterator>

namespace vlm {

// Banks.
#define VLM_BANCO_FIELDS(X)                                                                                            \
    X(CODBAN, Long, "")                                                                                                \
    X(NOMBRE, String<40>, "")
VLM_RECORD(Banco, VLM_BANCO_FIELDS)
static_assert(recordFieldCount<Banco>() == 2 && recordSize<Banco>() == 44);

// Both keys are without Dup, so a second bank with the same name is a duplicate even if it differs
// in case.
inline constexpr KeyDef Banco_keys[] = {
    key("KeyCodBan", Primary | Opt | NoCase, asc(Banco::F::CODBAN)),
    key("KeyNombre", Opt | NoCase, asc(Banco::F::NOMBRE)),
};
static_assert(std::size(Banco_keys) == 2);

// Oem is not among the flags here, unlike in Almacen; adding it would change how names already
// stored are read.
inline constexpr FileDecl Banco_file { "Banco", "BAN", FileKind::Indexed, FilePlace::SharedData, Create | Thread, "",
    &Gd_File_Red_Banco, Banco::fieldDefs, Banco_keys };
VLM_FILE_OF(Banco, Banco_file)
VLM_RECORD_OPS_OF(Banco)

} // namespace vlm
