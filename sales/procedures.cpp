#include "sales/procedures.h"

#include "sales/admin/windows/browse_tipovtas.h"
#include "sales/admin/windows/browse_vendedor.h"
#include "sales/admin/windows/update_tipovtas.h"
#include "sales/admin/windows/update_vendedor.h"
#include "shell/support/procedure_registry.h"

namespace vlm::sales {

void registerProcedures(ProcedureRegistry& registry)
{
    registry.add<BROWSEVENDEDOR>("BROWSEVENDEDOR");
    registry.add<UPDATEVENDEDOR>("UPDATEVENDEDOR");
    registry.add<BROWSETIPOVTAS>("BROWSETIPOVTAS");
    registry.add<UPDATETIPOVTAS>("UPDATETIPOVTAS");
}

} // namespace vlm::sales
