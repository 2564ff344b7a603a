/*
 * Declares the record Concepto, its name and code keys, and the shared file whose name is reached
 * through Gd_File_Red_Concepto.
 */
#pragma once

#include "dictionary/file_decl.h"
#include "dictionary/file_names.h"
#include "dictionary/record.h"

#include <iterator>

namespace vlm {

// Cheque concepts.
#define VLM_CONCEPTO_FIELDS(X)                                                                                         \
    X(CODCON, Long, "")                                                                                                \
    X(NOMBRE, String<40>, "")
VLM_RECORD(Concepto, VLM_CONCEPTO_FIELDS)
static_assert(recordFieldCount<Concepto>() == 2 && recordSize<Concepto>() == 44);

inline constexpr KeyDef Concepto_keys[] = {
    key("KeyNombre", Opt | NoCase, asc(Concepto::F::NOMBRE)),
    key("KeyCodCon", Primary | Opt | NoCase, asc(Concepto::F::CODCON)),
};
static_assert(std::size(Concepto_keys) == 2);

// The declaration is constexpr, yet it holds the address of Gd_File_Red_Concepto and not its text,
// so the name can be set at run time; it has to be in place before the file is opened.
inline constexpr FileDecl Concepto_file { "Concepto", "CNC", FileKind::Indexed, FilePlace::SharedData,
    Create | Thread | Oem, "", &Gd_File_Red_Concepto, Concepto::fieldDefs, Concepto_keys };
VLM_FILE_OF(Concepto, Concepto_file)
VLM_RECORD_OPS_OF(Concepto)

} // namespace vlm
