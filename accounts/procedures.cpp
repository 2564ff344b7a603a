#include "accounts/procedures.h"

#include "accounts/windows/browse_banco.h"
#include "accounts/windows/browse_cheque.h"
#include "accounts/windows/browse_concepto.h"
#include "accounts/windows/update_banco.h"
#include "accounts/windows/update_cheque.h"
#include "accounts/windows/update_concepto.h"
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
}

} // namespace vlm::accounts
