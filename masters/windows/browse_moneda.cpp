#include "masters/windows/browse_moneda.h"

namespace vlm::masters {

BROWSEMONEDA::BROWSEMONEDA()
    : BrowseProcedure("BROWSEMONEDA", layout())
{
    setRights("BrowseMoneda", "Access|Agregar|Cambiar|Eliminar");
    useFile(currencies);
    addList({ .list = List,
        .file = BrowseFile::of(currencies),
        .sorts = { { .key = "Moneda02", .locator = LocatorKind::Incremental, .scrollStops = true },
            { .key = "Moneda01", .locator = LocatorKind::Incremental } },
        .sheet = Sheet,
        .insert = Insert,
        .change = Change,
        .remove = Delete,
        .select = Select,
        .form = "UPDATEMONEDA" });
    setCloseButton(Close);
}

WindowLayout BROWSEMONEDA::layout()
{
    return { .kind = WindowKind::Child,
        .title = "MONEDAS",
        .controls = {
            vlm::list("MON:MONCOD",
                { { "Codigo", "MON:MONCOD", "@s2", 6 }, { "Moneda", "MON:MONNOM", "@s40", 40 },
                    { "Simbolo", "MON:MONSIM", "@s3", 7 } }),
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
