/*
 * Prints the daily report, by default for today alone. run() hands over two steps: rows are
 * collected in memory from the movements, then written to the work file that the report prints
 * from.
 */
#include "cash/windows/winrepcja_diario.h"

#include "cash/daily_report.h"
#include "cash/reports/repcja_diario.h"
#include "dictionary/records/repcja01.h"

namespace vlm::cash {

WINREPCJA_DIARIO::WINREPCJA_DIARIO()
    : CashQueryWindow("WINREPCJA_DIARIO", Caption, "Imprimir", "Salir")
{
    setRights("WinRepCja_Diario", "Access");
    showRunProgress();
}

void WINREPCJA_DIARIO::setUp()
{
    startOnFirstBox();
    Gd_Fecha_Desde = today();
    Gd_Fecha_Hasta = today();
}

void WINREPCJA_DIARIO::run()
{
    if (!startRun())
        return;
    File<RepCja01> work;
    CashSelection chosen = selection();
    chosen.progress = runProgress();
    printFromWorkFiles(
        { &work },
        [&](WorkFileRun& taken) {
            std::vector<RepCja01> rows;
            // A stopped run leaves here too, even with a good status, so a partial set of rows is
            // never written.
            if (Status read = dailyReportRows(movements, chosen, rows); !read || chosen.stopped())
                return read;
            return writeWorkRows(taken, work, rows);
        },
        "REPCJA_DIARIO",
        { Request::None, DailyReportHeading { GD_NOMBRE.str(), chosen.currency, chosen.from, chosen.to } }, Caption);
}

} // namespace vlm::cash
