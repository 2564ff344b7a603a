#include "sales/documents/windows/other_sale_form.h"

#include "dictionary/globals.h"
#include "sales/documents/typed_sale.h"
#include "warehouse/documents/windows/stock_header_form.h"

namespace vlm::sales {

UPDATECABOTRAS_VENTAS::UPDATECABOTRAS_VENTAS()
    : TypedSaleForm("UPDATECABOTRAS_VENTAS", layout(), "UpdateCabOtras_Ventas", noteOfItsOwnWindow, false)
{
    useFile(others_);
    useFile(lines_);
    keepHistoryOn({ controls().number(Number), controls().number(Date), controls().number(DocumentCode),
        controls().number(Series), controls().number(DocumentNumber), controls().number(RefCode),
        controls().number(RefSeries), controls().number(RefNumber), controls().number(Contact),
        controls().number(Condition), controls().number(Salesman), controls().number(TaxedBase),
        controls().number(ExemptBase), controls().number(Igv) });
}

WindowLayout UPDATECABOTRAS_VENTAS::layout()
{
    using namespace warehouse;
    std::vector<ControlDecl> general = numberAndDateRows(Number, Date);
    appendRows(general, legalDocumentRows(DocumentCode, DocumentPick, Series, DocumentNumber));
    appendRows(general, referenceRows("GUIA REMISION :"));
    appendRows(general, partyRows());
    general.push_back(prompt("BIOG :"));
    general.push_back(amount("CAB:BIOG", TaxedBase, "Base Imponible Operaciones Gravadas"));
    general.push_back(prompt("BIOE :"));
    general.push_back(amount("CAB:BIOE", ExemptBase, "Base Imponible Operaciones Exoneradas"));
    general.push_back(prompt("IGV :"));
    general.push_back(amount("CAB:IGV", Igv, "Impuesto sobre BIOG"));
    general.push_back(prompt("OBSERVACION :"));
    general.push_back(memo("CAB:Observacion").named(Text));
    return formLayout(std::move(general), " OK");
}

// A credit or debit note reached from the other sales' list opens for nothing here.
bool UPDATECABOTRAS_VENTAS::admitsRequest()
{
    return admitsHanded();
}

// A sale changed under the type, series and number it was opened with keeps them: only a new or retyped
// legal identity is checked.
bool UPDATECABOTRAS_VENTAS::numberRetyped() const
{
    const CabMov* opened = request().recordAs<CabMov>();
    return !opened || opened->NROMOV != cab.rec.NROMOV || opened->DOCCOD != cab.rec.DOCCOD
        || opened->SERIE != cab.rec.SERIE || opened->NUMERO != cab.rec.NUMERO;
}

void UPDATECABOTRAS_VENTAS::primeFields()
{
    primeOtherSale(cab.rec, TypedSaleSettings::configured(), today());
}

// A note's type typed here is refused as a note reached from the list is; the typed number must be free.
bool UPDATECABOTRAS_VENTAS::checkRecord()
{
    if (!refuseWith(noteOfItsOwnWindow(cab.rec, lines_)))
        return false;
    if (numberRetyped() && !refuseWith(typedNumberRefusal(others_, cab.rec, Gd_CFG_Venta)))
        return false;
    otherSaleAmounts(cab.rec);
    return true;
}

} // namespace vlm::sales
