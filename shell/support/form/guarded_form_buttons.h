#pragma once

#include "shell/support/window_layout.h"

#include <QString>
#include <vector>

namespace vlm {

// `controls` followed by the form buttons (UpdateForm::formButtons with `ok` as OK's caption), each
// guarded by the right of its name: OK, Cancelar and Ayuda. For the forms whose right list names their
// buttons.
std::vector<ControlDecl> withGuardedFormButtons(std::vector<ControlDecl> controls, QString ok = "OK");

} // namespace vlm
