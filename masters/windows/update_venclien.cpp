#include "masters/windows/update_venclien.h"

namespace vlm::masters {

UPDATEVENCLIEN::UPDATEVENCLIEN()
    : UpdateForm("UPDATEVENCLIEN", layout(),
        { .insertTitle = "Agregando un Cliente",
            .changeTitle = "Cambiando un Cliente",
            .keyLabels = { { "KeyVendedor_Cliente", "Vendedor Cliente" }, { "KeyConCod", "Cliente" } },
            .readKey = "KeyVendedor_Cliente" })
{
    formOver(links);
    // Both looked up even when 0, so a link is stored only between a salesman and a contact that
    // exist. The client's code is taken whatever the contact's kind.
    lookup({ .entry = Salesman,
               .label = "Vendedor",
               .pickList = "BROWSEVENDEDOR",
               .mustExist = true,
               .required = true,
               .button = SalesmanButton },
        salesmen, "KeyVenCod");
    lookup({ .entry = Client,
               .label = "Cliente",
               .pickList = "SELECTCONTACTO",
               .mustExist = true,
               .required = true,
               .button = ClientButton },
        contacts, "Contac01");
    keepHistoryOn({ Salesman, Client });
}

// The name beside a code follows the code as soon as it is accepted; blank for a missing one.
bool UPDATEVENCLIEN::checkEntry(int number)
{
    if (number == Salesman)
        bindings().display(SalesmanName);
    else if (number == Client)
        bindings().display(ClientName);
    return true;
}

WindowLayout UPDATEVENCLIEN::layout()
{
    std::vector<ControlDecl> controls {
        sheet({ tab("General",
            {
                prompt("&Vendedor:"),
                button("...").named(SalesmanButton),
                entry("VNC:VENCOD", "@p###p").named(Salesman),
                entry("VEN:VENNOM", "@s60").named(SalesmanName).asReadOnly(),
                prompt("&Cliente:"),
                button("...").named(ClientButton),
                entry("VNC:CONCOD", "@p####p").named(Client),
                entry("CON:CONRAZ", "@s60").named(ClientName).asReadOnly(),
            }) }),
    };
    return { .kind = WindowKind::Dialog,
        .title = "Actualizar Vendedor / Clientes",
        .controls = withFormButtons(std::move(controls), "OK") };
}

} // namespace vlm::masters
