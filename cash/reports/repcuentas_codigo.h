#pragma once

#include "dictionary/records/cuentas.h"
#include "shell/support/report/list_report.h"

namespace vlm::cash {

// Every cash account by code, whatever its type or state.
class REPCUENTAS_CODIGO final : public ListReport<Cuentas> {
public:
    REPCUENTAS_CODIGO();
};

} // namespace vlm::cash
