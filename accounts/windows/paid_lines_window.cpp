/*
 * Runs the common part of the paid-lines windows: the date range, the order, and the export and
 * print buttons. Export goes through the derived window's writeTable(); Print turns the lines from
 * its selectLines() into rows for one of two reports.
 */
#include "accounts/windows/paid_lines_window.h"

namespace vlm::accounts {

PaidLinesWindow::PaidLinesWindow(const Variant& variant)
    : AccountReportWindow(variant.procedure, layout(variant))
    , table_(variant.table)
    , byDateReport_(variant.byDateReport)
    , byPartyReport_(variant.byPartyReport)
    , title_(variant.title)
{
    setRights(variant.rightName, "Access");
    showRunProgress();
    bindings().addLocal("LD_DESDE", LD_DESDE);
    bindings().addLocal("LD_HASTA", LD_HASTA);
    bindings().addLocal("LD_ORDEN", LD_ORDEN);
    // The virtual hooks are reached only from button presses, once the derived window is fully
    // built; called directly in this constructor they would not reach its overrides.
    whenPressed(Export, [this] { exportTable(table_, [this](std::string* note) { return writeTable(note); }); });
    whenPressed(Print, [this] { print(); });
    whenPressed(Leave, [this] { procedureReturn(); });
}

void PaidLinesWindow::setUp()
{
    // Both ends start at today, a range of one day.
    LD_DESDE = today();
    LD_HASTA = today();
    LD_ORDEN = "FECHA";
}

void PaidLinesWindow::print()
{
    const auto gather = [this] {
        const LineSelection selected = selectLines();
        return WorkRows { paidLineRows(selected.lines), selected.status };
    };
    // Any order other than "FECHA" prints by party, so partyOrder needs no test of its own.
    const bool byDate = clip(LD_ORDEN.view()) == "FECHA";
    printRows(byDate ? byDateReport_ : byPartyReport_, gather, { LD_DESDE, LD_HASTA, 0, partyHeading() }, title_);
}

WindowLayout PaidLinesWindow::layout(const Variant& variant)
{
    std::vector<ControlDecl> controls = variant.party;
    const auto append = [&controls](const std::vector<ControlDecl>& more) {
        controls.insert(controls.end(), more.begin(), more.end());
    };
    append(dateRange("LD_DESDE", "LD_HASTA", FromCalendar, From, ToCalendar, To));
    append({ prompt("ORDEN :"), combo("LD_ORDEN", { "FECHA", variant.partyOrder }).named(Order) });
    append(variant.choices);
    append({
        button("SALIR").named(Leave).asCancel(),
        button("EXPORTAR").named(Export),
        button("IMPRIMIR").named(Print).asDefault(),
    });
    return { .kind = WindowKind::Child, .title = variant.title, .controls = std::move(controls) };
}

} // namespace vlm::accounts
