#pragma once

#include "shell/support/procedure_registry.h"

namespace vlm::accounts {

// The statement of the account the caller hands in its request (a CCtaCte record): a report that asks
// for no rights.
void addStatementPrint(ProcedureRegistry& registry);

} // namespace vlm::accounts
