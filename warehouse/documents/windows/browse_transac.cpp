/*
 * Sets up the transaction-type list with its four columns, two orders and edit form.
 */
#include "warehouse/documents/windows/browse_transac.h"

#include "warehouse/documents/windows/warehouse_pictures.h"

namespace vlm::warehouse {

// The order of `rightList` fixes the bits of the rights mask: "Access" is 1, "Agregar" 2,
// "Cambiar" 4, up to "Ayuda" 64.
BROWSETRANSAC::BROWSETRANSAC()
    : NameCodeBrowse("BROWSETRANSAC", "BrowseTransac", "TRANSACCIONES",
        vlm::list("TRA:TRANOM",
            { { "Cod", "TRA:TRACOD", CodePicture, 5 }, { "Transaccion", "TRA:TRANOM", "@s40", 40 },
                { "Tipo", "TRA:TRATIPO", "@s10", 10 }, { "Pos", "TRA:TRAPOS", "@n2", 4 } }),
        { .rightList = "Access|Agregar|Cambiar|Eliminar|Seleccionar|Cerrar|Ayuda",
            .select = "Seleccionar",
            .close = "Cerrar",
            .help = "Ayuda" })
{
    listOver(types, { .byName = "Transa02", .byCode = "Transa01", .form = "UPDATETRANSAC" });
}

} // namespace vlm::warehouse
