#pragma once

namespace vlm {
class ProcedureRegistry;
}

namespace vlm::cash {

// Registers the windows of cash with the procedure registry, under their procedure names.
void registerProcedures(ProcedureRegistry& registry);

} // namespace vlm::cash
