#include "masters/windows/browse_grupecon.h"

namespace vlm::masters {

BROWSEGRUPECON::BROWSEGRUPECON()
    : BrowseProcedure("BROWSEGRUPECON", layout())
{
    setRights("BrowseGrupEcon", "Access|Agregar|Cambiar|Eliminar");
    useFile(groups);
    addList({ .list = List,
        .file = BrowseFile::of(groups),
        .sorts = { { .key = "KeyGruNom", .locator = LocatorKind::Incremental, .scrollStops = true },
            { .key = "KeyGruCod", .locator = LocatorKind::Incremental, .scrollStops = true } },
        .sheet = Sheet,
        .insert = Insert,
        .change = Change,
        .remove = Delete,
        .select = Select,
        .form = "UPDATEGRUPECON" });
    setCloseButton(Close);
}

// The rights are read again whenever the window comes to the front, and a refresh follows.
void BROWSEGRUPECON::refreshWindow()
{
    BrowseProcedure::refreshWindow();
    for (const auto& [number, right] : { std::pair { Insert, "Agregar" }, std::pair { Change, "Cambiar" },
             std::pair { Delete, "Eliminar" } })
        if (QWidget* button = control(number))
            button->setVisible(rights().allows(right));
}

WindowLayout BROWSEGRUPECON::layout()
{
    return { .kind = WindowKind::Child,
        .title = "GRUPOS ECONOMICOS",
        .controls = {
            vlm::list("GRU:GRUCOD", { { "Cod.", "GRU:GRUCOD", "@p####p", 6 }, { "Nombre", "GRU:GRUNOM", "@s40", 40 } }),
            button("&Agregar").guardedBy("Agregar"),
            button("&Cambiar").guardedBy("Cambiar"),
            button("&Eliminar").guardedBy("Eliminar"),
            button("&Seleccionar"),
            sheet({ tab("Nombre", {}), tab("Codigo", {}) }),
            button("Cerrar").asCancel(),
            button("Ayuda"),
        } };
}

} // namespace vlm::masters
