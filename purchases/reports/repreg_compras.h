#pragma once

#include "shell/support/report/register_report.h"

namespace vlm::purchases {

// The range a register was made for, which its report prints in its heading.
struct RegisterRange {
    StdDate from = 0;
    StdDate to = 0;
};

// The purchase register as the register window left it in the station's work file, by document date,
// each row with its supplier's tax number (an annulled one's too, read by its code), closed by the
// totals of the documents not annulled.
class REPREG_COMPRAS final : public RegisterReport {
public:
    explicit REPREG_COMPRAS(RegisterRange range);
};

} // namespace vlm::purchases
