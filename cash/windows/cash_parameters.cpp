/*
 * Holds the box, currency and date range a cash window asks for, binds them to its entry fields
 * and hands them on as one selection.
 */
#include "cash/windows/cash_parameters.h"

#include "cash/cash_boxes.h"
#include "cash/cash_words.h"
#include "shell/support/field_bindings.h"

namespace vlm::cash {

void CashParameters::bindTo(FieldBindings& bindings)
{
    // These names must match the ones the entries in askingControls use.
    bindings.addLocal("Gd_Caja", GD_CAJA);
    bindings.addLocal("GD_NOMBRE", GD_NOMBRE);
    bindings.addLocal("Gd_Moneda", Gd_Moneda);
    bindings.addLocal("Gd_Fecha_Desde", Gd_Fecha_Desde);
    bindings.addLocal("Gd_Fecha_Hasta", Gd_Fecha_Hasta);
}

// Leaves the dates and the box name alone; the window sets those itself.
void CashParameters::startOnFirstBox()
{
    GD_CAJA = FirstBoxCode;
    Gd_Moneda = Soles;
}

CashSelection CashParameters::selection() const
{
    return { GD_CAJA, Gd_Moneda.str(), Gd_Fecha_Desde, Gd_Fecha_Hasta };
}

// All six numbers are plain ints, so arguments passed in the wrong order still compile.
std::vector<ControlDecl> CashParameters::askingControls(
    int pickBox, int boxEntry, int boxName, int currency, int from, int to)
{
    return {
        prompt("CAJA :"),
        button("...").named(pickBox),
        entry("Gd_Caja", "@n4").named(boxEntry),
        entry("GD_NOMBRE", "@s20").named(boxName).asReadOnly(),
        prompt("MONEDA :"),
        combo("Gd_Moneda", { "SOLES", "DOLARES" }).named(currency),
        prompt("DESDE FECHA :"),
        entry("Gd_Fecha_Desde", "@d06b").named(from),
        prompt("HASTA FECHA :"),
        entry("Gd_Fecha_Hasta", "@d06b").named(to),
    };
}

} // namespace vlm::cash
