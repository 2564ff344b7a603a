/*
 * Builds a warning with id 0 whose only button, OK, is also its default, and hands it to the
 * warning presenter.
 */
#include "shell/support/form/entry_refusal.h"

#include "shell/support/warning_presenter.h"

namespace vlm {

void warnOfRefusedEntry(std::string caption, std::string text)
{
    warningPresenter().present({ .id = 0,
        .caption = std::move(caption),
        .text = std::move(text),
        .icon = WarningIcon::Exclamation,
        .buttons = static_cast<unsigned>(WarningButton::Ok),
        .defaultButton = WarningButton::Ok });
}

} // namespace vlm
