/*
 * Declares the record Concesio with a unique code and a unique name, and the shared data file that
 * keeps it.
 */
#pragma once

#include "dictionary/file_decl.h"
#include "dictionary/file_names.h"
#include "dictionary/record.h"

#include <iterator>

namespace vlm {

// Concessions.
#define VLM_CONCESIO_FIELDS(X)                                                                                         \
    X(CCSCOD, Long, "")                                                                                                \
    X(NOMBRE, String<40>, "")
// A Long of 4 bytes and a 40-byte name give the 44 asserted below. Componen and Concepto have the
// same shape but are separate record types, so a change to this list does not reach them.
VLM_RECORD(Concesio, VLM_CONCESIO_FIELDS)
static_assert(recordFieldCount<Concesio>() == 2 && recordSize<Concesio>() == 44);

inline constexpr KeyDef Concesio_keys[] = {
    key("KeyNombre", Opt | NoCase, asc(Concesio::F::NOMBRE)),
    key("KeyCCSCod", Primary | Opt | NoCase, asc(Concesio::F::CCSCOD)),
};
static_assert(std::size(Concesio_keys) == 2);

inline constexpr FileDecl Concesio_file { "Concesio", "CCS", FileKind::Indexed, FilePlace::SharedData,
    Create | Thread | Oem, "", &Gd_File_Red_Concesio, Concesio::fieldDefs, Concesio_keys };
VLM_FILE_OF(Concesio, Concesio_file)
VLM_RECORD_OPS_OF(Concesio)

} // namespace vlm
