/*
 * Declares a small indexed file in the local work place, whose record type feeds both the key list
 * and the file declaration.
 */
#pragma once

#include "dictionary/file_decl.h"
#include "dictionary/record.h"

#include <iterator>

namespace vlm {

// Materials: opened by some windows, never read or written.
#define VLM_MATERIAL_FIELDS(X)                                                                                         \
    X(MATCOD, String<2>, "")                                                                                           \
    X(MATNOM, String<40>, "")                                                                                          \
    X(MATABR, String<10>, "")
VLM_RECORD(Material, VLM_MATERIAL_FIELDS)
static_assert(recordFieldCount<Material>() == 3 && recordSize<Material>() == 52);

// Both keys are unique, as neither has Dup, and they compare without regard to case: "Steel" and
// "STEEL" count as one name.
inline constexpr KeyDef Material_keys[] = {
    key("KeyMatCod", Primary | Opt | NoCase, asc(Material::F::MATCOD)),
    key("KeyMatNom", Opt | NoCase, asc(Material::F::MATNOM)),
};
static_assert(std::size(Material_keys) == 2);

// Unlike Marca and Modelo, which share this place, the flags leave out Oem, so a declaration
// copied from one of them would not be equivalent. The fixed relative path makes a name variable
// needless.
inline constexpr FileDecl Material_file { "Material", "MAT", FileKind::Indexed, FilePlace::LocalWork, Create | Thread,
    ".\\TEMPORAL\\Material.tps", nullptr, Material::fieldDefs, Material_keys };
VLM_FILE_OF(Material, Material_file)
VLM_RECORD_OPS_OF(Material)

} // namespace vlm
