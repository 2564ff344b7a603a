/*
 * Builds the list columns, lookup and dish declarations that several windows share, so that their
 * pictures, widths and form names agree. The dish helpers come in pairs: dishListControl()
 * describes what is drawn, dishList() how the same list is read and edited, and both must be given
 * the same control number.
 */
#include "concession/menus/windows/concession_lists.h"

namespace vlm::concession {

ControlDecl componentListControl()
{
    return vlm::list(
        "COM:COMCOD", { { "Cod.", "COM:COMCOD", "@p##p", 5 }, { "Componente", "COM:NOMBRE", "@s40", 40 } });
}

ControlDecl preparationListControl()
{
    return vlm::list("PRP:PRECOD", { { "Cod.", "PRP:PRECOD", "@p####p", 6 }, { "Nombre", "PRP:NOMBRE", "@s60", 50 } });
}

LookupSpec componentLookup(int entry, int button)
{
    return { .entry = entry,
        .label = "Codigo del Componente",
        .pickList = "SELECTCOMPONEN",
        .required = true,
        .button = button };
}

ControlDecl dishListControl(std::vector<ListColumn> names)
{
    // Rations go last, after the caller's columns: two names passed in give a list of three
    // columns.
    names.push_back({ "# Rac", "PLA:RACIONES", "@n4", 5 });
    return vlm::list("PLA:PRECOD", std::move(names));
}

ControlDecl dishesTab(QString caption, std::vector<ListColumn> names, int list, int add, int change, int remove)
{
    return tab(std::move(caption),
        {
            dishListControl(std::move(names)).named(list),
            button("&Agregar").named(add),
            button("&Cambiar").named(change),
            button("&Eliminar").named(remove),
        });
}

// The file is left for the caller to set, since the dishes are read through the calling window's
// own File.
BrowseListDecl dishList(std::vector<BrowseLookup> names, BrowseSort order, int list, int add, int change, int remove)
{
    return { .list = list,
        .lookups = std::move(names),
        .sorts = { std::move(order) },
        .insert = add,
        .change = change,
        .remove = remove,
        .form = "UPDATEPLATO",
        .rows = 8 };
}

} // namespace vlm::concession
