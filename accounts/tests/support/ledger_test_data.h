#pragma once

#include "dictionary/ledger/ledger.h"
#include "dictionary/std_date.h"

#include <string>
#include <vector>

namespace vlm::test {

// The movements the ledger tests pay: sales and purchases on credit, in soles and dollars, dated
// LedgerDay, one of them owing 0.30 to be paid in tenths and fifths. Numbers 1 to LedgerAccounts.
inline constexpr StdDate LedgerDay = toStdDate(2024, 3, 1);
inline constexpr Long LedgerAccounts = 20;
inline constexpr Long CreditCondition = 7; // a purchase and a sales type on 30 days' credit

// Adds the credit conditions and the movements and generates their accounts; false when it cannot.
bool addLedgerMovements();
// Generates the accounts of LedgerDay again, as the purchases' window does; what it left undone.
std::vector<std::string> regenerateLedgerAccounts();

// What a ledger must always show, whatever was interrupted: every account's payments are the sum of its
// lines' amortizations and its balance its debt less them, to the cent; every line has its account.
// One line per disagreement; empty when all agree.
std::vector<std::string> ledgerInvariantProblems();

} // namespace vlm::test
