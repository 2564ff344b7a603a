/*
 * Builds the entry form for an order header and stamps new ones. The constructor ties the form to
 * the orders file and has it number by KeyPedido; once the window is open, windowOpened writes
 * login, day and time into the same record the entries show. Any request other than an insert
 * leaves that method at once, so a stored stamp stays as it was.
 */
#include "concession/menus/windows/update_cabped.h"

#include "concession/menus/extra_order.h"
#include "shell/support/rights_service.h"

namespace vlm::concession {

UPDATECABPED::UPDATECABPED()
    : UpdateForm("UPDATECABPED", layout(),
        { .insertTitle = "Agregando un Pedido",
            .changeTitle = "Cambiando un Pedido",
            .autoKey = "KeyPedido",
            .keyLabels = { { "KeyPedido", "Numero" } } })
{
    formOver(orders);
    keepHistoryOn({ Date, Time, Person });
}

// Stamped as the window opens: an order begun before midnight and confirmed after it keeps the day it
// was begun.
void UPDATECABPED::windowOpened()
{
    if (originalRequest() != Request::Insert)
        return;
    stampNewOrder(orders.rec, rightsService().currentLogin(), today(), clockNow());
    // The stamp went straight into the record, not through the entries, so the window must be
    // redrawn in full to show it.
    setForceRefresh(true);
    refresh();
}

WindowLayout UPDATECABPED::layout()
{
    std::vector<ControlDecl> controls {
        sheet({ tab("General",
                  {
                      prompt("PEDIDO :"),
                      entry("CPE:PEDIDO", "@p######p").named(Number).asReadOnly(),
                      prompt("FECHA :"),
                      entry("CPE:FECHA", "@d06b").named(Date).withTip("Fecha del Pedido"),
                      prompt("HORA :"),
                      entry("CPE:HORA", "@t04b").named(Time).withTip("Hora del Pedido"),
                      prompt("PERSONA :"),
                      entry("CPE:PERSONA", "@s10").named(Person).withTip("Persona que digito el Pedido"),
                      prompt("OBSERVACION :"),
                      memo("CPE:Observacion").named(Remark).withTip("Observaciones en el Pedido"),
                  }) })
            .named(Sheet),
    };
    return {
        .kind = WindowKind::Dialog, .title = "Actualizar Pedido", .controls = withFormButtons(std::move(controls), "OK")
    };
}

} // namespace vlm::concession
