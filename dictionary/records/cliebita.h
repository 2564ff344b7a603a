/*
 * Declares a log of notes about clients, read through one key in order of client, date and time.
 * The record keeps one set of user, date and time fields for the entry and a second set with the
 * UPDATE_ prefix, which is outside the key, so filling it in does not move the entry.
 */
#pragma once

#include "dictionary/file_decl.h"
#include "dictionary/file_names.h"
#include "dictionary/record.h"

#include <iterator>

namespace vlm {

// Client log entries.
#define VLM_CLIEBITA_FIELDS(X)                                                                                         \
    X(CONCOD, Long, "")                                                                                                \
    X(USUARIO, String<8>, "")                                                                                          \
    X(FECHA, Long, "")                                                                                                 \
    X(HORA, Long, "")                                                                                                  \
    X(DESCRIPCION, String<255>, "")                                                                                    \
    X(UPDATE_USUARIO, String<8>, "")                                                                                   \
    X(UPDATE_FECHA, Long, "")                                                                                          \
    X(UPDATE_HORA, Long, "")
VLM_RECORD(ClieBita, VLM_CLIEBITA_FIELDS)
static_assert(recordFieldCount<ClieBita>() == 8 && recordSize<ClieBita>() == 291);

// The key has neither Primary nor Dup. Two entries for one client therefore need a different FECHA
// or HORA, even when USUARIO differs, because the user is not part of the key.
inline constexpr KeyDef ClieBita_keys[] = {
    key("KeyCliente_Fecha_Hora", Opt | NoCase, asc(ClieBita::F::CONCOD), asc(ClieBita::F::FECHA),
        asc(ClieBita::F::HORA)),
};
static_assert(std::size(ClieBita_keys) == 1);

inline constexpr FileDecl ClieBita_file { "ClieBita", "CBI", FileKind::Indexed, FilePlace::SharedData, Create | Thread,
    "", &Gd_File_Red_ClieBita, ClieBita::fieldDefs, ClieBita_keys };
VLM_FILE_OF(ClieBita, ClieBita_file)
VLM_RECORD_OPS_OF(ClieBita)

} // namespace vlm
