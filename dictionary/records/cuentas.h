/*
 * Declares the record Cuentas, four text fields with a key on each, and the shared data file that
 * stores it under the name held in Gd_File_Red_Cuentas.
 */
#pragma once

#include "dictionary/file_decl.h"
#include "dictionary/file_names.h"
#include "dictionary/record.h"

#include <iterator>

namespace vlm {

// Cash accounts.
#define VLM_CUENTAS_FIELDS(X)                                                                                          \
    X(CODIGO_CUENTA, String<10>, "")                                                                                   \
    X(NOMBRE_CUENTA, String<40>, "")                                                                                   \
    X(TIPO_CUENTA, String<10>, "")                                                                                     \
    X(ESTADO_CUENTA, String<10>, "")
VLM_RECORD(Cuentas, VLM_CUENTAS_FIELDS)
static_assert(recordFieldCount<Cuentas>() == 4 && recordSize<Cuentas>() == 70);

// The code is the one unique key; names, types and states may repeat. The code is text, so it
// sorts by character and not by value: "10" comes before "9" unless codes are padded to equal
// length. NoCase makes "a1" and "A1" the same account.
inline constexpr KeyDef Cuentas_keys[] = {
    key("KeyCodigo_Cuenta", Primary | Opt | NoCase, asc(Cuentas::F::CODIGO_CUENTA)),
    key("KeyNombre_Cuenta", Dup | NoCase, asc(Cuentas::F::NOMBRE_CUENTA)),
    key("KeyTipo_Cuenta", Dup | NoCase, asc(Cuentas::F::TIPO_CUENTA)),
    key("KeyEstado_Cuenta", Dup | NoCase, asc(Cuentas::F::ESTADO_CUENTA)),
};
static_assert(std::size(Cuentas_keys) == 4);

inline constexpr FileDecl Cuentas_file { "Cuentas", "CUE", FileKind::Indexed, FilePlace::SharedData, Create | Thread,
    "", &Gd_File_Red_Cuentas, Cuentas::fieldDefs, Cuentas_keys };
VLM_FILE_OF(Cuentas, Cuentas_file)
VLM_RECORD_OPS_OF(Cuentas)

} // namespace vlm
