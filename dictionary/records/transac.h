/*
 * Declares the record, the two keys and the shared indexed file of the transaction types. The
 * relation table makes it the parent of CabMov through TRACOD.
 */
#pragma once

#include "dictionary/file_decl.h"
#include "dictionary/file_names.h"
#include "dictionary/record.h"

#include <iterator>

namespace vlm {

// Transaction types of stock documents.
#define VLM_TRANSAC_FIELDS(X)                                                                                          \
    X(TRACOD, Long, "")                                                                                                \
    X(TRANOM, String<40>, "")                                                                                          \
    X(TRATIPO, String<10>, "")                                                                                         \
    X(TRAPOS, Long, "")
VLM_RECORD(Transac, VLM_TRANSAC_FIELDS)
static_assert(recordFieldCount<Transac>() == 4 && recordSize<Transac>() == 58);

// Neither key carries Dup, so a name, like a code, is meant to occur only once.
inline constexpr KeyDef Transac_keys[] = {
    key("Transa01", Primary | NoCase, asc(Transac::F::TRACOD)),
    key("Transa02", NoCase, asc(Transac::F::TRANOM)),
};
static_assert(std::size(Transac_keys) == 2);

// Takes the address of the global, not its value, so this constant does not depend on what the
// global holds.
inline constexpr FileDecl Transac_file { "Transac", "TRA", FileKind::Indexed, FilePlace::SharedData,
    Create | Thread | Oem, "", &Gd_File_Red_Transac, Transac::fieldDefs, Transac_keys };
VLM_FILE_OF(Transac, Transac_file)
VLM_RECORD_OPS_OF(Transac)

} // namespace vlm
