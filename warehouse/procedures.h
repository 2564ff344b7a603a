#pragma once

#include "dictionary/field_types.h"

#include <memory>

namespace vlm {
class ProcedureRegistry;
class ReportJob;
} // namespace vlm

namespace vlm::warehouse {

// Registers the windows of warehouse documents and stock queries with the procedure registry, under their procedure
// names.
void registerProcedures(ProcedureRegistry& registry);

struct MovementPrint;
// The job that prints a movement document of a kind that reads more than the movement print does.
using MovementJobMaker = std::unique_ptr<ReportJob> (*)(const MovementPrint& print, Long nromov);
// Registers a print of the movement document its caller hands over (the header in the call's record).
void addMovementPrint(ProcedureRegistry& registry, const MovementPrint& print, MovementJobMaker makeJob = nullptr);

} // namespace vlm::warehouse
