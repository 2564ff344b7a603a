/*
 * Shared base for windows that print from one warehouse's stock. printRun holds the balances, lets
 * the caller's function gather rows and marks in memory, and then finishes the run through the
 * work file, with or without a report.
 */
#include "warehouse/queries/windows/stock_run_window.h"

#include "dictionary/globals.h"
#include "warehouse/queries/movement_cards.h"

namespace vlm::warehouse {

StockRunWindow::StockRunWindow(std::string name, WindowLayout layout)
    : QueryWindow(std::move(name), std::move(layout))
{
    showRunProgress();
    useFile(warehouses);
    bindings().addLocal("Gd_Almacen", warehouse);
    bindings().addLocal("LD_ALMNOM", LD_ALMNOM);
    handBack(warehouse, Gd_Almacen);
}

void StockRunWindow::lookUpWarehouse(int pickButton, int entry, int name)
{
    lookUp(pickButton,
        CodeEntry<Almacen, Long> { warehouses, "Almace01", &Almacen::ALMCOD, "BROWSEALMACEN", entry, name }, warehouse,
        LD_ALMNOM, [](const Almacen& found) { return found.ALMNOM; });
}

void StockRunWindow::printRun(
    const std::string& caption, const Gather& gather, std::string_view report, CallRequest request)
{
    File<KrdexRes> kre;
    // The hold belongs to kre, a local of this function, so it has to stay declared here for the
    // whole run.
    if (Status held = holdBalances(kre); !held) {
        tell(caption, held.message);
        return;
    }
    std::vector<Kardex> rows;
    RunMarks marks;
    Status gathered;
    // A false result ends the run before gathered is looked at.
    if (!readToEnd(caption, [&] { gathered = gather(kre, rows, marks); }))
        return;
    if (!gathered) {
        tell(caption, gathered.message);
        return;
    }
    File<Kardex> work;
    MarksWritten written;
    const auto fill = [&](WorkFileRun& run) { return finishRun(run, work, rows, marks, written); };
    if (!rows.empty()) {
        printFromWorkFiles({ &work }, fill, report, std::move(request), caption);
        return;
    }
    // With no rows the report is skipped, but the same fill still runs, so the marks are handled
    // as in a printed run.
    WorkFileRun run({ &work });
    if (Status filled = fill(run); !filled)
        tell(caption, filled.message);
}

} // namespace vlm::warehouse
