/*
 * Builds the two-tab dialog of one preparation: the fields of its own record on the first tab, the
 * dishes that use it on the second. The layout declares controls by name, and the constructor ties
 * those names to files, look-ups and the child list, so a control changed in one must be changed
 * in the other. The dish list follows the PRECOD held in the preparation's record.
 */
#include "concession/menus/windows/update_preparac.h"

#include "concession/menus/windows/concession_lists.h"

namespace vlm::concession {

// layout() runs while the base is being built, before the File members exist, so it is static and
// the files are attached in the body.
UPDATEPREPARAC::UPDATEPREPARAC()
    : UpdateForm("UPDATEPREPARAC", layout(),
        { .insertTitle = "Agregando una Preparcion",
            .changeTitle = "Cambiando una Preparacion",
            .autoKey = "KeyPreCod",
            .keyLabels = { { "KeyNombre", "Nombre" }, { "KeyPreCod", "Codigo" } } })
{
    formOver(preparations);
    lookup(componentLookup(Component, ComponentPick), components, "KeyComCod");
    // The dish list reads component names through this second File object, so filling its rows
    // leaves the component shown on the first tab in place.
    useFile(dishComponents);
    useFile(menus);
    // A dish added here has no menu: menu 0, as the dish form keeps it.
    childList(dishes,
        dishList({ BrowseLookup::byFields(dishComponents, "KeyComCod", { "COMCOD" }),
                     BrowseLookup::byFields(menus, "KeyMenCod", { "MENCOD" }) },
            { .key = "KeyPreCod", .range = rangeOn(preparations.rec.PRECOD) }, Dishes, AddDish, ChangeDish,
            DeleteDish));
    markSelectedTab(Sheet, true);
    keepHistoryOn({ Name, Component });
}

WindowLayout UPDATEPREPARAC::layout()
{
    std::vector<ControlDecl> controls {
        sheet({
                  tab("General",
                      {
                          prompt("&Codigo:"),
                          entry("PRP:PRECOD", "@p####p").named(Code).asReadOnly(),
                          prompt("&Nombre:"),
                          entry("PRP:NOMBRE", "@s60").named(Name).withTip("Nombre de la Preparacion"),
                          prompt("&Componente:"),
                          entry("PRP:COMCOD", "@p##p").named(Component).withTip("Codigo del Componente"),
                          button("...").named(ComponentPick),
                          entry("COM:NOMBRE", "@s40").named(ComponentName).asReadOnly(),
                      }),
                  dishesTab("Menus",
                      { { "Menu", "MEN:NOMBRE", "@s60", 30 }, { "Sem", "MEN:SEMANA", "@p##p", 4 },
                          { "Fecha", "MEN:FECHA", "@d06b", 10 }, { "Componente", "COM:NOMBRE", "@s40", 30 } },
                      Dishes, AddDish, ChangeDish, DeleteDish),
              })
            .named(Sheet),
    };
    return { .kind = WindowKind::Dialog,
        .title = "Actualizar Preparaciones",
        .controls = withFormButtons(std::move(controls), "OK") };
}

} // namespace vlm::concession
