/*
 * Offers the workers' file by name in a dialog from which one row can be picked. The constructor
 * ties the list to the controls that layout() names.
 */
#include "concession/attendance/windows/select_trabajad.h"

#include "concession/attendance/worker_code_picture.h"

namespace vlm::concession {

SELECTTRABAJAD::SELECTTRABAJAD()
    : BrowseProcedure("SELECTTRABAJAD", layout())
{
    useFile(workers);
    // No form and no insert, change or remove button is named here, unlike in BROWSETRABAJAD: this
    // list picks a worker and does not edit him. The single sort goes with the single tab.
    addList({ .list = List,
        .file = BrowseFile::of(workers),
        .sorts = { { .key = "KeyNombres", .locator = LocatorKind::Incremental, .scrollStops = true } },
        .sheet = Sheet,
        .select = Select });
    setCloseButton(Close);
}

WindowLayout SELECTTRABAJAD::layout()
{
    return { .kind = WindowKind::Dialog,
        .title = "SELECCIONAR UN TRABAJADOR",
        .controls = {
            sheet({ tab("Nombres", {}) }).named(Sheet),
            vlm::list("TRB:NOMBRES",
                { { "Codigo", "TRB:TRACOD", WorkerCodePicture, WorkerCodeColumn },
                    { "Nombres", "TRB:NOMBRES", "@s50", 40 }, { "Tipo", "TRB:TIPO", "@s10", 10 },
                    { "Categoria", "TRB:CATEGORIA", "@s20", 15 }, { "Activo", "TRB:ACTIVO", "@s2", 6 } })
                .named(List),
            button("&Seleccionar").named(Select),
            button("Cerrar").named(Close).asCancel(),
            button("Ayuda").named(Help),
        } };
}

} // namespace vlm::concession
