#include "purchases/procedures.h"

#include "shell/support/procedure_registry.h"

namespace vlm::purchases {

void registerProcedures(ProcedureRegistry&)
{
}

} // namespace vlm::purchases
