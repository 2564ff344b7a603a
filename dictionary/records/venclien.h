/*
 * Declares a link file whose record is nothing but two codes. The relation table makes it a child
 * of both Vendedor and Contacto.
 */
#pragma once

#include "dictionary/file_decl.h"
#include "dictionary/file_names.h"
#include "dictionary/record.h"

#include <iterator>

namespace vlm {

// Salesman-client links; a client belongs to one salesman at most.
#define VLM_VENCLIEN_FIELDS(X)                                                                                         \
    X(VENCOD, Long, "")                                                                                                \
    X(CONCOD, Long, "")
VLM_RECORD(VenClien, VLM_VENCLIEN_FIELDS)
static_assert(recordFieldCount<VenClien>() == 2 && recordSize<VenClien>() == 8);

// KeyConCod has no Dup, and that is what holds a client to one salesman; KeyVenCod has it because
// a salesman has many clients. The relation table finds both keys by these names, so a rename must
// be made there too.
inline constexpr KeyDef VenClien_keys[] = {
    key("KeyVendedor_Cliente", Primary | Opt | NoCase, asc(VenClien::F::VENCOD), asc(VenClien::F::CONCOD)),
    key("KeyVenCod", Dup | NoCase, asc(VenClien::F::VENCOD)),
    key("KeyConCod", NoCase, asc(VenClien::F::CONCOD)),
};
static_assert(std::size(VenClien_keys) == 3);

inline constexpr FileDecl VenClien_file { "VenClien", "VNC", FileKind::Indexed, FilePlace::SharedData, Create | Thread,
    "", &Gd_File_Red_VenClien, VenClien::fieldDefs, VenClien_keys };
VLM_FILE_OF(VenClien, VenClien_file)
VLM_RECORD_OPS_OF(VenClien)

} // namespace vlm
