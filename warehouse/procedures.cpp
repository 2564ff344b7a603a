#include "warehouse/procedures.h"

#include "warehouse/documents/windows/reconstruir_saldos.h"

#include "shell/support/procedure_registry.h"
#include "warehouse/documents/windows/browse_almacen.h"
#include "warehouse/documents/windows/browse_transac.h"
#include "warehouse/documents/windows/select_transac.h"
#include "warehouse/documents/windows/update_almacen.h"
#include "warehouse/documents/windows/update_transac.h"

namespace vlm::warehouse {

void registerProcedures(ProcedureRegistry& registry)
{
    registry.add<RECONSTRUIR_SALDOS>("RECONSTRUIR_SALDOS");
    registry.add<BROWSEALMACEN>("BROWSEALMACEN");
    registry.add<UPDATEALMACEN>("UPDATEALMACEN");
    registry.add<BROWSETRANSAC>("BROWSETRANSAC");
    registry.add<SELECTTRANSAC>("SELECTTRANSAC");
    registry.add<UPDATETRANSAC>("UPDATETRANSAC");
}

} // namespace vlm::warehouse
