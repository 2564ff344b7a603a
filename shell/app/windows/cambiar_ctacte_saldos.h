#pragma once

#include "dictionary/records/cctacte.h"
#include "dictionary/records/dctacte.h"
#include "shell/support/process/process_window.h"

namespace vlm {

// Recomputes the payments total and the balance of every current account from its payment lines.
class CAMBIAR_CTACTE_SALDOS final : public ProcessWindow {
public:
    CAMBIAR_CTACTE_SALDOS();
    static WindowLayout layout();

protected:
    std::vector<std::string> runPass() override;

private:
    File<CCtaCte> ccc_;
    File<DCtaCte> dcc_;
};

} // namespace vlm
