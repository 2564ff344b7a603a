#include "concession/menus/windows/concession_lists.h"

namespace vlm::concession {

ControlDecl componentListControl()
{
    return vlm::list("COM:COMCOD", { { "Cod.", "COM:COMCOD", "@p##p", 5 }, { "Componente", "COM:NOMBRE", "@s40", 40 } });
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
    names.push_back({ "# Rac", "PLA:RACIONES", "@n4", 5 });
    return vlm::list("PLA:PRECOD", std::move(names));
}

} // namespace vlm::concession
