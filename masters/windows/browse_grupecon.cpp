#include "masters/windows/browse_grupecon.h"

namespace vlm::masters {

BROWSEGRUPECON::BROWSEGRUPECON()
    : NameCodeBrowse("BROWSEGRUPECON", "BrowseGrupEcon", "GRUPOS ECONOMICOS",
        vlm::list("GRU:GRUCOD", { { "Cod.", "GRU:GRUCOD", "@p####p", 6 }, { "Nombre", "GRU:GRUNOM", "@s40", 40 } }))
{
    listOver(
        groups, { .byName = "KeyGruNom", .byCode = "KeyGruCod", .codeScrollStops = true, .form = "UPDATEGRUPECON" });
}

// The rights are read again whenever the window comes to the front, and a refresh follows.
void BROWSEGRUPECON::refreshWindow()
{
    NameCodeBrowse::refreshWindow();
    for (const auto& [number, right] :
        { std::pair { Insert, "Agregar" }, std::pair { Change, "Cambiar" }, std::pair { Delete, "Eliminar" } })
        if (QWidget* button = control(number))
            button->setVisible(rights().allows(right));
}

} // namespace vlm::masters
