/*
 * Asks for movement numbers and, after two confirmations, hands them with the header and line
 * files to tools::deleteMovements. The rows of numbers_ supply the entries, and setUp empties
 * them.
 */
#include "shell/app/windows/borrar_compras.h"

#include "shell/app/tools/document_tools.h"

namespace vlm {

namespace {

constexpr const char* CheckTheNumbers = "VERIFIQUE BIEN LOS NUMEROS DE MOVIMIENTOS";

} // namespace

BORRAR_COMPRAS::BORRAR_COMPRAS()
    : ProcessWindow("BORRAR_COMPRAS", layout())
{
    setRights("Borrar_Compras", "Access");
    useFile(cab_);
    useFile(det_);
    numbers_.bind(bindings());
    // The questions are added in the order they build up: first whether to delete, then that
    // deletion is about to go ahead.
    askFirst({ CheckTheNumbers, "ESTA SEGURO DE BORRAR LAS COMPRAS TEMPORALES ? ||" });
    askFirst({ CheckTheNumbers, "SE PROCEDE A BORRAR LAS COMPRAS TEMPORALES ? ||" });
}

WindowLayout BORRAR_COMPRAS::layout()
{
    WindowLayout layout { .kind = WindowKind::Child, .title = QStringLiteral("BORRAR COMPRAS TEMPORALES") };
    layout.controls = MovementNumberRows::controls(FirstNumber);
    layout.controls.push_back(button(QStringLiteral("BORRAR")).named(Delete).asDefault());
    layout.controls.push_back(button(QStringLiteral("CANCELAR")).named(Cancel).asCancel());
    return layout;
}

std::vector<std::string> BORRAR_COMPRAS::runPass()
{
    // What the pass could not do comes back as the window's list of messages.
    return tools::deleteMovements(cab_, det_, numbers_.numbers(), &passProgress()).notDone;
}

} // namespace vlm
