/*
 * Appends the form's own buttons to a window's controls, pairing each with its right by position.
 */
#include "shell/support/form/guarded_form_buttons.h"

#include "shell/support/form/update_form.h"

namespace vlm {

std::vector<ControlDecl> withGuardedFormButtons(std::vector<ControlDecl> controls, QString ok)
{
    // The order must follow formButtons(), which may return no more than these three.
    const char* const rights[] = { "OK", "Cancelar", "Ayuda" };
    int index = 0;
    for (ControlDecl& b : UpdateForm::formButtons(std::move(ok)))
        controls.push_back(b.guardedBy(rights[index++]));
    return controls;
}

} // namespace vlm
