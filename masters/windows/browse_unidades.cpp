/*
 * Lists the units of measure by name or by code, with buttons to add, change, delete and pick one.
 * The layout is static because it is passed to the base constructor, before the window's own
 * members exist; the constructor body then ties the file, the sort orders and the named controls
 * together.
 */
#include "masters/windows/browse_unidades.h"

namespace vlm::masters {

BROWSEUNIDADES::BROWSEUNIDADES()
    : BrowseProcedure("BROWSEUNIDADES", layout())
{
    setRights("BrowseUnidades", "Access|Agregar|Cambiar|Eliminar");
    useFile(units);
    // Sorts pair with the tabs by position: KeyUndNom serves tab Nombre and KeyUndCod serves tab
    // Codigo, so reordering one list means reordering the other.
    addList({ .list = List,
        .file = BrowseFile::of(units),
        .sorts = { { .key = "KeyUndNom", .locator = LocatorKind::Incremental, .scrollStops = true },
            { .key = "KeyUndCod", .locator = LocatorKind::Incremental, .scrollStops = true } },
        .sheet = Sheet,
        .insert = Insert,
        .change = Change,
        .remove = Delete,
        .select = Select,
        .form = "UPDATEUNIDADES" });
    setCloseButton(Close);
}

WindowLayout BROWSEUNIDADES::layout()
{
    return { .kind = WindowKind::Child,
        .title = "UNIDADES DE MEDIDA",
        .controls = {
            vlm::list("UNI:UNDCOD",
                { { "Codigo", "UNI:UNDCOD", "@p###p", 6 }, { "Unidad", "UNI:UNDNOM", "@s40", 35 },
                    { "Abreviatura", "UNI:UNDABR", "@s10", 10 } })
                .named(List),
            button("&Seleccionar").named(Select),
            button("&Agregar").named(Insert).guardedBy("Agregar"),
            button("&Cambiar").named(Change).guardedBy("Cambiar"),
            button("&Eliminar").named(Delete).guardedBy("Eliminar"),
            sheet({ tab("Nombre", {}), tab("Codigo", {}) }).named(Sheet),
            button("Cerrar").named(Close).asCancel(),
            button("Ayuda"),
        } };
}

} // namespace vlm::masters
