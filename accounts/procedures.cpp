#include "accounts/procedures.h"

#include "shell/support/procedure_registry.h"

namespace vlm::accounts {

void registerProcedures(ProcedureRegistry&)
{
}

} // namespace vlm::accounts
