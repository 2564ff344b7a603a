#pragma once

#include "dictionary/file_decl.h"
#include "dictionary/record.h"

#include <iterator>

namespace vlm {

// A window's right list as the window registered it ("Access|Agregar|Cambiar|..."), so that a
// supervisor can grant its names.
#define VLM_DERECHO_FIELDS(X)                                                                                          \
    X(DERECHO, String<40>, "")                                                                                         \
    X(LISTA, String<2000>, "")
VLM_RECORD(Derecho, VLM_DERECHO_FIELDS)

inline constexpr KeyDef Derecho_keys[] = {
    key("Derech01", Primary | NoCase, asc(Derecho::F::DERECHO)),
};
static_assert(std::size(Derecho_keys) == 1);

inline constexpr FileDecl Derecho_file { "Derecho", "DER", FileKind::Indexed, FilePlace::CurrentFolder, Create,
    ".\\ACCESO\\Derechos.tps", nullptr, Derecho::fieldDefs, Derecho_keys };
VLM_FILE_OF(Derecho, Derecho_file)
VLM_RECORD_OPS_OF(Derecho)

} // namespace vlm
