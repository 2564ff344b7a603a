#include "sales/procedures.h"

#include "shell/support/procedure_registry.h"

namespace vlm::sales {

void registerProcedures(ProcedureRegistry&)
{
}

} // namespace vlm::sales
