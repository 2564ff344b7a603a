#include "warehouse/queries/windows/costo_ventas.h"

#include "warehouse/queries/cost_of_sales.h"

namespace vlm::warehouse {

COSTO_VENTAS::COSTO_VENTAS()
    : ProcessWindow("COSTO_VENTAS", layout())
{
    setRights("Costo_Ventas", "Access");
    bindings().addLocal("LD_DESDEAA", LD_DESDEAA);
    bindings().addLocal("LD_DESDEMM", LD_DESDEMM);
    bindings().addLocal("LD_HASTAAA", LD_HASTAAA);
    bindings().addLocal("LD_HASTAMM", LD_HASTAMM);
}

WindowLayout COSTO_VENTAS::layout()
{
    return { .kind = WindowKind::Child,
        .title = QStringLiteral("MOSTRAR COSTO DE VENTAS, EJECUTARLO EN PC"),
        .controls = {
            prompt(QStringLiteral("DESDE AÑO:")),
            entry("LD_DESDEAA", "@N4").named(FromYear),
            prompt(QStringLiteral("DESDE MES:")),
            entry("LD_DESDEMM", "@N2").named(FromMonth),
            prompt(QStringLiteral("HASTA AÑO:")),
            entry("LD_HASTAAA", "@n4").named(ToYear),
            prompt(QStringLiteral("HASTA MES:")),
            entry("LD_HASTAMM", "@N2").named(ToMonth),
            button(QStringLiteral("OK")).named(Ok).asDefault(),
            button(QStringLiteral("SALIR")).named(Leave).asCancel(),
        } };
}

// Every month's figures come from one walk of the movements before any is shown; a month that names
// none of a year's months is refused before anything is read.
std::vector<std::string> COSTO_VENTAS::runPass()
{
    const MonthRange range { LD_DESDEAA, LD_DESDEMM, LD_HASTAAA, LD_HASTAMM };
    if (const auto refused = monthRangeRefusal(range))
        return { *refused };
    std::vector<MonthFigures> figures;
    const Status computed = costOfSales(range, StockCodes::configured(), figures, &passProgress());
    if (passProgress().stopped())
        return { CostOfSalesStopped };
    for (const MonthFigures& month : figures)
        for (const std::string& message : monthMessages(month))
            questionPresenter().tell({ "", message });
    if (!computed)
        return { "NO SE PUDO LEER LOS MOVIMIENTOS: " + computed.message };
    return {};
}

} // namespace vlm::warehouse
