/*
 * Feeds the payments window: it describes the controls, ties the supplier entry to its fields, and
 * passes the chosen range and supplier to either the row selection or the table export. Both take
 * the same three fields, so the report and the table are asked for the same payments.
 */
#include "accounts/windows/winpagos.h"

#include "dictionary/engine/host_path.h"
#include "dictionary/globals.h"

namespace vlm::accounts {

WINPAGOS::WINPAGOS()
    : PaidLinesWindow(variant())
{
    useFile(contacts);
    bindings().addLocal("LD_CONCOD", LD_CONCOD);
    bindings().addLocal("LD_CONNOM", LD_CONNOM);
    lookUp(PickSupplier,
        CodeEntry<Contacto, Long> {
            contacts, "Contac01", &Contacto::CONCOD, "SELECTCONTACTO", SupplierEntry, SupplierName },
        LD_CONCOD, LD_CONNOM, [](const Contacto& found) { return found.CONRAZ.view(); });
}

std::filesystem::path WINPAGOS::tablePath()
{
    return hostPath(PaymentTableName);
}

// The contact pick list offers suppliers from here on.
void WINPAGOS::setUp()
{
    // Set ahead of the base's setUp(), so that whatever runs there already finds the new value.
    // This is a global, and it is not put back here.
    Gd_Tipo_Contacto = "PROVEEDOR";
    PaidLinesWindow::setUp();
}

LineSelection WINPAGOS::selectLines()
{
    return selectPayments(LD_DESDE, LD_HASTA, LD_CONCOD, runProgress());
}

std::string WINPAGOS::writeTable(std::string* note)
{
    return exportPayments(LD_DESDE, LD_HASTA, LD_CONCOD, tablePath(), note, runProgress());
}

// The supplier's "..." button stands before its code here.
PaidLinesWindow::Variant WINPAGOS::variant()
{
    // LD_CONCOD and LD_CONNOM must be spelled as they were bound in the constructor.
    return { .procedure = "WINPAGOS",
        .rightName = "WinPagos",
        .title = "REPORTE DE PAGOS",
        .party = codeControls(
            "PROVEEDOR :", "LD_CONCOD", "@p###p", "LD_CONNOM", "@s60", PickSupplier, SupplierEntry, SupplierName),
        .partyOrder = "PROVEEDOR",
        .choices = {},
        .table = ".\\EXCEL\\PAGOS.DBF",
        .byDateReport = "REPPAGOS",
        .byPartyReport = "REPPAGOS_PROVEEDOR" };
}

} // namespace vlm::accounts
