/*
 * Runs two movement report windows from one class, the kind given at construction setting their
 * titles, opening choices and pricing. setUp() primes the parameters; print() gathers the chosen
 * movements, turns them into rows of a Kardex work file and hands that file to the detailed or
 * summary report. The report call also carries reportMode(), which tells the report what its
 * prices are.
 */
#include "warehouse/queries/windows/query_almacen.h"

#include "dictionary/globals.h"
#include "dictionary/records/kardex.h"
#include "warehouse/queries/movement_report_call.h"

namespace vlm::warehouse {

const MovementQueryKind WarehouseMovements { "QUERY_ALMACEN", "Query_Almacen", "REPORTES DE ALMACEN", "INGRESO",
    "PROVEEDOR", MovementPricing::DocumentPrice };
const MovementQueryKind LastPurchaseMovements { "QUERY_ULTIMACOMPRA", "Query_UltimaCompra",
    "REPORTE DE SALIDAS CON ULTIMO PRECIO DE COMPRA", "SALIDA", "CLIENTE", MovementPricing::LastPurchase };

namespace {

constexpr Long CostMode = 0;
constexpr Long PurchasePriceMode = 1;
constexpr Long LastPurchaseMode = 3;

} // namespace

// kind_ is a reference, so the kind passed in must outlive the window, as the two constants above
// do.
QUERY_ALMACEN::QUERY_ALMACEN(const MovementQueryKind& kind)
    : MovementQueryWindow(kind.procedure, kind.rightName, kind.title)
    , kind_(kind)
{
}

void QUERY_ALMACEN::setUp()
{
    // The window opens on the configured warehouse and on today alone; the codes left at 0 or
    // blank select all.
    warehouse = Gd_CFG_Almacen;
    movementKind = kind_.direction;
    transaction = 0;
    document = "";
    contactKind = kind_.contactKind;
    contact = 0;
    line = "";
    article = 0;
    unit = 0;
    from = today();
    to = today();
    reportType = Detailed;
}

Long QUERY_ALMACEN::reportMode() const
{
    // Pricing is tested before the transaction: a last purchase window gives 3 even when the
    // purchase transaction is chosen.
    if (kind_.pricing == MovementPricing::LastPurchase)
        return LastPurchaseMode;
    return transaction == Gd_CFG_Compra ? PurchasePriceMode : CostMode;
}

// A selection of nothing leaves the work file empty, and the report then opens no preview.
void QUERY_ALMACEN::print()
{
    const MovementSelection selection { warehouse, movementKind, transaction, document, contact, line, article, unit,
        from, to, runProgress() };
    // Read once, so that the rows written and the report named below agree on the layout.
    const bool byLine = detailed();
    File<Kardex> work;
    const auto fill = [&](WorkFileRun& run) {
        std::vector<MovementLine> found;
        // A failed read or a stopped run returns before writeWorkRows(), so a partial list is not
        // written to the work file.
        if (Status s = movementLines(selection, kind_.pricing, found); !s || runProgress()->stopped())
            return s;
        return writeWorkRows(run, work, byLine ? detailedMovementRows(found) : summaryMovementRows(found));
    };
    printFromWorkFiles({ &work }, fill, byLine ? "REPALMACEN_DETALLADO" : "REPALMACEN_RESUMIDO",
        { Request::None, MovementReportCall { reportMode(), movementKind.str(), warehouse, from, to } }, kind_.title);
}

} // namespace vlm::warehouse
