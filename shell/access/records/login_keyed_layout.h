/*
 * Declares the records, keys and files of users and grants in the layout keyed by login. The two
 * files name the same .tps paths as the present Usuario and Permiso, so which declaration opens
 * without a layout mismatch tells which layout is on disk. The upgrade reads both files whole
 * through these declarations, removes them, and writes the records again under the present ones,
 * with each grant it keeps filed under a user's ID.
 */
#pragma once

#include "dictionary/file_decl.h"
#include "dictionary/record.h"

#include <iterator>

namespace vlm {

// The access store as it was first laid out, when a user was known by his login alone and his grants
// were filed under it. Read only to bring such a store up to the present layout, once.

#define VLM_USUARIO_POR_LOGIN_FIELDS(X)                                                                                \
    X(LOGIN, String<20>, "")                                                                                           \
    X(NOMBRE, String<40>, "")                                                                                          \
    X(NIVEL, Long, "")                                                                                                 \
    X(CLAVE, String<128>, "")
// These are the fields of Usuario without its ID, at the same widths, so the upgrade copies every
// value without cutting it.
VLM_RECORD(UsuarioPorLogin, VLM_USUARIO_POR_LOGIN_FIELDS)

inline constexpr KeyDef UsuarioPorLogin_keys[] = {
    key("Usuari01", Primary | NoCase, asc(UsuarioPorLogin::F::LOGIN)),
};
static_assert(std::size(UsuarioPorLogin_keys) == 1);

// The 0 stands where the present declarations say Create: this layout is read and removed, not
// made anew.
inline constexpr FileDecl UsuarioPorLogin_file { "UsuarioPorLogin", "USL", FileKind::Indexed, FilePlace::CurrentFolder,
    0, ".\\ACCESO\\Usuarios.tps", nullptr, UsuarioPorLogin::fieldDefs, UsuarioPorLogin_keys };
VLM_FILE_OF(UsuarioPorLogin, UsuarioPorLogin_file)
VLM_RECORD_OPS_OF(UsuarioPorLogin)

#define VLM_PERMISO_POR_LOGIN_FIELDS(X)                                                                                \
    X(LOGIN, String<20>, "")                                                                                           \
    X(DERECHO, String<40>, "")                                                                                         \
    X(MASCARA, Long, "")
VLM_RECORD(PermisoPorLogin, VLM_PERMISO_POR_LOGIN_FIELDS)

inline constexpr KeyDef PermisoPorLogin_keys[] = {
    key("Permis01", Primary | NoCase, asc(PermisoPorLogin::F::LOGIN), asc(PermisoPorLogin::F::DERECHO)),
};
static_assert(std::size(PermisoPorLogin_keys) == 1);

// The grants hold the login as text, so the upgrade matches it to a user without regard to case,
// as the keys here do.
inline constexpr FileDecl PermisoPorLogin_file { "PermisoPorLogin", "PEL", FileKind::Indexed, FilePlace::CurrentFolder,
    0, ".\\ACCESO\\Permisos.tps", nullptr, PermisoPorLogin::fieldDefs, PermisoPorLogin_keys };
VLM_FILE_OF(PermisoPorLogin, PermisoPorLogin_file)
VLM_RECORD_OPS_OF(PermisoPorLogin)

} // namespace vlm
