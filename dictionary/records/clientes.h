/*
 * Declares the fixed-width record CLIENTES and binds it to a dBase file in the EXCEL folder. One
 * field list feeds VLM_RECORD, the fieldDefs that come out of it go into CLIENTES_file, and
 * VLM_FILE_OF joins the two. That order has to stay, because each step names what the one before
 * it declared.
 */
#pragma once

#include "dictionary/file_decl.h"
#include "dictionary/record.h"

namespace vlm {

// Spreadsheet export: the clients of one salesman, or of all.
#define VLM_CLIENTES_FIELDS(X)                                                                                         \
    X(RAZSOC, String<80>, "")                                                                                          \
    X(RAZCOM, String<80>, "")                                                                                          \
    X(RUC, String<11>, "")                                                                                             \
    X(DIRECCION, String<80>, "")                                                                                       \
    X(DISTRITO, String<40>, "")                                                                                        \
    X(TELEFONOS, String<30>, "")                                                                                       \
    X(CELULARES, String<30>, "")                                                                                       \
    X(FAXES, String<30>, "")                                                                                           \
    X(LOGISTICA, String<80>, "")                                                                                       \
    X(MAIL, String<60>, "")                                                                                            \
    X(ESTADO, String<10>, "")                                                                                          \
    X(AGERET, String<2>, "")
// The widths add up to 80+80+11+80+40+30+30+30+80+60+10+2 = 533, so a changed width stops the
// build at the assertion below. RAZCOM, LOGISTICA, ESTADO and AGERET are as wide here as in
// Contacto; widen them in both places or longer text will not fit the export.
VLM_RECORD(CLIENTES, VLM_CLIENTES_FIELDS)
static_assert(recordFieldCount<CLIENTES>() == 12 && recordSize<CLIENTES>() == 533);

// The empty key span leaves the rows without a sorted order of their own, so they have to be added
// in the order wanted in the sheet.
inline constexpr FileDecl CLIENTES_file { "CLIENTES", "EX0", FileKind::DBase, FilePlace::LocalExport,
    Create | Thread | Oem, ".\\EXCEL\\Clientes.dbf", nullptr, CLIENTES::fieldDefs, std::span<const KeyDef> {} };
VLM_FILE_OF(CLIENTES, CLIENTES_file)
VLM_RECORD_OPS_OF(CLIENTES)

} // namespace vlm
