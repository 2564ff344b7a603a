#pragma once

namespace vlm {
class ProcedureRegistry;
}

namespace vlm::analysis {

// Registers the windows of management analysis with the procedure registry, under their procedure names.
void registerProcedures(ProcedureRegistry& registry);

} // namespace vlm::analysis
