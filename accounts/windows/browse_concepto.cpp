/*
 * Sets up a browse of the cheque concepts, ordered by name or by code, that calls the
 * UPDATECONCEPTO form for its edits.
 */
#include "accounts/windows/browse_concepto.h"

namespace vlm::accounts {

BROWSECONCEPTO::BROWSECONCEPTO()
    : NameCodeBrowse("BROWSECONCEPTO", "BrowseConcepto", "CONSULTA DE CONCEPTOS DEL CHEQUE",
        vlm::list("CNC:NOMBRE", { { "Cod.", "CNC:CODCON", "@p##p", 6 }, { "Nombre", "CNC:NOMBRE", "@s40", 40 } }))
{
    listOver(
        concepts, { .byName = "KeyNombre", .byCode = "KeyCodCon", .codeScrollStops = true, .form = "UPDATECONCEPTO" });
}

} // namespace vlm::accounts
