#include "purchases/windows/query_compras_acumuladas.h"

#include "dictionary/globals.h"
#include "purchases/monthly_purchases.h"
#include "shell/support/process/wait_cursor.h"

#include <QAbstractButton>

namespace vlm::purchases {

namespace {

const QString dots = QStringLiteral("...");

} // namespace

QUERY_COMPRAS_ACUMULADAS::QUERY_COMPRAS_ACUMULADAS()
    : DateRangeWindow("QUERY_COMPRAS_ACUMULADAS", QStringLiteral("COMPRAS MENSUALES"), QStringLiteral("GRABAR"),
        QStringLiteral("SALIR"),
        {
            prompt(QStringLiteral("ALMACEN :")),
            button(dots).named(PickWarehouse),
            entry("Gd_Almacen", "@p##p").named(WarehouseCode),
            entry("LD_ALMNOM", "@s40").named(WarehouseName).asReadOnly(),
            prompt(QStringLiteral("PROVEEDOR :")),
            button(dots).named(PickSupplier),
            entry("Gd_Contacto", "@p####p").named(SupplierCode),
            entry("LD_CONNOM", "@s60").named(SupplierName).asReadOnly(),
        })
{
    setRights("Query_Compras_Acumuladas", "Access");
    useFile(warehouses);
    useFile(suppliers);
    bindings().addLocal("Gd_Almacen", warehouse_);
    bindings().addLocal("Gd_Contacto", supplier_);
    bindings().addLocal("LD_ALMNOM", LD_ALMNOM);
    bindings().addLocal("LD_CONNOM", LD_CONNOM);
    static const CodeLookup warehouse { WarehouseCode, WarehouseName, "BROWSEALMACEN" };
    static const CodeLookup supplier { SupplierCode, SupplierName, "SELECTCONTACTO" };
    connect(&bindings(), &FieldBindings::accepted, this, [this](int number) {
        if (controls().idOf(number) == WarehouseCode)
            accepted(warehouse);
        else if (controls().idOf(number) == SupplierCode)
            accepted(supplier);
    });
    for (const auto& [button, lookup] :
        { std::pair { PickWarehouse, &warehouse }, std::pair { PickSupplier, &supplier } })
        connect(control<QAbstractButton>(button), &QAbstractButton::clicked, this, [this, lookup] {
            pick(*lookup);
            showName(*lookup);
        });
}

void QUERY_COMPRAS_ACUMULADAS::setUp()
{
    DateRangeWindow::setUp();
    warehouse_ = Gd_CFG_Almacen;
    supplier_ = 0;
    // The supplier pick list offers suppliers; later windows find the kind as this one left it.
    Gd_Tipo_Contacto = "PROVEEDOR";
    Gd_Tipo_Transaccion = MonthlyPurchaseDirection;
}

// A code that names nothing opens the pick list; cancelling it leaves the focus on the code.
void QUERY_COMPRAS_ACUMULADAS::accepted(const CodeLookup& lookup)
{
    if (!findName(lookup) && !pick(lookup)) {
        showName(lookup);
        control(lookup.code)->setFocus();
        return;
    }
    showName(lookup);
}

bool QUERY_COMPRAS_ACUMULADAS::pick(const CodeLookup& lookup)
{
    const bool isWarehouse = lookup.code == WarehouseCode;
    std::any handed;
    if (isWarehouse) {
        Almacen a;
        a.ALMCOD = warehouse_;
        handed = a;
    } else {
        Contacto c;
        c.CONCOD = supplier_;
        handed = c;
    }
    const CallAnswer answer = call(lookup.picker, { Request::Select, handed });
    if (!answer.completed())
        return false;
    if (const Almacen* chosen = answer.recordAs<Almacen>(); chosen && isWarehouse)
        warehouse_ = chosen->ALMCOD;
    else if (const Contacto* chosen = answer.recordAs<Contacto>(); chosen && !isWarehouse)
        supplier_ = chosen->CONCOD;
    else
        return false;
    bindings().display(lookup.code);
    return true;
}

bool QUERY_COMPRAS_ACUMULADAS::findName(const CodeLookup& lookup)
{
    if (lookup.code == WarehouseCode) {
        LD_ALMNOM = "";
        if (warehouse_ < 1)
            return true;
        warehouses.clear();
        warehouses.rec.ALMCOD = warehouse_;
        if (!warehouses.get("Almace01"))
            return false;
        LD_ALMNOM = warehouses.rec.ALMNOM;
        return true;
    }
    LD_CONNOM = "";
    if (supplier_ < 1)
        return true;
    suppliers.clear();
    suppliers.rec.CONCOD = supplier_;
    if (!suppliers.get("Contac01"))
        return false;
    LD_CONNOM = suppliers.rec.CONRAZ.view();
    return true;
}

void QUERY_COMPRAS_ACUMULADAS::showName(const CodeLookup& lookup)
{
    if (!findName(lookup))
        control(lookup.code)->setFocus();
    bindings().display(lookup.name);
}

void QUERY_COMPRAS_ACUMULADAS::runOver(StdDate from, StdDate to)
{
    if (!withinOneYear(from, to)) {
        tell(MonthlyRangeCaption, MonthlyRangeRefused);
        control(To)->setFocus();
        return;
    }
    Status written;
    {
        WaitCursor wait;
        written = writeMonthlyPurchases({ warehouse_, supplier_, from, to });
    }
    if (!written) {
        tell("¡ E R R O R !", written.message);
        return;
    }
    tell("", MonthlyPurchasesWritten);
    procedureReturn();
}

} // namespace vlm::purchases
