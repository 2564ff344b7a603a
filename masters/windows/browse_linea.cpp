/*
 * Lists product lines by name or by code, names the form that edits them and starts their report,
 * with the base class running the list the constructor describes.
 */
#include "masters/windows/browse_linea.h"

#include <QPushButton>

namespace vlm::masters {

BROWSELINEA::BROWSELINEA()
    : BrowseProcedure("BROWSELINEA", layout())
{
    setRights("BrowseLinea", "Access|Agregar|Cambiar|Eliminar");
    useFile(lines);
    // The first sort belongs to the Nombre tab and the second to Codigo; the Sort values 1 and 2
    // follow the same order.
    addList({ .list = List,
        .file = BrowseFile::of(lines),
        .sorts = { { .key = "Linea02", .locator = LocatorKind::Incremental, .scrollStops = true },
            { .key = "Linea01", .locator = LocatorKind::Incremental } },
        .sheet = Sheet,
        .insert = Insert,
        .change = Change,
        .remove = Delete,
        .select = Select,
        .form = "UPDATELINEA" });
    setCloseButton(Close);
    connect(control<QPushButton>(Print), &QPushButton::clicked, this, [this] {
        call("REPLINEAS");
        // The flag is set before refresh() so that this refresh is a forced one.
        setForceRefresh(true);
        refresh();
    });
}

// Runs before the base class is built, so it can use no member such as lines; being static
// enforces that.
WindowLayout BROWSELINEA::layout()
{
    return { .kind = WindowKind::Child,
        .title = "LINEAS",
        .controls = {
            vlm::list("LIN:LINCOD",
                { { "Cod", "LIN:LINCOD", "@s3", 4 }, { "Linea", "LIN:LINNOM", "@s40", 35 },
                    { "Abreviatura", "LIN:LINABR", "@s10", 10 }, { "% Util", "LIN:PORUTI", "@n5.2", 6 } })
                .named(List),
            button("&Agregar").named(Insert).guardedBy("Agregar"),
            button("&Cambiar").named(Change).guardedBy("Cambiar"),
            button("&Eliminar").named(Delete).guardedBy("Eliminar"),
            button("&Seleccionar").named(Select),
            sheet({ tab("Nombre", { button("Im&primir").named(Print) }), tab("Codigo", {}) }).named(Sheet),
            button("Cerrar").named(Close).asCancel(),
            button("Ayuda"),
        } };
}

} // namespace vlm::masters
