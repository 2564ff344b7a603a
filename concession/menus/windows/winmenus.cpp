/*
 * Collects a date range and a concessionaire and passes them to the report its variant names. The
 * values live in the LD_ members, bound by name to the entries of the layout, so a press of
 * Imprimir reads them straight from there. setUp gives them their opening values.
 */
#include "concession/menus/windows/winmenus.h"

#include "concession/menus/windows/menu_dates.h"

#include <utility>

namespace vlm::concession {

// The base is given variant itself because variant_ is not bound yet at that point; only a
// reference is kept, so the variant must outlive the window.
WINMENUS::WINMENUS(const MenuReportVariant& variant)
    : QueryWindow(variant.window, layout(variant))
    , variant_(variant)
{
    setRights(variant.rights, "Access");
    useFile(concessionaires);
    bindings().addLocal("LD_DESDE", LD_DESDE);
    bindings().addLocal("LD_HASTA", LD_HASTA);
    bindings().addLocal("LD_CODIGO", LD_CODIGO);
    bindings().addLocal("LD_NOMBRE", LD_NOMBRE);
    lookUp(Pick,
        CodeEntry<Concesio, Long> { concessionaires, "KeyCCSCod", &Concesio::CCSCOD, "BROWSECONCESIO", Code, Name },
        LD_CODIGO, LD_NOMBRE, [](const Concesio& found) { return found.NOMBRE; });
    whenPressed(Print, [this] { print(); });
    whenPressed(Leave, [this] { procedureReturn(); });
}

void WINMENUS::setUp()
{
    LD_DESDE = today();
    LD_HASTA = today();
    LD_CODIGO = 0;
    LD_NOMBRE = "";
}

// Dates and code go as typed: a reversed range or a code without menus prints nothing.
void WINMENUS::print()
{
    if (!startRun())
        return;
    // The date and time at the end are taken at each press, so a second run carries its own.
    call(variant_.report, { Request::None, MenuReportRequest { LD_DESDE, LD_HASTA, LD_CODIGO, today(), clockNow() } });
}

WindowLayout WINMENUS::layout(const MenuReportVariant& variant)
{
    std::vector<ControlDecl> controls = menuDates(From, FromCalendar, To, ToCalendar);
    // The temporary list lives until the loop ends, so its controls can be moved out one by one
    // behind the date controls.
    for (ControlDecl& control : std::vector<ControlDecl> {
             prompt("CONCESIONARIO :"),
             entry("LD_CODIGO", "@p###p").named(Code),
             button("...").named(Pick),
             entry("LD_NOMBRE", "@s40").named(Name).asReadOnly(),
             button("Imprimir").named(Print).asDefault(),
             button("Cancelar").named(Leave).asCancel(),
         })
        controls.push_back(std::move(control));
    return { .kind = WindowKind::Child, .title = variant.caption, .controls = std::move(controls) };
}

} // namespace vlm::concession
