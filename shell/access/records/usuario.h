#pragma once

#include "dictionary/file_decl.h"
#include "dictionary/record.h"

#include <iterator>

namespace vlm {

// A person who may sign on: an identity of his own, never given to anybody else (sign-ons and grants
// hold it, so a later user of the same login is somebody else), the login typed at sign-on, the full
// name the frame shows, the level and the argon2id hash of the password (the password itself is never
// kept).
#define VLM_USUARIO_FIELDS(X)                                                                                          \
    X(ID, String<32>, "")                                                                                              \
    X(LOGIN, String<20>, "")                                                                                           \
    X(NOMBRE, String<40>, "")                                                                                          \
    X(NIVEL, Long, "")                                                                                                 \
    X(CLAVE, String<128>, "")
VLM_RECORD(Usuario, VLM_USUARIO_FIELDS)

inline constexpr KeyDef Usuario_keys[] = {
    key("Usuari01", Primary | NoCase, asc(Usuario::F::LOGIN)),
    key("Usuari02", 0, asc(Usuario::F::ID)),
};
static_assert(std::size(Usuario_keys) == 2);

// The access files live in a folder of their own, so they are one store apart from the business data.
inline constexpr FileDecl Usuario_file { "Usuario", "USU", FileKind::Indexed, FilePlace::CurrentFolder, Create,
    ".\\ACCESO\\Usuarios.tps", nullptr, Usuario::fieldDefs, Usuario_keys };
VLM_FILE_OF(Usuario, Usuario_file)
VLM_RECORD_OPS_OF(Usuario)

} // namespace vlm
