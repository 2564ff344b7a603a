/*
 * Declares a small indexed file in the local work place, with a record type, two keys over it and
 * the declaration that binds them to a fixed path.
 */
#pragma once

#include "dictionary/file_decl.h"
#include "dictionary/record.h"

#include <iterator>

namespace vlm {

// Brands: opened by some article and query windows, never read or written.
#define VLM_MARCA_FIELDS(X)                                                                                            \
    X(MARCOD, String<3>, "")                                                                                           \
    X(MARNOM, String<40>, "")                                                                                          \
    X(MARABR, String<15>, "")
VLM_RECORD(Marca, VLM_MARCA_FIELDS)
static_assert(recordFieldCount<Marca>() == 3 && recordSize<Marca>() == 58);

// Code and name are each unique because Dup is absent; MARABR is not indexed, so two rows may
// share it.
inline constexpr KeyDef Marca_keys[] = {
    key("Marca01", Primary | NoCase, asc(Marca::F::MARCOD)),
    key("Marca02", NoCase, asc(Marca::F::MARNOM)),
};
static_assert(std::size(Marca_keys) == 2);

// The name pointer is null because the path is a literal. That path is relative, so the file it
// names depends on the current directory.
inline constexpr FileDecl Marca_file { "Marca", "MAR", FileKind::Indexed, FilePlace::LocalWork, Create | Thread | Oem,
    ".\\TEMPORAL\\Marca.tps", nullptr, Marca::fieldDefs, Marca_keys };
VLM_FILE_OF(Marca, Marca_file)
VLM_RECORD_OPS_OF(Marca)

} // namespace vlm
