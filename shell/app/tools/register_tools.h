#pragma once

namespace vlm {

class ProcedureRegistry;

// The shell's own windows that the menu starts by name: the repair and batch tools and the about box.
void registerShellTools(ProcedureRegistry& registry);

} // namespace vlm
