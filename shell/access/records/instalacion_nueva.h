#pragma once

#include "dictionary/file_decl.h"
#include "dictionary/record.h"

namespace vlm {

// Written by `velmor --instalar` beside the configuration it makes, while the access store it made
// holds no user; the first supervisor takes it away. An access store without users is trusted to make
// a first supervisor only while the installation holds it, so a store emptied or copied in from
// another installation later never hands the firm to whoever signs on first. It lives beside the
// configuration, apart from the access store, so that it never travels with a copy of that store.
#define VLM_INSTALACION_NUEVA_FIELDS(X) X(INSTALADA, String<19>, "")
VLM_RECORD(InstalacionNueva, VLM_INSTALACION_NUEVA_FIELDS)

inline constexpr FileDecl InstalacionNueva_file { "InstalacionNueva", "INU", FileKind::Indexed,
    FilePlace::CurrentFolder, Create, ".\\InstalacionNueva.tps", nullptr, InstalacionNueva::fieldDefs, {} };
VLM_FILE_OF(InstalacionNueva, InstalacionNueva_file)
VLM_RECORD_OPS_OF(InstalacionNueva)

} // namespace vlm
