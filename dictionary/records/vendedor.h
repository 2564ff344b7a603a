/*
 * Declares the record, the five keys and the shared indexed file of the salesmen. The file stands
 * in the middle of the relation table: it is a child of Zona through ZONCOD, and the parent of
 * CabMov and VenClien through VENCOD.
 */
#pragma once

#include "dictionary/file_decl.h"
#include "dictionary/file_names.h"
#include "dictionary/record.h"

#include <iterator>

namespace vlm {

// Salesmen.
#define VLM_VENDEDOR_FIELDS(X)                                                                                         \
    X(VENCOD, Long, "")                                                                                                \
    X(VENNOM, String<60>, "")                                                                                          \
    X(VENSEX, String<1>, "")                                                                                           \
    X(VENDNI, String<8>, "")                                                                                           \
    X(VENDIR, String<60>, "")                                                                                          \
    X(ZONCOD, Long, "")                                                                                                \
    X(VENTEL, String<13>, "")                                                                                          \
    X(VENCEL, String<13>, "")                                                                                          \
    X(FCHING, Long, "")                                                                                                \
    X(PORCOM, Real, "")                                                                                                \
    X(EMAIL, String<60>, "")
// Three Long make 12 bytes, the one Real 8 and the strings 215, which gives the 235 checked below.
VLM_RECORD(Vendedor, VLM_VENDEDOR_FIELDS)
static_assert(recordFieldCount<Vendedor>() == 11 && recordSize<Vendedor>() == 235);

// Only VENSEX and ZONCOD may repeat; name, DNI and code have no Dup. KeyZonCod is the key the
// relation table names for the link from Zona, so it must keep both its name and ZONCOD as its
// leading part.
inline constexpr KeyDef Vendedor_keys[] = {
    key("KeyVenNom", Opt | NoCase, asc(Vendedor::F::VENNOM)),
    key("KeyVenDNI", Opt | NoCase, asc(Vendedor::F::VENDNI)),
    key("KeyVenSex", Dup | NoCase, asc(Vendedor::F::VENSEX)),
    key("KeyZonCod", Dup | NoCase, asc(Vendedor::F::ZONCOD)),
    key("KeyVenCod", Primary | Opt | NoCase, asc(Vendedor::F::VENCOD)),
};
static_assert(std::size(Vendedor_keys) == 5);

// Unlike Zona_file and Transac_file, this declaration does not set Oem.
inline constexpr FileDecl Vendedor_file { "Vendedor", "VEN", FileKind::Indexed, FilePlace::SharedData, Create | Thread,
    "", &Gd_File_Red_Vendedor, Vendedor::fieldDefs, Vendedor_keys };
VLM_FILE_OF(Vendedor, Vendedor_file)
VLM_RECORD_OPS_OF(Vendedor)

} // namespace vlm
