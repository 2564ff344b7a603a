#include "cash/procedures.h"

#include "cash/reports/repcuentas_codigo.h"
#include "cash/windows/browse_caja.h"
#include "cash/windows/browse_cuentas.h"
#include "cash/windows/browse_dolar.h"
#include "cash/windows/select_cuentas.h"
#include "cash/windows/update_caja.h"
#include "cash/windows/update_cuentas.h"
#include "cash/windows/update_dolar.h"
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
    registry.add("REPCUENTAS_CODIGO", [] {
        return std::make_unique<ReportProcedure>(
            "REPCUENTAS_CODIGO", [] { return std::make_unique<REPCUENTAS_CODIGO>(); });
    });
    registry.add<BROWSECAJA>("BROWSECAJA");
    registry.add<UPDATECAJA>("UPDATECAJA");
}

} // namespace vlm::cash
