#include "concession/procedures.h"

#include "shell/support/procedure_registry.h"

namespace vlm::concession {

void registerProcedures(ProcedureRegistry&)
{
}

} // namespace vlm::concession
