#pragma once

namespace vlm {
class ProcedureRegistry;
}

namespace vlm::sales {

// Registers the windows of sales documents and sales administration with the procedure registry, under their procedure
// names.
void registerProcedures(ProcedureRegistry& registry);

} // namespace vlm::sales
