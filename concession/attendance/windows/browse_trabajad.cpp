/*
 * Shows the workers' file in one list that can be read in three orders, one for each tab, and
 * hands additions, changes and deletions to the form UPDATETRABAJAD. The layout declares the
 * controls and names them; the constructor then ties the list, the sheet and the buttons to the
 * file through those same names.
 */
#include "concession/attendance/windows/browse_trabajad.h"

#include "concession/attendance/worker_code_picture.h"

namespace vlm::concession {

BROWSETRABAJAD::BROWSETRABAJAD()
    : BrowseProcedure("BROWSETRABAJAD", layout())
{
    // The words after Access are the ones guardedBy() repeats on the buttons in layout(), so a
    // right renamed here has to be renamed there too. Seleccionar carries no guard.
    setRights("BrowseTrabajad", "Access|Agregar|Cambiar|Eliminar");
    useFile(workers);
    // The sorts stand in the order of the tabs in layout(): KeyNombres for Nombres, KeyTipo for
    // Tipo, KeyTraCod for Codigo. Move a sort and its tab together.
    addList({ .list = List,
        .file = BrowseFile::of(workers),
        .sorts = { { .key = "KeyNombres", .locator = LocatorKind::Incremental, .scrollStops = true },
            { .key = "KeyTipo", .locator = LocatorKind::Incremental, .scrollStops = true },
            { .key = "KeyTraCod", .locator = LocatorKind::Incremental, .scrollStops = true } },
        .sheet = Sheet,
        .insert = Insert,
        .change = Change,
        .remove = Delete,
        .select = Select,
        .form = "UPDATETRABAJAD" });
    setCloseButton(Close);
}

WindowLayout BROWSETRABAJAD::layout()
{
    return { .kind = WindowKind::Child,
        .title = "CONSULTAR TRABAJADORES",
        .controls = {
            vlm::list("TRB:TRACOD",
                { { "Codigo", "TRB:TRACOD", WorkerCodePicture, WorkerCodeColumn },
                    { "Nombres", "TRB:NOMBRES", "@s50", 40 }, { "Tipo", "TRB:TIPO", "@s10", 10 },
                    { "Area", "TRB:AREA", "@s40", 25 }, { "Ocupacion", "TRB:OCUPACION", "@s40", 25 },
                    { "Ingreso", "TRB:INGRESO", "@d06b", 10 }, { "Activo", "TRB:ACTIVO", "@s2", 6 },
                    { "Baja", "TRB:BAJA", "@d06b", 10 } })
                .named(List),
            button("&Seleccionar").named(Select),
            button("&Agregar").named(Insert).guardedBy("Agregar"),
            button("&Cambiar").named(Change).guardedBy("Cambiar"),
            button("&Eliminar").named(Delete).guardedBy("Eliminar"),
            sheet({ tab("Nombres", {}), tab("Tipo", {}), tab("Codigo", {}) }).named(Sheet),
            button("Cerrar").named(Close).asCancel(),
            button("Ayuda").named(Help),
        } };
}

} // namespace vlm::concession
