#include "shell/app/tools/register_tools.h"

#include "shell/app/windows/acerca_de.h"
#include "shell/app/windows/borrar_compras.h"
#include "shell/app/windows/cambiar_ctacte_saldos.h"
#include "shell/app/windows/cambiar_lineas.h"
#include "shell/app/windows/cambiar_precios.h"
#include "shell/app/windows/cerrar_documentos.h"
#include "shell/app/windows/habilitar_documentos.h"
#include "shell/support/procedure_registry.h"

namespace vlm {

void registerShellTools(ProcedureRegistry& registry)
{
    registry.add<HABILITAR_DOCUMENTOS>("HABILITAR_DOCUMENTOS");
    registry.add<CERRAR_DOCUMENTOS>("CERRAR_DOCUMENTOS");
    registry.add<BORRAR_COMPRAS>("BORRAR_COMPRAS");
    registry.add<CAMBIAR_CTACTE_SALDOS>("CAMBIAR_CTACTE_SALDOS");
    registry.add<CAMBIAR_LINEAS>("CAMBIAR_LINEAS");
    registry.add<CAMBIAR_PRECIOS>("CAMBIAR_PRECIOS");
    registry.add<ACERCA_DE>("ACERCA_DE");
}

} // namespace vlm
