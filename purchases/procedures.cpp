#include "purchases/procedures.h"

#include "purchases/windows/browse_compras.h"
#include "purchases/windows/browse_tipocomp.h"
#include "purchases/windows/update_cabecera_compras.h"
#include "purchases/windows/update_detalle_compras.h"
#include "purchases/windows/update_tipocomp.h"
#include "shell/support/procedure_registry.h"

namespace vlm::purchases {

void registerProcedures(ProcedureRegistry& registry)
{
    registry.add<BROWSECOMPRAS>("BROWSECOMPRAS");
    registry.add<BROWSETIPOCOMP>("BROWSETIPOCOMP");
    registry.add<UPDATECABECERA_COMPRAS>("UPDATECABECERA_COMPRAS");
    registry.add<UPDATEDETALLE_COMPRAS>("UPDATEDETALLE_COMPRAS");
    registry.add<UPDATETIPOCOMP>("UPDATETIPOCOMP");
}

} // namespace vlm::purchases
