/*
 * Declares the record Config and its file in the current folder, where the shared tables in the
 * neighbouring headers take their names from variables. The record comes from the field list, its
 * fieldDefs go into Config_file, and VLM_FILE_OF joins type and declaration. With no key to look a
 * record up by, position in the file is what identifies the configuration.
 */
#pragma once

#include "dictionary/file_decl.h"
#include "dictionary/record.h"

namespace vlm {

// The configuration record: the first record of the file is the configuration, so it needs no key.
#define VLM_CONFIG_FIELDS(X)                                                                                           \
    X(CFGRUC, String<11>, "")                                                                                          \
    X(CFGCIA, String<60>, "")                                                                                          \
    X(CFGDIR, String<60>, "")                                                                                          \
    X(CFGTEL, String<20>, "")                                                                                          \
    X(CFGFAX, String<20>, "")                                                                                          \
    X(CFGRUTA, String<60>, "")                                                                                         \
    X(CFGIGV, Real, "")                                                                                                \
    X(CFGSERGR, Long, "")                                                                                              \
    X(CFGSERBV, Long, "")                                                                                              \
    X(CFGSERFA, Long, "")                                                                                              \
    X(ALMCOD, Long, "")                                                                                                \
    X(TRACOM, Long, "")                                                                                                \
    X(TRAVEN, Long, "")                                                                                                \
    X(TRAINV, Long, "")                                                                                                \
    X(CUENTA_VENTAS, String<10>, "")                                                                                   \
    X(CUENTA_CREDITOS, String<10>, "")                                                                                 \
    X(CUENTA_SEPARACIONES, String<10>, "")                                                                             \
    X(RAZCOM, String<60>, "")                                                                                          \
    X(CORREO, String<60>, "")                                                                                          \
    X(DIRPAR, String<60>, "")                                                                                          \
    X(UNITRA, String<60>, "")
// The size is 501 bytes of strings, 8 for CFGIGV and 7 Long fields of 4 bytes: 501+8+28 = 537.
// RAZCOM is 60 wide here but 80 in Contacto and CLIENTES, so a value that fits there can be too
// long for this record. CFGRUC has the same 11 characters as CONRUC.
VLM_RECORD(Config, VLM_CONFIG_FIELDS)
static_assert(recordFieldCount<Config>() == 21 && recordSize<Config>() == 537);

// The file is of kind Indexed but its key span is empty, so nothing in the declaration rejects a
// second record. Code that adds a record where it should update the first would leave the old
// configuration in force, since the first one is what counts.
inline constexpr FileDecl Config_file { "Config", "CFG", FileKind::Indexed, FilePlace::CurrentFolder,
    Create | Thread | Oem, "CONFIG", nullptr, Config::fieldDefs, std::span<const KeyDef> {} };
VLM_FILE_OF(Config, Config_file)
VLM_RECORD_OPS_OF(Config)

} // namespace vlm
