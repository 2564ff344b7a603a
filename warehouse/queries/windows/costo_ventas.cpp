#include "warehouse/queries/windows/costo_ventas.h"

#include "dictionary/std_date.h"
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
    const Long thisYear = static_cast<int>(fromStdDate(today()).year());
    if (const auto refused = monthRangeRefusal(range, thisYear))
        return { *refused };
    std::vector<MonthFigures> figures;
    const Status computed = costOfSales(range, StockCodes::configured(), figures, &passProgress());
    if (passProgress().stopped())
        return { CostOfSalesStopped };
    // One message for the whole run, whatever its length: a box per figure kept the user clicking
    // through four boxes a month with no way out.
    if (!figures.empty()) {
        const CostOfSalesNotice notice = costOfSalesNotice(figures);
        questionPresenter().tell({ .caption = "", .text = notice.text, .details = notice.details });
    }
    if (!computed)
        return { "NO SE PUDO LEER LOS MOVIMIENTOS: " + computed.message };
    return {};
}

} // namespace vlm::warehouse
