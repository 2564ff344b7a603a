#pragma once

#include "accounts/work_rows.h"
#include "dictionary/pass_progress.h"
#include "dictionary/std_date.h"

#include <string_view>
#include <vector>

namespace vlm::accounts {

inline constexpr std::string_view ChequeCode = "CH";
inline constexpr std::string_view CashCode = "EF";
inline constexpr std::string_view CreditNoteCode = "NC";
inline constexpr std::string_view RetentionCode = "RE";

// The cheques received on receivables from `from` to `to` that were still held on `portfolioDate`:
// deposited after it. A cheque without a deposit date is not listed. Each line read is told to
// `progress`, where the reading may be stopped: the rows are then not to be printed.
WorkRows portfolioRows(StdDate portfolioDate, StdDate from, StdDate to, PassProgress* progress = nullptr);

// The bank whose cheques the availability report counts apart, as money in the firm's own bank.
inline constexpr Long OwnBank = 1;

inline constexpr std::string_view CollectionRow = "1";
inline constexpr std::string_view SummaryRow = "2";
inline constexpr std::string_view AvailabilityRow = "3";

// The availability of what was collected on receivables from `from` to `to`: the accounts concerned
// (ascending), then the rows as they are written: per account a row per collection with the account's
// state before and after it (or one row for an account with only credit notes and retentions), the
// three summary rows (cash, cheques on the own bank, other cheques) and a row per date on which
// cheques become available. The collections read are told to `progress`; stopped there, the run holds
// nothing and is not to be printed.
struct AvailabilityRun {
    std::vector<Long> accounts;
    WorkRows work;
};
AvailabilityRun availabilityPass(StdDate from, StdDate to, PassProgress* progress = nullptr);

} // namespace vlm::accounts
