/*
 * Lets the user pick two dates and prints the stock documents in that range that need
 * regularizing. A print run first gathers the documents in memory, then turns them into Kardex
 * rows in a work file, which the report reads. The constructor ties the two date members to the
 * entries and to the globals of the same names.
 */
#include "warehouse/queries/windows/query_regularizacion.h"

#include "dictionary/globals.h"
#include "dictionary/records/kardex.h"
#include "warehouse/queries/regularization.h"
#include "warehouse/queries/reports/repregularizacion.h"

namespace vlm::warehouse {

QUERY_REGULARIZACION::QUERY_REGULARIZACION()
    : QueryWindow("QUERY_REGULARIZACION", layout())
{
    setRights("Query_Regularizacion", "Access");
    showRunProgress();
    bindings().addLocal("Gd_Fecha_Desde", from);
    bindings().addLocal("Gd_Fecha_Hasta", to);
    handBack(from, Gd_Fecha_Desde);
    handBack(to, Gd_Fecha_Hasta);
    whenPressed(Print, [this] { print(); });
    whenPressed(Leave, [this] { procedureReturn(); });
}

void QUERY_REGULARIZACION::setUp()
{
    from = today();
    to = today();
}

// The window chooses no warehouse: its title names every warehouse (00), whatever another window left
// as the warehouse chosen last.
void QUERY_REGULARIZACION::print()
{
    if (!startRun())
        return;
    std::vector<RegularizationRow> found;
    File<Kardex> work;
    const StdDate first = from;
    const StdDate last = to;
    const auto fill = [&](WorkFileRun& run) {
        // Both a failed read and a stopped one leave here, before any row is written. A stopped
        // read may still return a good status, so the progress object is asked as well.
        if (Status s = documentsToRegularize(first, last, StockCodes::configured(), found, runProgress());
            !s || runProgress()->stopped())
            return s;
        return writeWorkRows(run, work, regularizationRows(found));
    };
    // The fill works on found, work and the two dates by reference, so these locals have to
    // outlive this call.
    printFromWorkFiles(
        { &work }, fill, "REPREGULARIZACION", { Request::None, RegularizationHeading { 0, from, to } }, Caption);
}

WindowLayout QUERY_REGULARIZACION::layout()
{
    std::vector<ControlDecl> controls
        = dateRange("Gd_Fecha_Desde", "Gd_Fecha_Hasta", FromCalendar, From, ToCalendar, To);
    controls.push_back(button("IMPRIMIR").named(Print).asDefault());
    controls.push_back(button("SALIR").named(Leave).asCancel());
    return { .kind = WindowKind::Child, .title = Caption, .controls = std::move(controls) };
}

} // namespace vlm::warehouse
