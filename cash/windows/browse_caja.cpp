/*
 * Sets up a browse window over the cash boxes, ordered by code or by name. The constructor passes
 * the layout to the base first, then ties the file, the sorts and the form to the control numbers
 * that the layout gave out.
 */
#include "cash/windows/browse_caja.h"

namespace vlm::cash {

BROWSECAJA::BROWSECAJA()
    : BrowseProcedure("BROWSECAJA", layout())
{
    setRights("BrowseCaja", "Access|Agregar|Cambiar|Eliminar");
    useFile(boxes);
    // The two sorts keep the order of the tabs Codigo and Nombre and of the Sort enum.
    addList({ .list = List,
        .file = BrowseFile::of(boxes),
        .sorts = { { .key = "KeyCodigo_Caja", .locator = LocatorKind::Incremental, .scrollStops = true },
            { .key = "KeyNombre_Caja", .locator = LocatorKind::Incremental, .scrollStops = true } },
        .sheet = Sheet,
        .insert = Insert,
        .change = Change,
        .remove = Delete,
        .select = Select,
        .form = "UPDATECAJA" });
    setCloseButton(Close);
}

WindowLayout BROWSECAJA::layout()
{
    // The words given to guardedBy are those listed in setRights and must be spelled alike.
    // Choosing a box carries no such guard.
    return { .kind = WindowKind::Child,
        .title = "Consulta Caja",
        .controls = {
            vlm::list("CAJ:CODIGO_CAJA",
                { { "Codigo", "CAJ:CODIGO_CAJA", "@p<<##p", 6 }, { "Nombre Caja", "CAJ:NOMBRE_CAJA", "@s20", 20 } })
                .named(List),
            button("&Seleccionar").named(Select),
            button("&Agregar").named(Insert).guardedBy("Agregar"),
            button("&Cambiar").named(Change).guardedBy("Cambiar"),
            button("&Eliminar").named(Delete).guardedBy("Eliminar"),
            sheet({ tab("Codigo", {}), tab("Nombre", {}) }).named(Sheet),
            button("Cerrar").named(Close).asCancel(),
            button("Ayuda"),
        } };
}

} // namespace vlm::cash
