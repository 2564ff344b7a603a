/*
 * Sets up the stock document browse for purchases, supplying the layout, the rights, the print
 * procedure and the test that decides which headers are listed.
 */
#include "purchases/windows/browse_compras.h"

#include "dictionary/globals.h"
#include "purchases/windows/purchase_columns.h"
#include "purchases/windows/purchase_kind.h"
#include "purchases/windows/update_detalle_compras.h"

namespace vlm::purchases {

BROWSECOMPRAS::BROWSECOMPRAS()
    : StockDocumentBrowse(Purchases,
        { .layout = layout(),
            .rightList = "Access|Agregar|Cambiar|Eliminar|Imprimir|Agrega Det|Cambia Det|Elimina Det",
            .joinsPurchaseConditions = true,
            .lineAnswer =
                [this](const std::any& answer) {
                    // The pointer form of any_cast gives null for another type instead of
                    // throwing; the line on show is then left as it is and the result is false.
                    const auto* written = std::any_cast<PurchaseLineAnswer>(&answer);
                    if (written)
                        det.rec = written->line;
                    return written != nullptr;
                },
            .printProcedure = "PRINT_COMPRA" })
{
}

WindowLayout BROWSECOMPRAS::layout()
{
    std::vector<ControlDecl> controls = headerControls(purchaseHeaderColumns());
    controls.push_back(button("Salir").named(Close));
    controls.push_back(button("Ayuda").named(Help));
    for (ControlDecl& line : lineControls("Costo", "@s40", warehouse::linePricePicture(3)))
        controls.push_back(std::move(line));
    return { .kind = WindowKind::Child, .title = "INGRESO DE COMPRAS", .controls = std::move(controls) };
}

bool BROWSECOMPRAS::listed() const
{
    // All three must hold, so stock-ins of other transactions stay out even when they fall within
    // the dates.
    return cab.rec.FECHA >= LD_FECHA && cab.rec.TIPMOV == Purchases.direction && cab.rec.TRACOD == Gd_CFG_Compra;
}

} // namespace vlm::purchases
