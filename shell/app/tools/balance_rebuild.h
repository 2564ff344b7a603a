#pragma once

#include "dictionary/engine/file.h"
#include "dictionary/records/cctacte.h"
#include "dictionary/records/dctacte.h"
#include "shell/app/tools/pass_report.h"

namespace vlm::tools {

// Recomputes the payments total and the balance of every current account from its payment lines and
// writes each header directly, without integrity procedures: payments = the sum of the payments in the
// account's currency (not rounded), balance = debt - payments. Receivables and payables alike; every
// other field stays. An account whose payments cannot all be read keeps its header as it was, and
// payments that could not be converted are reported. The files must be open.
PassReport rebuildAccountBalances(File<CCtaCte>& ccc, File<DCtaCte>& dcc, const Progress& progress);

} // namespace vlm::tools
