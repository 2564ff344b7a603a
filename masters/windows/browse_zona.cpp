#include "masters/windows/browse_zona.h"

namespace vlm::masters {

BROWSEZONA::BROWSEZONA()
    : BrowseProcedure("BROWSEZONA", layout())
{
    setRights("BrowseZona", "Access|Agregar|Cambiar|Eliminar");
    useFile(zones);
    addList({ .list = List,
        .file = BrowseFile::of(zones),
        .sorts = { { .key = "Zona02", .locator = LocatorKind::Incremental, .scrollStops = true },
            { .key = "Zona01", .locator = LocatorKind::Incremental } },
        .sheet = Sheet,
        .insert = Insert,
        .change = Change,
        .remove = Delete,
        .select = Select,
        .form = "UPDATEZONA" });
    setCloseButton(Close);
}

WindowLayout BROWSEZONA::layout()
{
    return { .kind = WindowKind::Child,
        .title = "ZONAS",
        .controls = {
            vlm::list("ZON:ZONCOD", { { "Codigo", "ZON:ZONCOD", "@p###p", 7 }, { "Zona", "ZON:ZONNOM", "@s40", 40 } }),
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
