#pragma once

namespace vlm {

class ProcedureRegistry;

// Every library's windows, registered under their procedure names.
void registerAllLibraries(ProcedureRegistry& registry);

} // namespace vlm
