/*
 * Words the refusal a clerk reads, passing the right name through the same caption lookup that the
 * shown name uses, so both carry the same caption.
 */
#include "shell/support/right_naming.h"

#include "shell/support/procedure_registry.h"

namespace vlm {

std::string shownRightName(std::string_view rightName)
{
    const std::string caption = ProcedureRegistry::instance().rightCaption(rightName);
    return caption.empty() ? std::string(rightName) : std::string(rightName) + " — " + caption;
}

std::string missingRightText(std::string_view rightName, std::string_view right, std::string_view window)
{
    std::string text = "No tiene el derecho «" + std::string(right) + "» de «" + shownRightName(rightName) + "»";
    // Without a window the sentence closes right after the right name, with no clause about a
    // window.
    if (!window.empty())
        text += ", que abre la ventana «" + std::string(window) + "»";
    return text + ". Pida al supervisor que se lo marque en Seguridad › Consultar Usuarios › Derechos.";
}

} // namespace vlm
