/*
 * Lets the user export the sales register of a date range to a table, by document or with lines.
 * setUp() gives the starting range and choice, the bound fields change them, and the Export button
 * runs exportSalesRegister with whatever they hold at that moment.
 */
#include "sales/admin/windows/winexportar_ventas.h"

#include "dictionary/engine/host_path.h"
#include "dictionary/globals.h"
#include "dictionary/records/regvta.h"
#include "sales/admin/sales_register.h"

namespace vlm::sales {

WINEXPORTAR_VENTAS::WINEXPORTAR_VENTAS()
    : QueryWindow("WINEXPORTAR_VENTAS", layout())
{
    setRights("WinExportar_Ventas", "Access");
    showRunProgress();
    // These names must match the ones layout() uses. The fields edit the window's own copies, and
    // handBack pairs each date with the global of the same name.
    bindings().addLocal("Gd_Fecha_Desde", from);
    bindings().addLocal("Gd_Fecha_Hasta", to);
    bindings().addLocal("LD_DETALLADO", LD_DETALLADO);
    handBack(from, Gd_Fecha_Desde);
    handBack(to, Gd_Fecha_Hasta);
    whenPressed(Export, [this] {
        if (!startRun())
            return;
        // The path given here is the one in the user's form; the file really written is found by
        // hostPath from the table's own name.
        exportTable(".\\EXCEL\\REGVTA.DBF", [this](std::string* note) {
            return exportSalesRegister(hostPath(REGVTA_file.literalName), from, to,
                LD_DETALLADO.view() == "SI" ? ExportWithLines : ExportByDocument, note, runProgress());
        });
    });
    whenPressed(Leave, [this] { procedureReturn(); });
}

void WINEXPORTAR_VENTAS::setUp()
{
    // Opened on 17 March, the window proposes 1 to 17 March.
    from = firstOfMonth(today());
    to = today();
    LD_DETALLADO = "NO";
}

WindowLayout WINEXPORTAR_VENTAS::layout()
{
    // The last element must be the closing date's entry: it is held back by end() - 1 and added
    // after the choice.
    std::vector<ControlDecl> dates
        = dateRange("Gd_Fecha_Desde", "Gd_Fecha_Hasta", FromCalendar, FromEntry, ToCalendar, ToEntry);
    // The choice stands between the last date's calendar and its entry, as the firm has always had it.
    std::vector<ControlDecl> controls(dates.begin(), dates.end() - 1);
    controls.push_back(prompt("DETALLADO :"));
    controls.push_back(combo("LD_DETALLADO", { "NO", "SI" }).named(Detailed));
    controls.push_back(dates.back());
    controls.push_back(button("EXPORTAR").named(Export).asDefault());
    controls.push_back(button("SALIR").named(Leave).asCancel());
    return { .kind = WindowKind::Child, .title = "EXPORTAR VENTAS A EXCEL", .controls = std::move(controls) };
}

} // namespace vlm::sales
