/*
 * Takes a few movement numbers and, after a confirmation, reopens those documents. The rows in
 * numbers_ supply both the entries on screen and the list that runPass hands to the tool.
 */
#include "shell/app/windows/habilitar_documentos.h"

#include "shell/app/tools/document_tools.h"

namespace vlm {

HABILITAR_DOCUMENTOS::HABILITAR_DOCUMENTOS()
    : ProcessWindow("HABILITAR_DOCUMENTOS", layout())
{
    setRights("Habilitar_Documentos", "Access");
    useFile(cab_);
    // Binding links the typed entries to numbers_, which runPass reads later.
    numbers_.bind(bindings());
    askFirst({ "VERIFIQUE BIEN LOS NUMEROS DE MOVIMIENTOS", "ESTA SEGURO DE HABILITAR LOS DOCUMENTOS ? ||" });
}

WindowLayout HABILITAR_DOCUMENTOS::layout()
{
    WindowLayout layout { .kind = WindowKind::Child,
        .title = QStringLiteral("HABILITAR DOCUMENTOS PARA SER MODIFICADOS") };
    // This assignment replaces the whole control list, so the buttons must be appended after it;
    // the rows thereby keep the first positions.
    layout.controls = MovementNumberRows::controls(FirstNumber);
    layout.controls.push_back(button(QStringLiteral("HABILITAR")).named(Enable).asDefault());
    layout.controls.push_back(button(QStringLiteral("CANCELAR")).named(Cancel).asCancel());
    return layout;
}

std::vector<std::string> HABILITAR_DOCUMENTOS::runPass()
{
    return tools::reopenDocuments(cab_, numbers_.numbers(), &passProgress()).notDone;
}

} // namespace vlm
