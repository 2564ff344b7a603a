#pragma once

namespace vlm {
class ProcedureRegistry;
}

namespace vlm::concession {

// Registers the windows of the catering concession and meal attendance with the procedure registry, under their
// procedure names.
void registerProcedures(ProcedureRegistry& registry);

} // namespace vlm::concession
