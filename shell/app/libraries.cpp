#include "shell/app/libraries.h"

#include "accounts/procedures.h"
#include "analysis/procedures.h"
#include "cash/procedures.h"
#include "concession/procedures.h"
#include "masters/procedures.h"
#include "purchases/procedures.h"
#include "sales/procedures.h"
#include "shell/app/tools/register_tools.h"
#include "warehouse/procedures.h"

namespace vlm {

void registerAllLibraries(ProcedureRegistry& registry)
{
    masters::registerProcedures(registry);
    warehouse::registerProcedures(registry);
    sales::registerProcedures(registry);
    purchases::registerProcedures(registry);
    accounts::registerProcedures(registry);
    cash::registerProcedures(registry);
    concession::registerProcedures(registry);
    analysis::registerProcedures(registry);
    registerShellTools(registry);
}

} // namespace vlm
