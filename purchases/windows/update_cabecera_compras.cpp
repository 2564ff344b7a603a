/*
 * Completes the shared purchase header form for purchases entered line by line. It adds the
 * tax-included choice, the discount and the warehouse to the common rows, and supplies the store
 * that writes the header together with its lines.
 */
#include "purchases/windows/update_cabecera_compras.h"

#include "purchases/windows/purchase_kind.h"
#include "purchases/windows/purchase_stores.h"
#include "warehouse/documents/windows/stock_header_form.h"

namespace vlm::purchases {

UPDATECABECERA_COMPRAS::UPDATECABECERA_COMPRAS()
    : PurchaseHeaderForm(
        Purchases.headerFormName(), layout(),
        [](File<CabMov>& header) -> std::unique_ptr<FormStore> {
            return std::make_unique<PurchaseHeaderStore>(header);
        },
        Purchases.direction)
{
    // No entry of this form looks up tra, so it is registered here for the read in refreshWindow.
    useFile(tra);
    lookup({ .entry = Warehouse,
               .label = "Almacen",
               .pickList = "BROWSEALMACEN",
               .required = true,
               .button = WarehousePick },
        alm, "Almace01");
}

WindowLayout UPDATECABECERA_COMPRAS::layout()
{
    // Rows appear in the order they are appended, so the warehouse comes after the condition and
    // just before the observation that headerLayout adds.
    std::vector<ControlDecl> general = documentRows();
    warehouse::appendRows(general,
        {
            prompt("INCLUYE I.G.V. :"),
            combo("CAB:INCLUYE", { "SI", "NO" }).named(TaxIncluded),
            prompt("% DSCTO :"),
            entry("CAB:P_DSCTO", "@n5.2").named(Discount).withTip("% Descuento"),
        });
    warehouse::appendRows(general, conditionRows());
    warehouse::appendRows(general,
        warehouse::codeRows(
            { "ALMACEN :", WarehousePick, Warehouse, "CAB:ALMCOD", "@p<<##p", "Almacen", "ALM:ALMNOM" }));
    return headerLayout(std::move(general));
}

void UPDATECABECERA_COMPRAS::refreshWindow()
{
    // Both records are read before the base refresh, which does the drawing; called earlier, it
    // would show the previous warehouse's name.
    tra.rec.TRACOD = cab.rec.TRACOD;
    warehouse::readForDisplay(tra, "Transa01");
    alm.rec.ALMCOD = cab.rec.ALMCOD;
    warehouse::readForDisplay(alm, "Almace01");
    PurchaseHeaderForm::refreshWindow();
}

} // namespace vlm::purchases
