#include "purchases/procedures.h"

#include "purchases/windows/browse_tipocomp.h"
#include "purchases/windows/update_tipocomp.h"
#include "shell/support/procedure_registry.h"

namespace vlm::purchases {

void registerProcedures(ProcedureRegistry& registry)
{
    registry.add<BROWSETIPOCOMP>("BROWSETIPOCOMP");
    registry.add<UPDATETIPOCOMP>("UPDATETIPOCOMP");
}

} // namespace vlm::purchases
