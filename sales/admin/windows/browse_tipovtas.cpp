/*
 * Shows the sales conditions by description or by code, and lets a caller pick one through its
 * select button. The constructor ties the file, the two sorts and the buttons to the controls that
 * the static layout names.
 */
#include "sales/admin/windows/browse_tipovtas.h"

namespace vlm::sales {

BROWSETIPOVTAS::BROWSETIPOVTAS()
    : BrowseProcedure("BROWSETIPOVTAS", layout())
{
    // Agregar, Cambiar and Eliminar guard the buttons of the same names in the layout; Seleccionar
    // has no guard there.
    setRights("BrowseTipoVtas", "Access|Agregar|Cambiar|Eliminar");
    useFile(conditions);
    addList({ .list = List,
        .file = BrowseFile::of(conditions),
        .sorts = { { .key = "KeyDesVta", .locator = LocatorKind::Incremental, .scrollStops = true },
            { .key = "KeyCodVta", .locator = LocatorKind::Incremental, .scrollStops = true } },
        .sheet = Sheet,
        .insert = Insert,
        .change = Change,
        .remove = Delete,
        .select = Select,
        .form = "UPDATETIPOVTAS" });
    setCloseButton(Close);
}

// The two tabs follow the order of the sorts: Descripcion goes with KeyDesVta and Sort value 1,
// Codigo with KeyCodVta and 2.
WindowLayout BROWSETIPOVTAS::layout()
{
    return { .kind = WindowKind::Child,
        .title = "Consulta Tipos de Venta",
        .controls = {
            vlm::list("TVT:DESVTA",
                { { "Cod", "TVT:CODVTA", "@p##p", 4 }, { "Tipo de Venta", "TVT:DESVTA", "@s40", 30 },
                    { "% Vend", "TVT:COMVEN", "@n5.2", 6 }, { "% Dscto", "TVT:PORDES", "@n5.2", 6 },
                    { "% Adic", "TVT:PORADI", "@n5.2", 6 }, { "% Int", "TVT:PORINT", "@n5.2", 6 },
                    { "Maximo", "TVT:MAXDIA", "@n3", 6 }, { "Cta Cte", "TVT:CTACTE", "@s2", 6 } })
                .named(List),
            button("&Seleccionar").named(Select),
            button("&Agregar").named(Insert).guardedBy("Agregar"),
            button("&Cambiar").named(Change).guardedBy("Cambiar"),
            button("&Eliminar").named(Delete).guardedBy("Eliminar"),
            sheet({ tab("Descripcion", {}), tab("Codigo", {}) }).named(Sheet),
            button("Cerrar").named(Close).asCancel(),
            button("Ayuda"),
        } };
}

} // namespace vlm::sales
