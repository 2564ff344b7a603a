#include "sales/procedures.h"

#include "sales/admin/windows/browse_tipovtas.h"
#include "sales/admin/windows/browse_vendedor.h"
#include "sales/admin/windows/update_tipovtas.h"
#include "sales/admin/windows/update_vendedor.h"
#include "sales/documents/windows/boleta_browse.h"
#include "sales/documents/windows/boleta_header_form.h"
#include "sales/documents/windows/sale_line_form.h"
#include "shell/support/procedure_registry.h"

namespace vlm::sales {

void registerProcedures(ProcedureRegistry& registry)
{
    registry.add<BROWSEVENDEDOR>("BROWSEVENDEDOR");
    registry.add<UPDATEVENDEDOR>("UPDATEVENDEDOR");
    registry.add<BROWSETIPOVTAS>("BROWSETIPOVTAS");
    registry.add<UPDATETIPOVTAS>("UPDATETIPOVTAS");
    registry.add<BROWSEBOLETAS>("BROWSEBOLETAS");
    registry.add<UPDATECABECERA_BOLETAS>("UPDATECABECERA_BOLETAS");
    registry.add<UPDATEDETALLE_VENTAS>("UPDATEDETALLE_VENTAS");
}

} // namespace vlm::sales
