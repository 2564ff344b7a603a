/*
 * Lists the purchase conditions by description or by code, for upkeep or as a pick list for a
 * caller. In select mode the first refresh also moves the list to the condition the caller handed
 * over.
 */
#include "purchases/windows/browse_tipocomp.h"

namespace vlm::purchases {

BROWSETIPOCOMP::BROWSETIPOCOMP()
    : BrowseProcedure("BROWSETIPOCOMP", layout())
{
    setRights("BrowseTipoCompra", "Access|Agregar|Cambiar|Eliminar");
    useFile(types);
    // The two sorts follow the order of the tabs in layout(), description first.
    addList({ .list = List,
        .file = BrowseFile::of(types),
        .sorts = { { .key = "KeyDesCom", .locator = LocatorKind::Step, .scrollStops = true },
            { .key = "KeyCodCom", .locator = LocatorKind::Step, .scrollStops = true } },
        .sheet = Sheet,
        .insert = Insert,
        .change = Change,
        .remove = Delete,
        .select = Select,
        .form = "UPDATETIPOCOMP" });
    setCloseButton(Close);
}

void BROWSETIPOCOMP::refreshWindow()
{
    BrowseProcedure::refreshWindow();
    // Positioning happens once; repeating it on later refreshes would pull the user back from the
    // row they had moved to.
    if (opened_ || hasReturned())
        return;
    // Set before positioning, so a refresh arising from it would not start it again.
    opened_ = true;
    if (selectMode())
        openAtCallersCondition();
}

// A purchase header hands its condition's code: the pick list opens on that condition, so that
// Seleccionar at once keeps it. A code not on file leaves the list at its first row.
void BROWSETIPOCOMP::openAtCallersCondition()
{
    // A caller that hands over no TipoComp record leaves the list where it opened.
    if (request().recordAs<TipoComp>())
        browseList(0).showRecord(request().record);
}

WindowLayout BROWSETIPOCOMP::layout()
{
    return { .kind = WindowKind::Child,
        .title = "Consulta Tipos de Compra",
        .controls = {
            vlm::list("TCO:DESCOM",
                { { "Cod", "TCO:CODCOM", "@p##p", 4 }, { "Tipo de Compra", "TCO:DESCOM", "@s40", 30 },
                    { "% Int", "TCO:PORINT", "@n5.2", 6 }, { "Maximo", "TCO:MAXDIA", "@n3", 6 },
                    { "Cta Cte", "TCO:CTACTE", "@s2", 6 } })
                .named(List),
            sheet({ tab("Descripcion", {}), tab("Codigo", {}) }).named(Sheet),
            button("&Seleccionar").named(Select),
            button("&Agregar").named(Insert).guardedBy("Agregar"),
            button("&Cambiar").named(Change).guardedBy("Cambiar"),
            button("&Eliminar").named(Delete).guardedBy("Eliminar"),
            button("Cerrar").named(Close).asCancel(),
            button("Ayuda"),
        } };
}

} // namespace vlm::purchases
