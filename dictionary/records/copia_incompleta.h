#pragma once

#include "dictionary/file_decl.h"
#include "dictionary/record.h"

namespace vlm {

// Written beside the configuration of the receiving side before a copy of the firm between this
// machine and the server writes anything else there, and taken out in the same transaction that
// writes the configuration, the copy's last step: while it stands the firm there is a half copy, no
// station starts on it, and the next copy empties what it left. It names the command that finishes
// the copy and the data folder whose files the copy may have filled. It is not one of the firm's
// files and never travels with a copy.
#define VLM_COPIA_INCOMPLETA_FIELDS(X)                                                                                 \
    X(ORDEN, String<40>, "")                                                                                           \
    X(RUTA, String<60>, "")                                                                                            \
    X(INICIO, String<19>, "")
VLM_RECORD(CopiaIncompleta, VLM_COPIA_INCOMPLETA_FIELDS)

inline constexpr FileDecl CopiaIncompleta_file { "CopiaIncompleta", "CIN", FileKind::Indexed, FilePlace::CurrentFolder,
    Create, ".\\CopiaIncompleta.tps", nullptr, CopiaIncompleta::fieldDefs, {} };
VLM_FILE_OF(CopiaIncompleta, CopiaIncompleta_file)
VLM_RECORD_OPS_OF(CopiaIncompleta)

} // namespace vlm
