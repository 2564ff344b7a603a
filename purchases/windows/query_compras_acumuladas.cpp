/*
 * Asks for a warehouse, a supplier and a range of dates, and has the monthly purchases written for
 * them. The constructor ties each code to its file, pick list and displayed name, setUp proposes
 * the values, and runOver checks the range before it starts the write. The base window handles the
 * dates and calls runOver.
 */
#include "purchases/windows/query_compras_acumuladas.h"

#include "dictionary/globals.h"
#include "purchases/monthly_purchases.h"

namespace vlm::purchases {

QUERY_COMPRAS_ACUMULADAS::QUERY_COMPRAS_ACUMULADAS()
    : DateRangeWindow("QUERY_COMPRAS_ACUMULADAS", QStringLiteral("COMPRAS MENSUALES"), QStringLiteral("GRABAR"),
        QStringLiteral("SALIR"), codes())
{
    setRights("Query_Compras_Acumuladas", "Access");
    showRunProgress();
    useFile(warehouses);
    useFile(suppliers);
    bindings().addLocal("Gd_Almacen", warehouse_);
    bindings().addLocal("Gd_Contacto", supplier_);
    bindings().addLocal("LD_ALMNOM", LD_ALMNOM);
    bindings().addLocal("LD_CONNOM", LD_CONNOM);
    // Couples the button, the code and the name of one entry; the last argument picks the field of
    // the found record to show as the name.
    lookUp(PickWarehouse,
        CodeEntry<Almacen, Long> {
            warehouses, "Almace01", &Almacen::ALMCOD, "BROWSEALMACEN", WarehouseCode, WarehouseName },
        warehouse_, LD_ALMNOM, [](const Almacen& found) { return found.ALMNOM; });
    lookUp(PickSupplier,
        CodeEntry<Contacto, Long> {
            suppliers, "Contac01", &Contacto::CONCOD, "SELECTCONTACTO", SupplierCode, SupplierName },
        supplier_, LD_CONNOM, [](const Contacto& found) { return found.CONRAZ.view(); });
}

// Static because the constructor calls it for a base class argument, before this object's own
// members exist.
std::vector<ControlDecl> QUERY_COMPRAS_ACUMULADAS::codes()
{
    std::vector<ControlDecl> controls = codeControls(QStringLiteral("ALMACEN :"), "Gd_Almacen", "@p<<##p", "LD_ALMNOM",
        "@s40", PickWarehouse, WarehouseCode, WarehouseName);
    for (ControlDecl& control : codeControls(QStringLiteral("PROVEEDOR :"), "Gd_Contacto", "@p####p", "LD_CONNOM",
             "@s60", PickSupplier, SupplierCode, SupplierName))
        controls.push_back(std::move(control));
    return controls;
}

void QUERY_COMPRAS_ACUMULADAS::setUp()
{
    // The base sets the dates. The supplier starts at 0, which names none, while the warehouse
    // starts at the configured one.
    DateRangeWindow::setUp();
    warehouse_ = Gd_CFG_Almacen;
    supplier_ = 0;
    // The supplier pick list offers suppliers; later windows find the kind as this one left it.
    Gd_Tipo_Contacto = "PROVEEDOR";
    Gd_Tipo_Transaccion = MonthlyPurchaseDirection;
}

void QUERY_COMPRAS_ACUMULADAS::runOver(StdDate from, StdDate to)
{
    // The range is checked before anything is written; a refused one leaves the window open with
    // the focus on the end date.
    if (!withinOneYear(from, to)) {
        tell(MonthlyRangeCaption, MonthlyRangeRefused);
        control(To)->setFocus();
        return;
    }
    // Two results are kept apart here: writeToEnd tells whether the work ran to its end, and
    // written tells how it went. A run that did not get there returns without a further message
    // from this method.
    Status written;
    if (!writeToEnd("A V I S O", [&] {
            written = writeMonthlyPurchases({ warehouse_, supplier_, from, to, runProgress() });
        }))
        return;
    if (!written) {
        tell("¡ E R R O R !", written.message);
        return;
    }
    tell("", MonthlyPurchasesWritten);
    procedureReturn();
}

} // namespace vlm::purchases
