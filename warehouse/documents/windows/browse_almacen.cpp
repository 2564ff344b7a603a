/*
 * Sets up the warehouse list: three columns, an order by name and one by code, and the form that
 * edits a row.
 */
#include "warehouse/documents/windows/browse_almacen.h"

#include "warehouse/documents/windows/warehouse_pictures.h"

namespace vlm::warehouse {

BROWSEALMACEN::BROWSEALMACEN()
    : NameCodeBrowse("BROWSEALMACEN", "BrowseAlmacen", "ALMACENES",
        vlm::list("ALM:ALMNOM",
            { { "Codigo", "ALM:ALMCOD", CodePicture, 5 }, { "Almacen", "ALM:ALMNOM", "@s40", 40 },
                { "Costea", "ALM:ALMCOSTEA", "@s2", 6 } }))
{
    listOver(warehouses, { .byName = "Almace02", .byCode = "Almace01", .form = "UPDATEALMACEN" });
}

} // namespace vlm::warehouse
