/*
 * Lists currencies by name or by code; the columns go to the base constructor, the file only
 * afterwards, once that member exists.
 */
#include "masters/windows/browse_moneda.h"

namespace vlm::masters {

BROWSEMONEDA::BROWSEMONEDA()
    : NameCodeBrowse("BROWSEMONEDA", "BrowseMoneda", "MONEDAS",
        vlm::list("MON:MONCOD",
            { { "Codigo", "MON:MONCOD", "@s2", 6 }, { "Moneda", "MON:MONNOM", "@s40", 40 },
                { "Simbolo", "MON:MONSIM", "@s3", 7 } }))
{
    listOver(currencies, { .byName = "Moneda02", .byCode = "Moneda01", .form = "UPDATEMONEDA" });
}

} // namespace vlm::masters
