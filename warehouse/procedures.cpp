#include "warehouse/procedures.h"

#include "shell/support/procedure_registry.h"

namespace vlm::warehouse {

void registerProcedures(ProcedureRegistry&)
{
}

} // namespace vlm::warehouse
