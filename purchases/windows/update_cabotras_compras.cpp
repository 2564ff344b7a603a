/*
 * Builds the header form of a purchase whose amounts are typed in place of lines. The layout joins
 * the shared document and condition rows with fields for the two bases and the tax, and goes to
 * the base form together with a maker of the store that does the writing.
 */
#include "purchases/windows/update_cabotras_compras.h"

#include "dictionary/whole_figures.h"
#include "purchases/windows/purchase_stores.h"
#include "warehouse/documents/windows/stock_header_form.h"

namespace vlm::purchases {

UPDATECABOTRAS_COMPRAS::UPDATECABOTRAS_COMPRAS()
    : PurchaseHeaderForm(
        "UPDATECABOTRAS_COMPRAS", layout(),
        [](File<CabMov>& header) -> std::unique_ptr<FormStore> { return std::make_unique<OtherPurchaseStore>(header); },
        "")
{
    // History is kept by control number, so the names given in the layout are translated first;
    // this works here because the base constructor has already received the layout.
    std::vector<int> history;
    for (int name : { Number, Date, Contact, DocumentCode, Series, DocumentNumber, DocumentDate, Currency, Rate,
             Condition, TaxedBase, ExemptBase, Tax })
        history.push_back(controls().number(name));
    keepHistoryOn(std::move(history));
}

WindowLayout UPDATECABOTRAS_COMPRAS::layout()
{
    std::vector<ControlDecl> general = documentRows();
    warehouse::appendRows(general, conditionRows());
    warehouse::appendRows(general,
        {
            prompt("BIOG :"),
            entry("CAB:BIOG", WholePositiveAmountPicture)
                .named(TaxedBase)
                .withTip("Base Imponible Operaciones Gravadas"),
            prompt("BIOE :"),
            entry("CAB:BIOE", WholePositiveAmountPicture)
                .named(ExemptBase)
                .withTip("Base Imponible Operaciones Exoneradas"),
            prompt("IGV :"),
            entry("CAB:IGV", WholePositiveAmountPicture).named(Tax).withTip("Impuesto General a la Venta"),
        });
    return headerLayout(std::move(general));
}

} // namespace vlm::purchases
