#include "purchases/procedures.h"

#include "purchases/windows/browse_catalogo.h"
#include "purchases/windows/browse_tipocomp.h"
#include "purchases/windows/consulta_catalogo_proveedor.h"
#include "purchases/windows/reconstruir_catalogo.h"
#include "purchases/windows/update_catalogo.h"
#include "purchases/windows/update_tipocomp.h"
#include "shell/support/procedure_registry.h"

namespace vlm::purchases {

void registerProcedures(ProcedureRegistry& registry)
{
    registry.add<BROWSECATALOGO>("BROWSECATALOGO");
    registry.add<BROWSETIPOCOMP>("BROWSETIPOCOMP");
    registry.add<CONSULTA_CATALOGO_PROVEEDOR>("CONSULTA_CATALOGO_PROVEEDOR");
    registry.add<RECONSTRUIR_CATALOGO>("RECONSTRUIR_CATALOGO");
    registry.add<UPDATECATALOGO>("UPDATECATALOGO");
    registry.add<UPDATETIPOCOMP>("UPDATETIPOCOMP");
}

} // namespace vlm::purchases
