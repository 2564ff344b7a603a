/*
 * Lists the transaction types of one stock direction, by name or by code, with the direction read
 * from a global when the window is set up.
 */
#include "warehouse/documents/windows/select_transac.h"

#include "dictionary/fixed_string.h"
#include "dictionary/globals.h"
#include "warehouse/documents/windows/warehouse_pictures.h"

namespace vlm::warehouse {

SELECTTRANSAC::SELECTTRANSAC()
    : NameCodeBrowse("SELECTTRANSAC", "SelectTransac", "SELECCIONAR TRANSACCION",
        vlm::list("TRA:TRANOM",
            { { "Codigo", "TRA:TRACOD", CodePicture, 5 }, { "Transaccion", "TRA:TRANOM", "@s40", 40 },
                { "Tipo", "TRA:TRATIPO", "@s10", 10 } }),
        { .rightList = "Access", .insert = {}, .change = {}, .remove = {} })
{
    listOver(types,
        { .byName = "Transa02",
            .byCode = "Transa01",
            .form = "UPDATETRANSAC",
            // Both sides without their trailing blanks, letter case as it stands.
            .filter = [this] { return types.rec.TRATIPO == direction_; } });
}

void SELECTTRANSAC::setUp()
{
    // A copy is kept, so another window changing the global later does not alter this list's
    // filter. An empty direction matches only types whose own is empty.
    direction_ = std::string(clip(Gd_Tipo_Transaccion.view()));
}

} // namespace vlm::warehouse
