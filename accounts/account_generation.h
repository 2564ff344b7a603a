#pragma once

#include "dictionary/pass_progress.h"
#include "dictionary/std_date.h"

#include <string>
#include <vector>

namespace vlm::accounts {

// The date a payable falls due from: the purchase's document date, or the date it was entered under
// (receivables always fall due from the date entered).
enum class PayableDueBase { DocumentDate, EntryDate };

// Turns the sales and purchase movements dated `from` to `to` whose condition is on credit into
// current accounts: a new account for a valid document, an unpaid account rewritten from its document,
// a paid one left alone, and the account of an annulled document deleted unless payments still hang
// under it. Reads the movements by date only over the range. Answers what it left undone, one line per
// account in the user's words; empty when it did everything. The range is written in one go: stopped
// through `progress`, or when the writes cannot be kept, it generates nothing. Each movement and its
// account are read again and held until the range commits: a movement another station changed since
// the pass read it keeps its account as it was and is named (D57).
std::vector<std::string> generateAccounts(
    StdDate from, StdDate to, PayableDueBase payablesFrom, PassProgress* progress = nullptr);

} // namespace vlm::accounts
