#pragma once

#include "dictionary/engine/file.h"
#include "dictionary/records/dolar.h"
#include "dictionary/std_date.h"

namespace vlm::cash {

// A day's exchange rate as cash takes it: whether the day has one, and its selling rate (0 without
// one). The buying rate is never used by cash. `read` says why the file gave no answer (a server out
// of reach): such a day is not one without a rate, and is never told as one.
struct DayRate {
    bool found = false;
    Real selling = 0;
    Status read {};
};

// The rate of `day` in `rates` (open), read by its date. The buffer is left with the record read, or
// cleared but for the date when the day has none.
DayRate rateOf(File<Dolar>& rates, StdDate day);

// Whether today has a rate, 1 or 0; today's selling rate (0.0 without one) is left in Gd_Tipo_Cambio,
// where every cash movement takes its rate from. The caller's file is open.
Byte CHECK_DOLAR(File<Dolar>& rates);
// The same, with the rate as read and why the file could not be read.
DayRate checkTodaysRate(File<Dolar>& rates);
// The same over a file of its own. A missing rate file is made (the system keeps it), and has no rate
// for today: the program goes on.
Byte CHECK_DOLAR();

} // namespace vlm::cash
