#include "cash/procedures.h"

#include "shell/support/procedure_registry.h"

namespace vlm::cash {

void registerProcedures(ProcedureRegistry&)
{
}

} // namespace vlm::cash
