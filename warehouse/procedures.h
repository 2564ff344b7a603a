#pragma once

namespace vlm { class ProcedureRegistry; }

namespace vlm::warehouse {

// Registers the windows of warehouse documents and stock queries with the procedure registry, under their procedure names.
void registerProcedures(ProcedureRegistry& registry);

} // namespace vlm::warehouse
