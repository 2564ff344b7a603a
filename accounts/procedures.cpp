#include "accounts/procedures.h"

#include "accounts/windows/avisos_ctacte.h"
#include "accounts/windows/browse_banco.h"
#include "accounts/windows/browse_cctacte.h"
#include "accounts/windows/browse_cheque.h"
#include "accounts/windows/browse_concepto.h"
#include "accounts/windows/update_banco.h"
#include "accounts/windows/update_cctacte.h"
#include "accounts/windows/update_cheque.h"
#include "accounts/windows/update_concepto.h"
#include "accounts/windows/update_dctacte.h"
#include "accounts/windows/wingenera_ctacte.h"
#include "accounts/windows/winsiscont_money.h"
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
    registry.add<WINSISCONT_COBRANZAS>("WINSISCONT_COBRANZAS");
    registry.add<WINSISCONT_PAGOS>("WINSISCONT_PAGOS");
    for (const GenerationVariant& variant : generationVariants())
        registry.add(variant.procedure, [&variant] { return std::make_unique<WINGENERA_CTACTE>(variant); });
}

} // namespace vlm::accounts
