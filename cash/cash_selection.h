#pragma once

#include "dictionary/field_types.h"
#include "dictionary/pass_progress.h"
#include "dictionary/std_date.h"

#include <string>

namespace vlm::cash {

// What a cash list, report or export is about: one box, one currency, a range of movement dates.
struct CashSelection {
    Long box = 0;
    std::string currency;
    StdDate from = 0;
    StdDate to = 0;
    // Told of each movement a run reads, and where the run hears it is to stop; none when not shown.
    PassProgress* progress = nullptr;

    bool stopped() const { return progress && progress->stopped(); }
};

} // namespace vlm::cash
