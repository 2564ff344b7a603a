/*
 * Lists the facturas from a chosen date on and annuls the highlighted one. It shares the boletas'
 * window layout and leaves the list, the lines and the print to the stock browse it derives from,
 * adding its own filter and the Anular button. The annulment runs as a callback of
 * annulHighlighted, with files opened for that one action.
 */
#include "sales/documents/windows/factura_browse.h"

#include <QPushButton>

#include "sales/documents/guide_invoicing.h"
#include "sales/documents/windows/boleta_browse.h"

namespace vlm::sales {

BROWSEFACTURAS::BROWSEFACTURAS()
    : StockDocumentBrowse(Facturas,
        { .layout = layout(),
            .rightList = "Access|Agregar|Cambiar|Eliminar|Imprimir|Anular|Agrega Det|Cambia Det|Elimina Det",
            .joinsConditions = true,
            .redWhenAnnulled = { "CAB:DOCCOD", "CAB:SERIE", "CAB:NUMERO" },
            .printProcedure = "PRINT_FACTURA" })
{
    guard(controls().number(Annul), "Anular");
    connect(control<QPushButton>(Annul), &QPushButton::clicked, this, [this] { annul(); });
}

WindowLayout BROWSEFACTURAS::layout()
{
    // A copy with only the title replaced, so a control added to or removed from the boletas'
    // layout changes here too.
    WindowLayout shown = BROWSEBOLETAS::layout();
    shown.title = "FACTURAS";
    return shown;
}

bool BROWSEFACTURAS::listed() const
{
    return cab.rec.FECHA >= LD_FECHA && cab.rec.TIPMOV == kind_.direction && cab.rec.DOCCOD == FacturaCode;
}

// Printed or not, a factura not yet annulled is marked annulled today and frees its guides, all at
// once, once the user says yes.
void BROWSEFACTURAS::annul()
{
    annulHighlighted([](Long nromov) {
        GuideInvoiceFiles files;
        warehouse::ActionResult result;
        result.status = files.open();
        if (result.status)
            result = annulFactura(files, nromov, today());
        files.close();
        return result;
    });
}

} // namespace vlm::sales
