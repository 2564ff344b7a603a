/*
 * Shows the orders in one list and the lines of the highlighted order in a second, with buttons to
 * add, change, delete and print. The constructor binds files, lists, buttons and forms, and the
 * base class runs them from there. The two lists are joined by the order record in memory: the
 * line list is ranged on its PEDIDO, and printing hands the same record on.
 */
#include "concession/menus/windows/browse_cabped.h"

#include <QPushButton>

namespace vlm::concession {

BROWSECABPED::BROWSECABPED()
    : BrowseProcedure("BROWSECABPED", layout())
{
    setRights("BrowseCabPed", ExtraOrdersRightList);
    useFile(orders);
    useFile(lines);
    useFile(articles);
    useFile(units);
    // Added first, so this is browseList(0), on which refreshWindow and printOrder rely.
    addList({ .list = Orders,
        .file = BrowseFile::of(orders),
        .sorts = { { .key = "KeyFecha_Descendente", .locator = LocatorKind::Step, .scrollStops = true } },
        .insert = AddOrder,
        .change = ChangeOrder,
        .remove = DeleteOrder,
        .form = "UPDATECABPED" });
    // The lookups fetch the article and the unit of each line, whose name and abbreviation the
    // layout shows in place of codes.
    addList({ .list = Lines,
        .file = BrowseFile::of(lines),
        .lookups = { BrowseLookup::byFields(articles, "Articu06", { "ARTCOD" }),
            BrowseLookup::byFields(units, "KeyUndCod", { "UNDCOD" }) },
        .sorts = { { .key = "KeyPedido", .locator = LocatorKind::Step, .range = rangeOn(orders.rec.PEDIDO) } },
        .insert = AddLine,
        .change = ChangeLine,
        .remove = DeleteLine,
        .form = "UPDATEDETPED",
        .rows = 8 });
    setCloseButton(Close);
    connect(control<QPushButton>(Print), &QPushButton::clicked, this, [this] { printOrder(); });
}

// Called while the base class is being constructed, before this window's own members exist, so it
// must not use them.
WindowLayout BROWSECABPED::layout()
{
    return { .kind = WindowKind::Child,
        .title = "CONSULTA DE PEDIDOS",
        .controls = {
            vlm::list("CPE:PEDIDO",
                { { "Pedido", "CPE:PEDIDO", "@p######p", 8 }, { "Fecha", "CPE:FECHA", "@d06b", 10 },
                    { "Hora", "CPE:HORA", "@t04b", 8 }, { "Persona", "CPE:PERSONA", "@s10", 10 },
                    { "Observacion", "CPE:Observacion", "@s255", 40 } })
                .named(Orders),
            button("&Agregar").named(AddOrder).guardedBy("Agregar Cab"),
            button("&Cambiar").named(ChangeOrder).guardedBy("Cambiar Cab"),
            button("&Eliminar").named(DeleteOrder).guardedBy("Eliminar Cab"),
            button("Im&primir").named(Print),
            button("Cerrar").named(Close).asCancel(),
            button("Ayuda").named(Help),
            vlm::list("DPE:PEDIDO",
                { { "Pedido", "DPE:PEDIDO", "@p######p", 8 }, { "Articulo", "ART:ARTNOM", "@s40", 30 },
                    { "Cantidad", "DPE:CANTID", "@n13.5", 13 }, { "Unidad", "UNI:UNDABR", "@s10", 8 } })
                .named(Lines),
            button("&Agregar").named(AddLine).guardedBy("Agregar Det"),
            button("&Cambiar").named(ChangeLine).guardedBy("Cambiar Det"),
            button("&Eliminar").named(DeleteLine).guardedBy("Eliminar Det"),
        } };
}

// A line is added only under an order: with none listed there is none to add it to.
void BROWSECABPED::refreshWindow()
{
    BrowseProcedure::refreshWindow();
    // The base refresh may have ended the window, in which case its controls are left alone.
    if (!hasReturned())
        setControlEnabled(AddLine, !browseList(0).page().empty());
}

// The highlighted order as stored now; with none listed nothing prints.
void BROWSECABPED::printOrder()
{
    // Brings the record up to the highlighted row first, since orders.rec is what gets printed.
    syncWindow();
    if (browseList(0).page().empty())
        return;
    call("PRINT_PEDIDO", { Request::None, orders.rec });
    // Makes the refresh that follows read the lists again after the print call.
    setForceRefresh(true);
    refresh();
}

} // namespace vlm::concession
