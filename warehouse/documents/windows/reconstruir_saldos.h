#pragma once

#include "dictionary/field_types.h"
#include "shell/support/process/process_window.h"

namespace vlm {

// Throws away the stock balances and rebuilds them from the movements up to a cut-off date, with the
// line values and header totals those movements come to. Silent when done, else says what stopped it
// (nothing is written then).
class RECONSTRUIR_SALDOS final : public ProcessWindow {
public:
    enum Control { Date = FirstControlName, Process, Cancel };

    RECONSTRUIR_SALDOS();
    static WindowLayout layout();

protected:
    void setUp() override;
    std::vector<std::string> runPass() override;
    bool stoppable() const override { return true; }

private:
    Long LD_FECHA = 0;
};

} // namespace vlm
