/*
 * Hands the shared name-and-code browse its columns, its two keys and its form; codeScrollStops is
 * turned on for the code order here.
 */
#include "concession/menus/windows/browse_concesio.h"

namespace vlm::concession {

BROWSECONCESIO::BROWSECONCESIO()
    : NameCodeBrowse("BROWSECONCESIO", "BrowseConcesio", "CONSULTAR CONCESIONARIOS",
        vlm::list("CCS:CCSCOD", { { "Codigo", "CCS:CCSCOD", "@p###p", 5 }, { "Nombre", "CCS:NOMBRE", "@s40", 40 } }))
{
    listOver(concessionaires,
        { .byName = "KeyNombre", .byCode = "KeyCCSCod", .codeScrollStops = true, .form = "UPDATECONCESIO" });
}

} // namespace vlm::concession
