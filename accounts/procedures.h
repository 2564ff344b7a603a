#pragma once

namespace vlm {
class ProcedureRegistry;
}

namespace vlm::accounts {

// Registers the windows of current accounts with the procedure registry, under their procedure names.
void registerProcedures(ProcedureRegistry& registry);

} // namespace vlm::accounts
