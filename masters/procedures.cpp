#include "masters/procedures.h"

#include "shell/support/procedure_registry.h"

namespace vlm::masters {

void registerProcedures(ProcedureRegistry&)
{
}

} // namespace vlm::masters
