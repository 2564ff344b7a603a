/*
 * Ties procedure names to the code that builds each window or report of cash, so that callers can
 * start them by name. Windows are registered by type alone; reports need a factory that wraps them
 * in a ReportProcedure. The names are plain strings, so a misspelt one compiles.
 */
#include "cash/procedures.h"

#include "cash/reports/repcja_diario.h"
#include "cash/reports/repcuentas_codigo.h"
#include "cash/windows/browse_caja.h"
#include "cash/windows/browse_cuentas.h"
#include "cash/windows/browse_dolar.h"
#include "cash/windows/browse_movimien.h"
#include "cash/windows/select_cuentas.h"
#include "cash/windows/update_caja.h"
#include "cash/windows/update_cuentas.h"
#include "cash/windows/update_dolar.h"
#include "cash/windows/update_movimien.h"
#include "cash/windows/winexportar_caja.h"
#include "cash/windows/winrepcja_diario.h"
#include "shell/support/procedure_registry.h"
#include "shell/support/report/report_procedure.h"

#include <memory>

namespace vlm::cash {

void registerProcedures(ProcedureRegistry& registry)
{
    registry.add<BROWSEDOLAR>("BROWSEDOLAR");
    // The menu's entry for the rates only starts the rate list.
    registry.add<BROWSEDOLAR>("CARGA_BROWSEDOLAR");
    registry.add<UPDATEDOLAR>("UPDATEDOLAR");
    registry.add<BROWSECUENTAS>("BROWSECUENTAS");
    registry.add<SELECTCUENTAS>("SELECTCUENTAS");
    registry.add<UPDATECUENTAS>("UPDATECUENTAS");
    // Two factories are nested: the outer one makes the procedure, the inner one the report it
    // runs.
    registry.add("REPCUENTAS_CODIGO", [] {
        return std::make_unique<ReportProcedure>(
            "REPCUENTAS_CODIGO", [] { return std::make_unique<REPCUENTAS_CODIGO>(); });
    });
    registry.add<BROWSECAJA>("BROWSECAJA");
    registry.add<UPDATECAJA>("UPDATECAJA");
    registry.add<BROWSEMOVIMIEN>("BROWSEMOVIMIEN");
    registry.add<UPDATEMOVIMIEN>("UPDATEMOVIMIEN");
    registry.add<WINREPCJA_DIARIO>("WINREPCJA_DIARIO");
    registry.add("REPCJA_DIARIO", [] {
        return std::make_unique<ReportProcedure>("REPCJA_DIARIO", [](const CallRequest& request) {
            // The heading is copied into the report. A call that brings no such record still gets
            // a report, with a blank box name and currency and both dates 0.
            const DailyReportHeading* heading = request.recordAs<DailyReportHeading>();
            return std::make_unique<REPCJA_DIARIO>(heading ? *heading : DailyReportHeading {});
        });
    });
    registry.add<WINEXPORTAR_CAJA>("WINEXPORTAR_CAJA");
}

} // namespace vlm::cash
