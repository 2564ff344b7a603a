#pragma once

#include "accounts/work_rows.h"
#include "dictionary/pass_progress.h"
#include "dictionary/std_date.h"

#include <string>
#include <string_view>

namespace vlm::accounts {

inline constexpr std::string_view EveryChequeType = "TODOS";

// The issued cheques still to be paid whose deferred date lies from `from` to `to`, of one type or of
// every type ("TODOS"), in deferred-date order: annulled and cashed cheques are left out. Each cheque
// read is told to `progress`, where the reading may be stopped: the rows are then not to be printed.
WorkRows chequesToPay(StdDate from, StdDate to, std::string_view type, PassProgress* progress = nullptr);

// What the cheques-by-bank list takes: cheques issued in a range, of one bank (0: every bank), one
// currency (blank: every currency), one type ("TODOS": every type) and one concept (0: every concept),
// whatever their state.
struct ChequeBankChoice {
    Long bank = 0;
    std::string currency;
    std::string type { EveryChequeType };
    Long conceptCode = 0;
    StdDate from = 0;
    StdDate to = 0;
    PassProgress* progress = nullptr; // told of each cheque read; where the run hears it is stopped
};
WorkRows chequesByBank(const ChequeBankChoice& choice);

} // namespace vlm::accounts
