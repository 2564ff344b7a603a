/*
 * Edits an economic group together with the rows that tie clients to it. The list on the second
 * tab is ranged by the code in the form's own record, so that code must be set before a client can
 * be added. Clients are added and changed in UPDATEGRUPCLIE.
 */
#include "masters/windows/update_grupecon.h"

namespace vlm::masters {

UPDATEGRUPECON::UPDATEGRUPECON()
    : UpdateForm("UPDATEGRUPECON", layout(),
        { .insertTitle = "Agregando un Grupo Economico",
            .changeTitle = "Cambiando un Grupo Economico",
            .autoKey = "KeyGruCod",
            .keyLabels = { { "KeyGruNom", "Nombre" }, { "KeyGruCod", "Codigo" } },
            // A group's name may be blank, and a blank name is not in the name key.
            .readKey = "KeyGruCod" })
{
    formOver(groups);
    // The contacts have no entry or list of their own here, but the list below reads names from
    // them.
    useFile(contacts);
    // With group 12 on the form, the range keeps the rows whose GRUCOD is 12, and each row's
    // CONCOD finds the contact that fills the last column. KeyGruCod is here a key of the member
    // file, though the group file has one of the same name.
    childList(members,
        { .list = Members,
            .lookups = { BrowseLookup::byFields(contacts, "Contac01", { "CONCOD" }) },
            .sorts = { { .key = "KeyGruCod", .range = rangeOn(groups.rec.GRUCOD) } },
            .insert = AddMember,
            .change = ChangeMember,
            .remove = DeleteMember,
            .form = "UPDATEGRUPCLIE",
            .rows = 8 });
    keepHistoryOn({ Name });
}

void UPDATEGRUPECON::windowOpened()
{
    markSelectedTab(Sheet, false);
}

WindowLayout UPDATEGRUPECON::layout()
{
    // The list's columns must stay in the order of MemberColumn in the header.
    std::vector<ControlDecl> controls {
        sheet({
                  tab("General",
                      {
                          prompt("&Codigo :"),
                          entry("GRU:GRUCOD", "@p####p").named(Code).asReadOnly(),
                          prompt("&Nombre :"),
                          entry("GRU:GRUNOM", "@s40").named(Name).withTip("Nombre del Grupo Economico"),
                      }),
                  tab("Clientes",
                      {
                          list("GVC:CONCOD",
                              { { "Grupo", "GVC:GRUCOD", "@p####p", 6 }, { "Cliente", "GVC:CONCOD", "@p####p", 6 },
                                  { "Razon Social", "CON:CONRAZ", "@s80", 50 } })
                              .named(Members),
                          button("&Agregar").named(AddMember),
                          button("&Cambiar").named(ChangeMember),
                          button("&Eliminar").named(DeleteMember),
                      }),
              })
            .named(Sheet),
    };
    return { .kind = WindowKind::Dialog,
        .title = "Actualizar un Grupo Economico",
        .controls = withFormButtons(std::move(controls), "OK") };
}

} // namespace vlm::masters
