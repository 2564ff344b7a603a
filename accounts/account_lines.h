#pragma once

#include "dictionary/engine/status.h"
#include "dictionary/pass_progress.h"
#include "dictionary/records/cctacte.h"
#include "dictionary/records/dctacte.h"
#include "dictionary/std_date.h"

#include <functional>
#include <string_view>
#include <vector>

namespace vlm::accounts {

// The account kinds: what the clients owe the firm and what it owes its suppliers.
inline constexpr std::string_view ReceivableKind = "VENTAS";
inline constexpr std::string_view PayableKind = "COMPRAS";

// A payment line with the account it pays.
struct AccountLine {
    DCtaCte line;
    CCtaCte account;
};

// What a walk over the payment lines gave. A read that failed stops the walk: `status` says why, and
// what was gathered is not to be reported as the whole selection.
struct LineSelection {
    std::vector<AccountLine> lines;
    Status status;
    bool stopped = false; // stopped through its progress: the lines are not the whole selection either
};

// The payment lines dated from `from` to `to` (both included), in date order, whose account is of
// `kind`; a line whose account is gone has no kind and is left out. `keep`, when given, decides on the
// rest. Each line read is told to `progress`, where the walk may be stopped.
using LineTest = std::function<bool(const AccountLine&)>;
LineSelection linesOfKind(
    StdDate from, StdDate to, std::string_view kind, const LineTest& keep = {}, PassProgress* progress = nullptr);

// Whether a read's failure is more than "no such record" or "no more records".
bool isReadError(const Status& status);

} // namespace vlm::accounts
