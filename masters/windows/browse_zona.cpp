/*
 * Lists the zones by name or by code: columns go to the shared base, file and keys to listOver.
 */
#include "masters/windows/browse_zona.h"

namespace vlm::masters {

BROWSEZONA::BROWSEZONA()
    : NameCodeBrowse("BROWSEZONA", "BrowseZona", "ZONAS",
        vlm::list("ZON:ZONCOD", { { "Codigo", "ZON:ZONCOD", "@p###p", 7 }, { "Zona", "ZON:ZONNOM", "@s40", 40 } }))
{
    listOver(zones, { .byName = "Zona02", .byCode = "Zona01", .form = "UPDATEZONA" });
}

} // namespace vlm::masters
