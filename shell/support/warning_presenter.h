#pragma once

#include "shell/support/warning_table.h"

#include <string>

class QWidget;

namespace vlm {

// A warning as the user sees it: its wording is complete, nothing is left to fill in.
struct ShownWarning {
    int id = 0;
    std::string caption;
    std::string text;
    WarningIcon icon = WarningIcon::Information;
    unsigned buttons = 0;
    WarningButton defaultButton = WarningButton::None;
};

// Shows a warning and waits for the answer. The program uses message boxes; tests install a presenter
// that records the warning and answers at once.
class WarningPresenter {
public:
    virtual ~WarningPresenter() = default;
    virtual WarningButton present(const ShownWarning& warning) = 0;
};

// The presenter in force: message boxes over the active window until another is installed.
WarningPresenter& warningPresenter();
// Not owned; nullptr goes back to message boxes.
void installWarningPresenter(WarningPresenter* presenter);

} // namespace vlm
