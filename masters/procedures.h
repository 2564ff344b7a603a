#pragma once

namespace vlm {
class ProcedureRegistry;
}

namespace vlm::masters {

// Registers the windows of the master tables with the procedure registry, under their procedure names.
void registerProcedures(ProcedureRegistry& registry);

} // namespace vlm::masters
