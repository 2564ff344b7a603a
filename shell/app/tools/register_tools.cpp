/*
 * Enters the shell's windows in the ProcedureRegistry that the caller passes in, pairing each
 * window class with the text name it is started by. The class is a template argument and the name
 * a plain string, so the compiler can't notice when the two drift apart.
 */
#include "shell/app/tools/register_tools.h"

#include "shell/app/windows/acerca_de.h"
#include "shell/app/windows/borrar_compras.h"
#include "shell/app/windows/browse_config.h"
#include "shell/app/windows/browse_origen_siscont.h"
#include "shell/app/windows/browse_tc_siscont.h"
#include "shell/app/windows/cambia_cab_mov.h"
#include "shell/app/windows/cambia_cta_cte.h"
#include "shell/app/windows/cambia_dcta_cte.h"
#include "shell/app/windows/cambia_det_mov.h"
#include "shell/app/windows/cambiar_ctacte_saldos.h"
#include "shell/app/windows/cambiar_lineas.h"
#include "shell/app/windows/cambiar_precios.h"
#include "shell/app/windows/cerrar_documentos.h"
#include "shell/app/windows/consulta_cab_mov.h"
#include "shell/app/windows/consulta_cta_cte.h"
#include "shell/app/windows/habilitar_documentos.h"
#include "shell/app/windows/update_config.h"
#include "shell/app/windows/update_mdh_tc.h"
#include "shell/app/windows/update_mdh_to.h"
#include "shell/support/procedure_registry.h"

namespace vlm {

void registerShellTools(ProcedureRegistry& registry)
{
    // The text is the same name the class hands to its base constructor, so a window goes by one
    // name in both places. Keep the two equal when renaming.
    registry.add<HABILITAR_DOCUMENTOS>("HABILITAR_DOCUMENTOS");
    registry.add<CERRAR_DOCUMENTOS>("CERRAR_DOCUMENTOS");
    registry.add<BORRAR_COMPRAS>("BORRAR_COMPRAS");
    registry.add<CAMBIAR_CTACTE_SALDOS>("CAMBIAR_CTACTE_SALDOS");
    registry.add<CAMBIAR_LINEAS>("CAMBIAR_LINEAS");
    registry.add<CAMBIAR_PRECIOS>("CAMBIAR_PRECIOS");
    registry.add<ACERCA_DE>("ACERCA_DE");
    registry.add<CONSULTACABMOV>("CONSULTACABMOV");
    registry.add<CAMBIACABMOV>("CAMBIACABMOV");
    registry.add<CAMBIADETMOV>("CAMBIADETMOV");
    registry.add<CONSULTACTACTE>("CONSULTACTACTE");
    registry.add<CAMBIACTACTE>("CAMBIACTACTE");
    registry.add<CAMBIADCTACTE>("CAMBIADCTACTE");
    // The lists from here on name their forms by text in their own constructors: "UPDATEMDH_TO",
    // "UPDATEMDH_TC" and "UPDATECONFIG". A form renamed here has to be renamed there as well.
    registry.add<BROWSEORIGEN_SISCONT>("BROWSEORIGEN_SISCONT");
    registry.add<UPDATEMDH_TO>("UPDATEMDH_TO");
    registry.add<BROWSETC_SISCONT>("BROWSETC_SISCONT");
    registry.add<UPDATEMDH_TC>("UPDATEMDH_TC");
    registry.add<BROWSECONFIG>("BROWSECONFIG");
    registry.add<UPDATECONFIG>("UPDATECONFIG");
}

} // namespace vlm
