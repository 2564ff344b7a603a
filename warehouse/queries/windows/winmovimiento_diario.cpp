/*
 * Prints the movement cards of a warehouse between two dates, with no article to choose. It
 * follows the same path as the single article's window and shares its report, REPMOV_ARTICULO, but
 * the cards come from dailyMovements. The fields bound in the constructor and set in setUp are
 * read afresh at each press of IMPRIMIR.
 */
#include "warehouse/queries/windows/winmovimiento_diario.h"

#include "dictionary/globals.h"
#include "warehouse/queries/movement_cards.h"
#include "warehouse/queries/reports/repmov_articulo.h"

namespace vlm::warehouse {

WINMOVIMIENTO_DIARIO::WINMOVIMIENTO_DIARIO()
    : StockRunWindow("WINMOVIMIENTO_DIARIO", layout())
{
    setRights("WinMovimiento_Diario", "Access");
    bindings().addLocal("Gd_Fecha_Desde", from);
    bindings().addLocal("Gd_Fecha_Hasta", to);
    handBack(from, Gd_Fecha_Desde);
    handBack(to, Gd_Fecha_Hasta);
    lookUpWarehouse(PickWarehouse, WarehouseEntry, WarehouseName);
    whenPressed(Print, [this] { print(); });
    whenPressed(Leave, [this] { procedureReturn(); });
}

void WINMOVIMIENTO_DIARIO::setUp()
{
    warehouse = Gd_CFG_Almacen;
    // Both ends start on the same day, so an untouched window asks for today alone.
    from = today();
    to = today();
}

void WINMOVIMIENTO_DIARIO::print()
{
    if (!startRun())
        return;
    const CardSelection selection { warehouse, from, to, StockCodes::configured(), runProgress() };
    // The KrdexRes file is left unnamed because dailyMovements does not take it. selection is
    // captured by reference and lives only until print returns.
    printRun(Caption,
        [&selection](File<KrdexRes>&, std::vector<Kardex>& rows, RunMarks& marks) {
            std::vector<ArticleCard> cards;
            const Status s = dailyMovements(selection, cards, marks);
            rows = cardRows(cards);
            return s;
        },
        "REPMOV_ARTICULO", { Request::None, KardexHeading { warehouse, from, to } });
}

WindowLayout WINMOVIMIENTO_DIARIO::layout()
{
    std::vector<ControlDecl> controls = codeControls(
        "ALMACEN :", "Gd_Almacen", "@p<<##p", "LD_ALMNOM", "@s40", PickWarehouse, WarehouseEntry, WarehouseName);
    // The loop keeps the returned list alive until it ends, so its controls can be moved out one
    // by one.
    for (ControlDecl& control : dateRange("Gd_Fecha_Desde", "Gd_Fecha_Hasta", FromCalendar, From, ToCalendar, To))
        controls.push_back(std::move(control));
    controls.push_back(button("IMPRIMIR").named(Print).asDefault());
    controls.push_back(button("SALIR").named(Leave).asCancel());
    return { .kind = WindowKind::Child, .title = Caption, .controls = std::move(controls) };
}

} // namespace vlm::warehouse
