#include "purchases/procedures.h"

#include "purchases/print/purchase_print.h"
#include "purchases/windows/browse_catalogo.h"
#include "purchases/windows/browse_compras.h"
#include "purchases/windows/browse_otrascompras.h"
#include "purchases/windows/browse_tipocomp.h"
#include "purchases/windows/consulta_catalogo_proveedor.h"
#include "purchases/windows/reconstruir_catalogo.h"
#include "purchases/windows/update_cabecera_compras.h"
#include "purchases/windows/update_cabotras_compras.h"
#include "purchases/windows/update_catalogo.h"
#include "purchases/windows/update_detalle_compras.h"
#include "purchases/windows/update_tipocomp.h"
#include "purchases/windows/winsiscont_compras.h"
#include "shell/support/procedure_registry.h"
#include "warehouse/procedures.h"

namespace vlm::purchases {

void registerProcedures(ProcedureRegistry& registry)
{
    registry.add<BROWSECATALOGO>("BROWSECATALOGO");
    registry.add<BROWSECOMPRAS>("BROWSECOMPRAS");
    registry.add<BROWSEOTRASCOMPRAS>("BROWSEOTRASCOMPRAS");
    registry.add<BROWSETIPOCOMP>("BROWSETIPOCOMP");
    registry.add<CONSULTA_CATALOGO_PROVEEDOR>("CONSULTA_CATALOGO_PROVEEDOR");
    registry.add<RECONSTRUIR_CATALOGO>("RECONSTRUIR_CATALOGO");
    registry.add<UPDATECABECERA_COMPRAS>("UPDATECABECERA_COMPRAS");
    registry.add<UPDATECABOTRAS_COMPRAS>("UPDATECABOTRAS_COMPRAS");
    registry.add<UPDATECATALOGO>("UPDATECATALOGO");
    registry.add<UPDATEDETALLE_COMPRAS>("UPDATEDETALLE_COMPRAS");
    registry.add<UPDATETIPOCOMP>("UPDATETIPOCOMP");
    registry.add<WINSISCONT_COMPRAS>("WINSISCONT_COMPRAS");
    warehouse::addMovementPrint(registry, PRINT_COMPRA);
}

} // namespace vlm::purchases
