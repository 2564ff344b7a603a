/*
 * Prints the sheet used to count stock, in two forms chosen by a flag fixed at construction. The
 * general form needs just a warehouse; the daily one adds a range of dates, with its bindings and
 * controls. print picks dailyCountSheet or generalCountSheet by that flag, and countSheetRows
 * turns either result into Kardex rows for the same report, REPTOMA_INVENTARIO.
 */
#include "warehouse/queries/windows/wintoma_inventario.h"

#include "dictionary/globals.h"
#include "warehouse/queries/count_sheet.h"
#include "warehouse/queries/reports/reptoma_inventario.h"

namespace vlm::warehouse {

// In the base class call, daily is the parameter: the member of the same name is not set until the
// base has been built.
WINTOMA_INVENTARIO::WINTOMA_INVENTARIO(bool daily)
    : StockRunWindow(daily ? "WINTOMA_INVENTARIO_DIARIO" : "WINTOMA_INVENTARIO", layout(daily))
    , daily(daily)
{
    setRights(daily ? "WinToma_Inventario_Diario" : "WinToma_Inventario", "Access");
    useFile(lines);
    useFile(articles);
    bindings().addLocal("LD_SISTEMA", LD_SISTEMA);
    if (daily) {
        bindings().addLocal("Gd_Fecha_Desde", from);
        bindings().addLocal("Gd_Fecha_Hasta", to);
        handBack(from, Gd_Fecha_Desde);
        handBack(to, Gd_Fecha_Hasta);
    }
    lookUpWarehouse(PickWarehouse, WarehouseEntry, WarehouseName);
    whenPressed(Print, [this] { print(); });
    whenPressed(Leave, [this] { procedureReturn(); });
}

// A blind count unless asked otherwise.
void WINTOMA_INVENTARIO::setUp()
{
    warehouse = Gd_CFG_Almacen;
    LD_SISTEMA = "NO";
    // Set in both forms, though only the daily sheet shows or uses the dates.
    from = today();
    to = today();
}

void WINTOMA_INVENTARIO::print()
{
    if (!startRun())
        return;
    // Anything other than "SI" gives a blind count.
    const bool withSystem = LD_SISTEMA == "SI";
    const CardSelection selection { warehouse, from, to, StockCodes::configured(), runProgress() };
    // A local copy spares the lambda from capturing this.
    const bool isDaily = daily;
    printRun(daily ? DailyCaption : GeneralCaption,
        [&selection, withSystem, isDaily](File<KrdexRes>& kre, std::vector<Kardex>& rows, RunMarks& marks) {
            std::vector<CountSheetRow> sheet;
            // Only the daily sheet takes kre, the dates and marks; the general one gets the
            // warehouse and the progress, so marks stays as printRun passed it.
            const Status s = isDaily ? dailyCountSheet(kre, selection, withSystem, sheet, marks)
                                     : generalCountSheet(selection.warehouse, withSystem, sheet, selection.progress);
            rows = countSheetRows(sheet);
            return s;
        },
        "REPTOMA_INVENTARIO", { Request::None, CountSheetHeading { warehouse, today(), clockNow() } });
}

WindowLayout WINTOMA_INVENTARIO::layout(bool daily)
{
    std::vector<ControlDecl> controls = codeControls(
        "ALMACEN :", "Gd_Almacen", "@p<<##p", "LD_ALMNOM", "@s40", PickWarehouse, WarehouseEntry, WarehouseName);
    if (daily)
        for (ControlDecl& control : dateRange("Gd_Fecha_Desde", "Gd_Fecha_Hasta", FromCalendar, From, ToCalendar, To))
            controls.push_back(std::move(control));
    controls.push_back(prompt("SISTEMA :"));
    // These texts are compared as they stand: "SI" in print, and "NO" is the value setUp assigns.
    // Change them together, within the two characters LD_SISTEMA holds.
    controls.push_back(combo("LD_SISTEMA", { "NO", "SI" })
                           .withTip(QString::fromUtf8("Desea imprimir los inventarios según el Sistema"))
                           .named(System));
    controls.push_back(button("IMPRIMIR").named(Print).asDefault());
    controls.push_back(button("SALIR").named(Leave).asCancel());
    return {
        .kind = WindowKind::Child, .title = daily ? DailyCaption : GeneralCaption, .controls = std::move(controls)
    };
}

} // namespace vlm::warehouse
