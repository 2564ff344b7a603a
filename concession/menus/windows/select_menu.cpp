/*
 * Lists the menus in five orders for a caller that wants one of them. The list names a select
 * button but no form and no insert, change or remove button, so nothing is edited here. The menu
 * copy window calls it with Request::Select and takes the MENCOD of the record it answers with.
 */
#include "concession/menus/windows/select_menu.h"

namespace vlm::concession {

SELECTMENU::SELECTMENU()
    : BrowseProcedure("SELECTMENU", layout())
{
    useFile(menus);
    // Week, date and code locators read the typed digits as a number; the date's as a day number.
    addList({ .list = List,
        .file = BrowseFile::of(menus),
        .sorts = { { .key = "KeyNombre", .locator = LocatorKind::Incremental, .scrollStops = true },
            { .key = "KeySemana", .locator = LocatorKind::Incremental, .scrollStops = true },
            { .key = "KeyFecha", .locator = LocatorKind::Incremental, .scrollStops = true },
            { .key = "KeyDia", .locator = LocatorKind::Incremental, .scrollStops = true },
            { .key = "KeyMenCod", .locator = LocatorKind::Incremental, .scrollStops = true } },
        .sheet = Sheet,
        .select = Select });
    setCloseButton(Close);
}

// The tabs follow the order of the sorts in the constructor: the third tab, Fecha, goes with
// KeyFecha. Reordering one without the other would show rows under the wrong tab.
WindowLayout SELECTMENU::layout()
{
    return { .kind = WindowKind::Dialog,
        .title = "SELECCIONAR UN MENU",
        .controls = {
            vlm::list("MEN:MENCOD",
                { { "Cod.", "MEN:MENCOD", "@p####p", 6 }, { "Nombre", "MEN:NOMBRE", "@s60", 40 },
                    { "Semana", "MEN:SEMANA", "@p##p", 5 }, { "Fecha", "MEN:FECHA", "@d06b", 10 },
                    { "Dia", "MEN:DIA", "@s10", 10 } })
                .named(List),
            button("&Seleccionar").named(Select),
            sheet({ tab("Nombre", {}), tab("Semana", {}), tab("Fecha", {}), tab("Dia", {}), tab("Codigo", {}) })
                .named(Sheet),
            button("Cerrar").named(Close).asCancel(),
            button("Ayuda").named(Help),
        } };
}

} // namespace vlm::concession
