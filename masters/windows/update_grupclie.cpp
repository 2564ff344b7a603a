/*
 * Edits one row that ties a client to an economic group by their two codes. The constructor binds
 * the row and gives each code a lookup in its own file, using the control numbers that layout()
 * puts on the entries and buttons. The GVC entries belong to the stored row, while the GRU and CON
 * ones show what the lookups found.
 */
#include "masters/windows/update_grupclie.h"

#include "dictionary/globals.h"
#include "masters/contact_rules.h"

namespace vlm::masters {

UPDATEGRUPCLIE::UPDATEGRUPCLIE()
    : UpdateForm("UPDATEGRUPCLIE", layout(),
        { .insertTitle = "Agregando un Cliente",
            .changeTitle = "Cambiando un Cliente",
            .keyLabels = { { "KeyGrupo_Cliente", "Grupo Cliente" } },
            .readKey = "KeyGrupo_Cliente" })
{
    formOver(members);
    lookup({ .entry = Group, .label = "Grupo", .pickList = "BROWSEGRUPECON", .required = true, .button = GroupButton },
        groups, "KeyGruCod");
    lookup(
        { .entry = Client, .label = "Cliente", .pickList = "SELECTCONTACTO", .required = true, .button = ClientButton },
        contacts, "Contac01");
    // The names stay out because they belong to the group and contact records, not to this row.
    keepHistoryOn({ Group, Client });
}

// The contact pick list lists the kind set here; the setting stays after the form closes.
void UPDATEGRUPCLIE::setUp()
{
    // Without this the client list would show whichever kind another window last left in the
    // global.
    Gd_Tipo_Contacto = std::string(KindClient);
}

WindowLayout UPDATEGRUPCLIE::layout()
{
    std::vector<ControlDecl> controls {
        sheet({ tab("General",
                  {
                      button("...").named(GroupButton),
                      prompt("&Grupo :"),
                      entry("GVC:GRUCOD", "@p####p").named(Group).withTip("Grupo Economico"),
                      entry("GRU:GRUNOM", "@s40").named(GroupName).asReadOnly(),
                      button("...").named(ClientButton),
                      prompt("&Cliente :"),
                      entry("GVC:CONCOD", "@p####p").named(Client).withTip("Codigo del Cliente"),
                      entry("CON:CONRAZ", "@s80").asReadOnly(),
                  }) })
            .named(Sheet),
    };
    return { .kind = WindowKind::Dialog,
        .title = "ACTUALIZAR UN CLIENTE",
        .controls = withFormButtons(std::move(controls), "OK") };
}

} // namespace vlm::masters
