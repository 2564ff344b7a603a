#include "warehouse/procedures.h"

#include "warehouse/documents/windows/reconstruir_saldos.h"

#include "shell/support/procedure_registry.h"

namespace vlm::warehouse {

void registerProcedures(ProcedureRegistry& registry)
{
    registry.add<RECONSTRUIR_SALDOS>("RECONSTRUIR_SALDOS");
}

} // namespace vlm::warehouse
