#pragma once

#include "shell/support/process/process_window.h"

namespace vlm::purchases {

// Throws the supplier catalogue away and fills it again from the purchases, setting the last sales of
// the unit equivalences and the header totals on the way. Silent when done, else says what stopped it
// (nothing is written then).
class RECONSTRUIR_CATALOGO final : public ProcessWindow {
public:
    enum Control { Process = FirstControlName, Cancel };

    RECONSTRUIR_CATALOGO();
    static WindowLayout layout();

protected:
    std::vector<std::string> runPass() override;
    bool stoppable() const override { return true; }
};

} // namespace vlm::purchases
