#include "accounts/procedures.h"

#include "accounts/print/print_estado_ctacte.h"
#include "accounts/windows/avisos_ctacte.h"
#include "accounts/windows/browse_banco.h"
#include "accounts/windows/browse_cctacte.h"
#include "accounts/windows/browse_cctacte_vtas.h"
#include "accounts/windows/browse_cheque.h"
#include "accounts/windows/browse_concepto.h"
#include "accounts/windows/update_banco.h"
#include "accounts/windows/update_cctacte.h"
#include "accounts/windows/update_cheque.h"
#include "accounts/windows/update_concepto.h"
#include "accounts/windows/update_dctacte.h"
#include "accounts/windows/wincancelacion_automatica.h"
#include "accounts/windows/wingenera_ctacte.h"
#include "shell/support/procedure_registry.h"

namespace vlm::accounts {

void registerProcedures(ProcedureRegistry& registry)
{
    registry.add<BROWSEBANCO>("BROWSEBANCO");
    registry.add<UPDATEBANCO>("UPDATEBANCO");
    registry.add<BROWSECONCEPTO>("BROWSECONCEPTO");
    registry.add<UPDATECONCEPTO>("UPDATECONCEPTO");
    registry.add<BROWSECHEQUE>("BROWSECHEQUE");
    registry.add<UPDATECHEQUE>("UPDATECHEQUE");
    registry.add<AVISOS_CTACTE>("AVISOS_CTACTE");
    registry.add<UPDATEDCTACTE>("UPDATEDCTACTE");
    registry.add<UPDATECCTACTE>("UPDATECCTACTE");
    registry.add<BROWSECCTACTE>("BROWSECCTACTE");
    registry.add<BROWSECCTACTE>("CUENTAS_PAGAR");
    registry.add<UPDATEDCTACTE_VTAS>("UPDATEDCTACTE_VTAS");
    registry.add<BROWSECCTACTE_VTAS>("BROWSECCTACTE_VTAS");
    registry.add<BROWSECCTACTE_VTAS>("CUENTAS_COBRAR");
    registry.add<WINCANCELACION_AUTOMATICA>("WINCANCELACION_AUTOMATICA");
    addStatementPrint(registry);
    for (const GenerationVariant& variant : generationVariants())
        registry.add(variant.procedure, [&variant] { return std::make_unique<WINGENERA_CTACTE>(variant); });
}

} // namespace vlm::accounts
