#pragma once

namespace vlm { class ProcedureRegistry; }

namespace vlm::warehouse {

// Registers the windows of warehouse documents and stock queries with the procedure registry, under their procedure names.
void registerProcedures(ProcedureRegistry& registry);

struct MovementPrint;
// Registers a print of the movement document its caller hands over (the header in the call's record).
void addMovementPrint(ProcedureRegistry& registry, const MovementPrint& print);

} // namespace vlm::warehouse
