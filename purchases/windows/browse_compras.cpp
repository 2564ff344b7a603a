#include "purchases/windows/browse_compras.h"

#include "dictionary/globals.h"
#include "purchases/windows/purchase_kind.h"
#include "purchases/windows/update_detalle_compras.h"

namespace vlm::purchases {

BROWSECOMPRAS::BROWSECOMPRAS()
    : StockDocumentBrowse(Purchases, shape())
{
    useFile(tco);
    addDocumentLists({ BrowseLookup::byFields(tco, "KeyCodCom", { "CODCOM" }) }, [this](const std::any& answer) {
        const auto* written = std::any_cast<PurchaseLineAnswer>(&answer);
        if (written)
            det.rec = written->line;
        return written != nullptr;
    });
}

warehouse::DocumentListShape BROWSECOMPRAS::shape()
{
    return { .title = "INGRESO DE COMPRAS",
        .headerColumns = { { "# Mov.", "CAB:NROMOV", "@p#######p", 8 }, { "Fecha", "CAB:FECHA", "@d06b", 10 },
            { "Dc", "CAB:DOCCOD", "@s2", 3 }, { "Ser", "CAB:SERIE", "@p###p", 4 },
            { "Numero", "CAB:NUMERO", "@p#######p", 8 }, { "Razon Social", "CON:CONRAZ", "@s60", 25 },
            { "Condiciones", "TCO:DESCOM", "@s40", 15 }, { "M", "MON:MONSIM", "@s3", 3 },
            { "SubTotal", "CAB:SUBTOT", "@n10.2", 10 }, { "IGV", "CAB:IGV", "@n10.2", 10 },
            { "Total", "CAB:TOTAL", "@n10.2", 10 }, { "Imp", "CAB:IMPRESO", "@s2", 3 } },
        .printProcedure = "PRINT_COMPRA" };
}

bool BROWSECOMPRAS::ownsDocument(const CabMov& header) const
{
    return header.TRACOD == Gd_CFG_Compra;
}

} // namespace vlm::purchases
