/*
 * Sets up a browse of the bank records, ordered by code or by name, that calls the UPDATEBANCO
 * form for its edits.
 */
#include "accounts/windows/browse_banco.h"

namespace vlm::accounts {

BROWSEBANCO::BROWSEBANCO()
    : NameCodeBrowse("BROWSEBANCO", "BrowseBanco", "Consulta de Bancos",
        vlm::list("BAN:CODBAN", { { "Codigo", "BAN:CODBAN", "@p##p", 6 }, { "Nombre", "BAN:NOMBRE", "@s40", 40 } }), {},
        { .codeFirst = true, .close = "Salir" })
{
    listOver(banks, { .byName = "KeyNombre", .byCode = "KeyCodBan", .codeScrollStops = true, .form = "UPDATEBANCO" });
}

} // namespace vlm::accounts
