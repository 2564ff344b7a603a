#include "sales/documents/windows/other_sales_browse.h"

#include "dictionary/fixed_string.h"
#include "dictionary/globals.h"
#include "dictionary/whole_figures.h"
#include "sales/documents/typed_sale.h"

namespace vlm::sales {

BROWSEOTRAS_VENTAS::BROWSEOTRAS_VENTAS()
    : TypedSaleBrowse(list())
{
}

const TypedSaleList& BROWSEOTRAS_VENTAS::list()
{
    static const TypedSaleList sales { "BROWSEOTRAS_VENTAS", "INGRESO DE OTRAS VENTAS", "BrowseOtras_Ventas",
        "Access|Agregar|Cambiar|Eliminar|Anular", "UPDATECABOTRAS_VENTAS", nullptr,
        { { "# Mov.", "CAB:NROMOV", "@p#######p", 8 }, { "Fecha", "CAB:FECHA", "@d06b", 10 },
            { "Dc", "CAB:DOCCOD", "@s2", 3 }, { "Ser", "CAB:SERIE", "@p###p", 4 },
            { "Numero", "CAB:NUMERO", "@p#######p", 8 }, { "Razon Social", "CON:CONRAZ", "@s60", 25 },
            { "Vnd", "CAB:VENCOD", "@p###p", 4 }, { "Condiciones", "TVT:DESVTA", "@s40", 15 },
            { "M", "MON:MONSIM", "@s3", 3 }, { "SubTotal", "CAB:SUBTOT", WholeAmountPicture, 15 },
            { "IGV", "CAB:IGV", WholeAmountPicture, 15 }, { "Total", "CAB:TOTAL", WholeAmountPicture, 15 },
            { "Imp", "CAB:IMPRESO", "@s2", 3 } } };
    return sales;
}

// Every header of the sales transaction that moves no stock, whatever its type.
bool BROWSEOTRAS_VENTAS::listed() const
{
    return cab.rec.FECHA >= LD_FECHA && clip(cab.rec.TIPMOV.view()).empty() && cab.rec.TRACOD == Gd_CFG_Venta;
}

// The mark alone: an other sale holds no stock, receivable or payment; a note is annulled in its own window.
TypedRefusal BROWSEOTRAS_VENTAS::annulGuard() const
{
    return noteOfItsOwnWindow;
}

} // namespace vlm::sales
