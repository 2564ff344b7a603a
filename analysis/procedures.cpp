#include "analysis/procedures.h"

#include "shell/support/procedure_registry.h"

namespace vlm::analysis {

void registerProcedures(ProcedureRegistry&)
{
}

} // namespace vlm::analysis
