#pragma once

#include "dictionary/file_decl.h"
#include "dictionary/record.h"

#include <iterator>

namespace vlm {

// What one user (by his identity) may do in one window: the rights mask under the window's right name.
#define VLM_PERMISO_FIELDS(X)                                                                                          \
    X(USUARIO, String<32>, "")                                                                                         \
    X(DERECHO, String<40>, "")                                                                                         \
    X(MASCARA, Long, "")
VLM_RECORD(Permiso, VLM_PERMISO_FIELDS)

inline constexpr KeyDef Permiso_keys[] = {
    key("Permis01", Primary | NoCase, asc(Permiso::F::USUARIO), asc(Permiso::F::DERECHO)),
};
static_assert(std::size(Permiso_keys) == 1);

inline constexpr FileDecl Permiso_file { "Permiso", "PER", FileKind::Indexed, FilePlace::CurrentFolder, Create,
    ".\\ACCESO\\Permisos.tps", nullptr, Permiso::fieldDefs, Permiso_keys };
VLM_FILE_OF(Permiso, Permiso_file)
VLM_RECORD_OPS_OF(Permiso)

} // namespace vlm
