/*
 * Lists contacts of both kinds with the zone of each, names the form that edits them and starts
 * two reports. The constructor registers the files, describes the list and wires the buttons;
 * after that the base class runs the window. The zone buffer links the parts: the row lookup fills
 * it, the Zonas button puts a chosen zone in it, and the Zona tab ranges on it.
 */
#include "masters/windows/browse_contacto.h"

#include <QPushButton>

namespace vlm::masters {

BROWSECONTACTO::BROWSECONTACTO()
    : BrowseProcedure("BROWSECONTACTO", layout())
{
    setRights("BrowseContacto", "Access|Agregar|Cambiar|Eliminar");
    useFile(contacts);
    useFile(zones);
    // Sorts pair with tabs by position: Razon Social uses Contac02, RUC Contac03, Codigo Contac01
    // and Zona Contac04, so a tab moved in layout() needs its sort moved too.
    addList({ .list = List,
        .file = BrowseFile::of(contacts),
        // The zone read for each row stays in the buffer, so the "Zona" tab follows the contacts seen.
        .lookups = { BrowseLookup::byFields(zones, "Zona01", {"ZONCOD"}) },
        .sorts = {
            { .key = "Contac02", .locator = LocatorKind::Incremental, .scrollStops = true },
            { .key = "Contac03", .locator = LocatorKind::Incremental, .scrollStops = true },
            { .key = "Contac01", .locator = LocatorKind::Incremental },
            // The key holds only the zone, which the range fixes: typing has nothing to move to.
            { .key = "Contac04", .range = rangeOn(zones.rec.ZONCOD), .scrollStops = true },
            { .key = "Contac02", .locator = LocatorKind::Incremental, .scrollStops = true },
        },
        .sheet = Sheet,
        .insert = Insert,
        .change = Change,
        .remove = Delete,
        .select = Select,
        .form = "UPDATECONTACTO" });
    setCloseButton(Close);
    connect(control<QPushButton>(PickZone), &QPushButton::clicked, this, [this] { pickRange("BROWSEZONA", zones); });
    connect(control<QPushButton>(PrintProviders), &QPushButton::clicked, this, [this] { print("REPPROVEEDORES"); });
    connect(control<QPushButton>(PrintClients), &QPushButton::clicked, this, [this] { print("REPCLIENTES_ACTIVOS"); });
}

// Shared by both report buttons: the list is read again once the call returns, so it shows the
// contacts as they are then.
void BROWSECONTACTO::print(const char* report)
{
    call(report);
    setForceRefresh(true);
    refresh();
}

WindowLayout BROWSECONTACTO::layout()
{
    // The names given to guardedBy repeat those in setRights, so renaming a right means changing
    // both. Seleccionar and the report buttons carry no guard.
    return { .kind = WindowKind::Child,
        .title = "CONTACTOS",
        .controls = {
            vlm::list("CON:CONRAZ",
                { { "Tipo", "CON:CONTIPO", "@s10", 10 }, { "Razon Social", "CON:CONRAZ", "@s60", 35 },
                    { "R.U.C.", "CON:CONRUC", "@p###########p", 12 }, { "Codigo", "CON:CONCOD", "@p####p", 6 },
                    { "Zona", "ZON:ZONNOM", "@s40", 30 } })
                .named(List),
            button("&Agregar").named(Insert).guardedBy("Agregar"),
            button("&Cambiar").named(Change).guardedBy("Cambiar"),
            button("&Eliminar").named(Delete).guardedBy("Eliminar"),
            button("&Seleccionar").named(Select),
            sheet({ tab("Razon Social", {}), tab("RUC", {}), tab("Codigo", {}),
                      tab("Zona", { button("Zonas").named(PickZone) }) })
                .named(Sheet),
            button("Cerrar").named(Close).asCancel(),
            button("Ayuda"),
            button("Proveedores").named(PrintProviders),
            button("Clientes").named(PrintClients),
        } };
}

} // namespace vlm::masters
