/*
 * Exports the chosen box, by default from the first of the month: opened on 15 March, it offers 1
 * to 15 March. run() returns before exporting anything if the run cannot start or the box is
 * refused.
 */
#include "cash/windows/winexportar_caja.h"

#include "cash/cash_export.h"

namespace vlm::cash {

WINEXPORTAR_CAJA::WINEXPORTAR_CAJA()
    : CashQueryWindow("WINEXPORTAR_CAJA", "EXPORTAR CAJA A EXCEL", "EXPORTAR", "SALIR")
{
    setRights("WinExportar_Caja", "Access");
    showRunProgress();
}

// The current month up to today.
void WINEXPORTAR_CAJA::setUp()
{
    startOnFirstBox();
    Gd_Fecha_Desde = firstOfMonth(today());
    Gd_Fecha_Hasta = today();
}

void WINEXPORTAR_CAJA::run()
{
    if (!startRun())
        return;
    if (const auto refused = boxRefusal(GD_CAJA)) {
        tell("A V I S O", *refused);
        return;
    }
    CashSelection chosen = selection();
    // Set on the local copy only, so each run gets its own progress.
    chosen.progress = runProgress();
    const std::string copy = onItsOwnLine(cashExportCopy(chosen.box, chosen.currency));
    exportTable(copy.c_str(), [&](std::string* note) { return exportCash(chosen, note); });
}

} // namespace vlm::cash
