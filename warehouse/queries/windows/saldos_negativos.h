#pragma once

#include "dictionary/fixed_string.h"
#include "shell/support/process/process_window.h"

namespace vlm::warehouse {

// "SALDOS NEGATIVOS": each balance below zero in turn, its article, stock and unit shown with a message
// to go on; then the window closes.
class SALDOS_NEGATIVOS final : public ProcessWindow {
public:
    enum Control { Name = FirstControlName, Balance, Unit, Leave, Process };

    SALDOS_NEGATIVOS();

    String<40> LD_ARTNOM;
    Real LD_SALACT = 0;
    String<10> LD_UNDABR;

protected:
    std::vector<std::string> runPass() override;

private:
    static WindowLayout layout();
};

} // namespace vlm::warehouse
