#pragma once

#include "dictionary/records/cuentas.h"

namespace vlm::cash {

// A new account takes income and is in use until someone says otherwise.
void primeNewAccount(Cuentas& account);

// A summary account ("PRINCIPAL") groups others and takes no movement of its own; lists show its name
// in red.
bool isSummaryAccount(const Cuentas& account);

} // namespace vlm::cash
