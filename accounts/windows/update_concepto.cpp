/*
 * Builds the form of one cheque concept wholly in its constructor, from the shared code and name
 * layout.
 */
#include "accounts/windows/update_concepto.h"

namespace vlm::accounts {

// KeyCodCon appears twice: as the automatic key that numbers a new concept, and with the label
// shown for it.
UPDATECONCEPTO::UPDATECONCEPTO()
    : UpdateForm("UPDATECONCEPTO",
        codeNameLayout({ .title = "Update the Concepto File",
            .codePrompt = "&CODIGO :",
            .codeUse = "CNC:CODCON",
            .namePrompt = "&NOMBRE :",
            .nameUse = "CNC:NOMBRE",
            .nameTip = "Nombre del Concepto del cheque" }),
        { .insertTitle = "Agregando un Concepto",
            .changeTitle = "Cambiando un Concepto",
            .autoKey = "KeyCodCon",
            .keyLabels = { { "KeyNombre", "Nombre" }, { "KeyCodCon", "Codigo" } } })
{
    formOver(concepts);
    keepHistoryOn({ Code, Name });
}

} // namespace vlm::accounts
