#pragma once

#include "dictionary/engine/file.h"
#include "dictionary/records/saldocja.h"
#include "dictionary/std_date.h"

#include <optional>
#include <string_view>

namespace vlm::cash {

// Each box keeps one balance row per processing day: the day's opening, written once when the row is
// made, and its running balance, in soles and in dollars. The day is the day a movement is saved,
// changed or deleted, never the movement's own date. `balances` is open; each routine is one
// transaction of its own, or a part of the caller's.

// Makes the box's row of `day` when it has none, opening at the running balances of the box's latest
// earlier row (0 without one). A row dated after `day` (a clock set back) is never the carry.
Status ensureDayBalance(File<SaldoCja>& balances, Long box, StdDate day);

// Posts one amount to the running balance of the box's row of `day`, made first when missing: "SOLES"
// moves the soles, any other currency the dollars; "INGRESO" adds, any other kind subtracts. The
// words are compared exactly ("Soles" is not "SOLES"). Nothing is rounded. The row is read again
// inside the transaction and held, so two stations posting at once both count.
Status postDayBalance(
    File<SaldoCja>& balances, Long box, std::string_view currency, std::string_view kind, Real amount, StdDate day);

// The running balance of the box in the currency on `day`, the row made first when missing; none when
// the row cannot be read.
std::optional<Real> dayBalance(File<SaldoCja>& balances, Long box, std::string_view currency, StdDate day);

} // namespace vlm::cash
