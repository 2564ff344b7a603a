#include "accounts/windows/wincobranzas.h"

#include "accounts/collection_kinds.h"
#include "accounts/payment_line_reports.h"
#include "dictionary/engine/host_path.h"

namespace vlm::accounts {

WINCOBRANZAS::WINCOBRANZAS()
    : AccountReportWindow("WINCOBRANZAS", layout())
{
    setRights("WinCobranzas", "Access");
    showRunProgress();
    useFile(salesmen);
    bindings().addLocal("LD_VENCOD", LD_VENCOD);
    bindings().addLocal("LD_VENNOM", LD_VENNOM);
    bindings().addLocal("LD_DESDE", LD_DESDE);
    bindings().addLocal("LD_HASTA", LD_HASTA);
    bindings().addLocal("LD_ORDEN", LD_ORDEN);
    bindings().addLocal("LD_TIPO", LD_TIPO);
    const auto nameOf = [](const Vendedor& found) { return found.VENNOM; };
    connect(&bindings(), &FieldBindings::accepted, this, [this, nameOf](int number) {
        if (controls().idOf(number) == SalesmanEntry)
            codeTyped(salesman(), LD_VENCOD, LD_VENNOM, nameOf);
    });
    whenPressed(PickSalesman, [this, nameOf] { codePicked(salesman(), LD_VENCOD, LD_VENNOM, nameOf); });
    whenPressed(Export, [this] { exportTable(); });
    whenPressed(Print, [this] { print(); });
    whenPressed(Leave, [this] { procedureReturn(); });
}

std::filesystem::path WINCOBRANZAS::tablePath()
{
    return hostPath(CollectionTableName);
}

void WINCOBRANZAS::setUp()
{
    LD_DESDE = today();
    LD_HASTA = today();
    LD_ORDEN = "FECHA";
    LD_TIPO = collectionKinds().front().name;
}

AccountReportWindow::CodeEntry<Vendedor, Long> WINCOBRANZAS::salesman()
{
    return { salesmen, "KeyVenCod", &Vendedor::VENCOD, "BROWSEVENDEDOR", SalesmanEntry, SalesmanName };
}

CollectionChoice WINCOBRANZAS::choice()
{
    return { LD_DESDE, LD_HASTA, LD_TIPO.str(), LD_VENCOD, runProgress() };
}

void WINCOBRANZAS::exportTable()
{
    AccountReportWindow::exportTable(
        ".\\EXCEL\\COBROS.DBF", [this](std::string* note) { return exportCollections(choice(), tablePath(), note); });
}

void WINCOBRANZAS::print()
{
    const auto gather = [this] {
        const LineSelection selected = selectCollections(choice(), true);
        return WorkRows { paidLineRows(selected.lines), selected.status };
    };
    const bool byDate = clip(LD_ORDEN.view()) == "FECHA";
    printRows(byDate ? "REPCOBRANZAS" : "REPCOBRANZAS_CLIENTE", gather, { LD_DESDE, LD_HASTA, 0, LD_VENNOM.str() },
        "REPORTE DE COBRANZAS");
}

WindowLayout WINCOBRANZAS::layout()
{
    std::vector<QString> kinds;
    for (const CollectionKind& kind : collectionKinds())
        kinds.push_back(QString::fromUtf8(kind.name.data(), static_cast<int>(kind.name.size())));
    return { .kind = WindowKind::Child,
        .title = "REPORTE DE COBRANZAS",
        .controls = {
            prompt("VENDEDOR :"),
            entry("LD_VENCOD", "@p###p").named(SalesmanEntry),
            button("...").named(PickSalesman),
            entry("LD_VENNOM", "@s60").named(SalesmanName).asReadOnly(),
            prompt("DESDE FECHA :"),
            calendarButton("LD_DESDE").named(FromCalendar),
            entry("LD_DESDE", "@d06b").named(From),
            prompt("HASTA FECHA :"),
            calendarButton("LD_HASTA").named(ToCalendar),
            entry("LD_HASTA", "@d06b").named(To),
            prompt("ORDEN :"),
            combo("LD_ORDEN", { "FECHA", "CLIENTE" }).named(Order),
            prompt("TIPO :"),
            combo("LD_TIPO", kinds).named(Kind),
            button("SALIR").named(Leave).asCancel(),
            button("EXPORTAR").named(Export),
            button("IMPRIMIR").named(Print).asDefault(),
        } };
}

} // namespace vlm::accounts
