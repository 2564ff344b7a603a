#pragma once

namespace vlm {
class ProcedureRegistry;
}

namespace vlm::purchases {

// Registers the windows of purchases with the procedure registry, under their procedure names.
void registerProcedures(ProcedureRegistry& registry);

} // namespace vlm::purchases
