#pragma once

#include "dictionary/records/cctacte.h"
#include "dictionary/std_date.h"

namespace vlm {

// Sets or clears the paid mark of an account header, the mark a commission payment leaves on a sale:
// a blank or "NO" mark becomes "SI" with the day it was set; any other mark, "SI" included, becomes
// "NO" without a date.
void togglePaid(CCtaCte& header, StdDate today);

} // namespace vlm
