#include "accounts/windows/winpagos.h"

#include "accounts/payment_line_reports.h"
#include "dictionary/engine/host_path.h"
#include "dictionary/globals.h"

namespace vlm::accounts {

WINPAGOS::WINPAGOS()
    : AccountReportWindow("WINPAGOS", layout())
{
    setRights("WinPagos", "Access");
    showRunProgress();
    useFile(contacts);
    bindings().addLocal("LD_CONCOD", LD_CONCOD);
    bindings().addLocal("LD_CONNOM", LD_CONNOM);
    bindings().addLocal("LD_DESDE", LD_DESDE);
    bindings().addLocal("LD_HASTA", LD_HASTA);
    bindings().addLocal("LD_ORDEN", LD_ORDEN);
    const auto nameOf = [](const Contacto& found) { return found.CONRAZ.view(); };
    connect(&bindings(), &FieldBindings::accepted, this, [this, nameOf](int number) {
        if (controls().idOf(number) == SupplierEntry)
            codeTyped(supplier(), LD_CONCOD, LD_CONNOM, nameOf);
    });
    whenPressed(PickSupplier, [this, nameOf] { codePicked(supplier(), LD_CONCOD, LD_CONNOM, nameOf); });
    whenPressed(Export, [this] { exportTable(); });
    whenPressed(Print, [this] { print(); });
    whenPressed(Leave, [this] { procedureReturn(); });
}

std::filesystem::path WINPAGOS::tablePath()
{
    return hostPath(PaymentTableName);
}

// The contact pick list offers suppliers from here on.
void WINPAGOS::setUp()
{
    Gd_Tipo_Contacto = "PROVEEDOR";
    LD_DESDE = today();
    LD_HASTA = today();
    LD_ORDEN = "FECHA";
}

AccountReportWindow::CodeEntry<Contacto, Long> WINPAGOS::supplier()
{
    return { contacts, "Contac01", &Contacto::CONCOD, "SELECTCONTACTO", SupplierEntry, SupplierName };
}

void WINPAGOS::exportTable()
{
    AccountReportWindow::exportTable(".\\EXCEL\\PAGOS.DBF", [this](std::string* note) {
        return exportPayments(LD_DESDE, LD_HASTA, LD_CONCOD, tablePath(), note, runProgress());
    });
}

void WINPAGOS::print()
{
    const auto gather = [this] {
        const LineSelection selected = selectPayments(LD_DESDE, LD_HASTA, LD_CONCOD, runProgress());
        return WorkRows { paidLineRows(selected.lines), selected.status };
    };
    const bool byDate = clip(LD_ORDEN.view()) == "FECHA";
    printRows(byDate ? "REPPAGOS" : "REPPAGOS_PROVEEDOR", gather, { LD_DESDE, LD_HASTA, 0, {} }, "REPORTE DE PAGOS");
}

WindowLayout WINPAGOS::layout()
{
    return { .kind = WindowKind::Child,
        .title = "REPORTE DE PAGOS",
        .controls = {
            prompt("PROVEEDOR :"),
            button("...").named(PickSupplier),
            entry("LD_CONCOD", "@p###p").named(SupplierEntry),
            entry("LD_CONNOM", "@s60").named(SupplierName).asReadOnly(),
            prompt("DESDE FECHA :"),
            calendarButton("LD_DESDE").named(FromCalendar),
            entry("LD_DESDE", "@d06b").named(From),
            prompt("HASTA FECHA :"),
            calendarButton("LD_HASTA").named(ToCalendar),
            entry("LD_HASTA", "@d06b").named(To),
            prompt("ORDEN :"),
            combo("LD_ORDEN", { "FECHA", "PROVEEDOR" }).named(Order),
            button("SALIR").named(Leave).asCancel(),
            button("EXPORTAR").named(Export),
            button("IMPRIMIR").named(Print).asDefault(),
        } };
}

} // namespace vlm::accounts
