/*
 * Sets up the form of one bank on the shared code-and-name layout: the constructor supplies
 * captions, titles and key labels, then ties the form to its file and keeps history on both
 * fields.
 */
#include "accounts/windows/update_banco.h"

namespace vlm::accounts {

UPDATEBANCO::UPDATEBANCO()
    : UpdateForm("UPDATEBANCO",
        codeNameLayout({ .title = "Actualizar un Banco",
            .codePrompt = "&Codigo:",
            .codeUse = "BAN:CODBAN",
            .namePrompt = "&Nombre:",
            .nameUse = "BAN:NOMBRE",
            .nameTip = "Nombre" }),
        { .insertTitle = "Agregar un Banco",
            .changeTitle = "Cambiar un Banco",
            .autoKey = "KeyCodBan",
            .keyLabels = { { "KeyCodBan", "Codigo" }, { "KeyNombre", "Nombre" } } })
{
    formOver(banks);
    keepHistoryOn({ Code, Name });
}

} // namespace vlm::accounts
