#include "masters/procedures.h"

#include "masters/reports/contact_list_report.h"
#include "masters/reports/replineas.h"
#include "shell/support/procedure_registry.h"
#include "shell/support/report/report_procedure.h"

#include <memory>
#include <string>

namespace vlm::masters {

namespace {

void registerReports(ProcedureRegistry& registry)
{
    registry.add("REPLINEAS",
        [] { return std::make_unique<ReportProcedure>("REPLINEAS", [] { return std::make_unique<REPLINEAS>(); }); });
    for (const ContactList& list : { REPCLIENTES_ACTIVOS, REPCLIENTES_DESACTIVOS, REPPROVEEDORES }) {
        const std::string name(list.procedure);
        registry.add(name, [name, list] {
            return std::make_unique<ReportProcedure>(
                name, [list] { return std::make_unique<ContactListReport>(list); });
        });
    }
}

} // namespace

void registerProcedures(ProcedureRegistry& registry)
{
    registerReports(registry);
}

} // namespace vlm::masters
