#pragma once

#include "dictionary/engine/file.h"
#include "dictionary/records/cctacte.h"
#include "dictionary/records/dctacte.h"
#include "shell/app/tools/pass_report.h"

#include <optional>

namespace vlm::tools {

// A payment's amount in its account's currency, as the payment forms amortise it: in the same currency
// as stored; soles into dollars divided by the payment's rate, dollars into soles multiplied by it,
// each conversion rounded to the cent. A conversion without a rate (0) adds nothing: nullopt, so that
// the caller can say so.
std::optional<double> amountInAccountCurrency(const String<2>& accountCurrency, const DCtaCte& payment);

// Recomputes the payments total and the balance of every current account from its payment lines and
// writes each header directly, without integrity procedures: payments = the sum of the payments in the
// account's currency (not rounded), balance = debt - payments. Receivables and payables alike; every
// other field stays. An account whose payments cannot all be read keeps its header as it was, and
// payments that could not be converted are reported. The files must be open.
PassReport rebuildAccountBalances(File<CCtaCte>& ccc, File<DCtaCte>& dcc, const Progress& progress);

} // namespace vlm::tools
