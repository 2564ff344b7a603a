/*
 * Declares the warehouse table at compile time: the field list expands into the record type, whose
 * field identifiers feed the key table, and the file declaration joins both with the storage
 * settings. Each step names an earlier one, so the order of the declarations matters.
 */
#pragma once

#include "dictionary/file_decl.h"
#include "dictionary/file_names.h"
#include "dictionary/record.h"

#include <iterator>

namespace vlm {

// Warehouses.
#define VLM_ALMACEN_FIELDS(X)                                                                                          \
    X(ALMCOD, Long, "")                                                                                                \
    X(ALMNOM, String<40>, "")                                                                                          \
    X(ALMCOSTEA, String<2>, "")
VLM_RECORD(Almacen, VLM_ALMACEN_FIELDS)
static_assert(recordFieldCount<Almacen>() == 3 && recordSize<Almacen>() == 46);

// Neither key has Dup, so warehouse names must be unique as well as codes; under NoCase, "Central"
// and "CENTRAL" count as the same name.
inline constexpr KeyDef Almacen_keys[] = {
    key("Almace01", Primary | Opt | NoCase, asc(Almacen::F::ALMCOD)),
    key("Almace02", Opt | NoCase, asc(Almacen::F::ALMNOM)),
};
static_assert(std::size(Almacen_keys) == 2);

inline constexpr FileDecl Almacen_file { "Almacen", "ALM", FileKind::Indexed, FilePlace::SharedData,
    Create | Thread | Oem, "", &Gd_File_Red_Almacen, Almacen::fieldDefs, Almacen_keys };
VLM_FILE_OF(Almacen, Almacen_file)
VLM_RECORD_OPS_OF(Almacen)

} // namespace vlm
