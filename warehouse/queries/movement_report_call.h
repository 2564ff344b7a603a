#pragma once

#include "dictionary/field_types.h"
#include "dictionary/std_date.h"

#include <string>

namespace vlm::warehouse {

// What a window hands the movement reports (REPALMACEN_DETALLADO, REPALMACEN_RESUMIDO) with its call,
// instead of leaving it in process-wide values another window may change (D1): the mode that names the
// price printed (2: the sales reports' sale price) and the values of the headings.
struct MovementReportCall {
    Long mode = 0;
    std::string movementKind; // "INGRESO" or "SALIDA"
    Long warehouse = 0;
    StdDate from = 0;
    StdDate to = 0;
};

} // namespace vlm::warehouse
