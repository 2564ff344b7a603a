/*
 * Builds the form of a component and the two child lists on its tabs. The constructor ties the
 * form to the components file, then hangs the preparations and the dishes from it, both ranged on
 * the COMCOD held in the form's own record. That shared field is what keeps the lists in step with
 * the component shown. Dish rows take their preparation and menu names from two further files,
 * looked up by code.
 */
#include "concession/menus/windows/update_componen.h"

#include "concession/menus/windows/concession_lists.h"

namespace vlm::concession {

UPDATECOMPONEN::UPDATECOMPONEN()
    : UpdateForm("UPDATECOMPONEN", layout(),
        { .insertTitle = "Agregando un Componente",
            .changeTitle = "Cambiando un Componente",
            .autoKey = "KeyComCod",
            .keyLabels = { { "KeyNombre", "Nombre" }, { "KeyComCod", "Codigo" } } })
{
    formOver(components);
    // The range follows components.rec.COMCOD: with component 7 on the form, the list holds the
    // preparations whose COMCOD is 7.
    childList(preparations,
        { .list = Preparations,
            .sorts = { { .key = "KeyComCod", .range = rangeOn(components.rec.COMCOD) } },
            .insert = AddPreparation,
            .change = ChangePreparation,
            .remove = DeletePreparation,
            .form = "UPDATEPREPARAC",
            .rows = 8 });
    // A second File on the preparations, apart from the one behind the Preparaciones tab, so that
    // looking up a dish's preparation name does not move the record that tab's list works on.
    useFile(dishRecipes);
    useFile(menus);
    // A dish added here has no menu: menu 0, as the dish form keeps it.
    childList(dishes,
        dishList({ BrowseLookup::byFields(dishRecipes, "KeyPreCod", { "PRECOD" }),
                     BrowseLookup::byFields(menus, "KeyMenCod", { "MENCOD" }) },
            { .key = "KeyComCod", .range = rangeOn(components.rec.COMCOD) }, Dishes, AddDish, ChangeDish, DeleteDish));
    // Code is left out because its entry is read-only: the number comes from KeyComCod.
    keepHistoryOn({ Name });
}

WindowLayout UPDATECOMPONEN::layout()
{
    std::vector<ControlDecl> controls {
        sheet({
                  tab("General",
                      {
                          prompt("&Codigo:"),
                          entry("COM:COMCOD", "@p##p").named(Code).asReadOnly(),
                          prompt("&Nombre:"),
                          entry("COM:NOMBRE", "@s40").named(Name).withTip("Nombre del Componente"),
                      }),
                  tab("Preparaciones",
                      {
                          vlm::list("PRP:PRECOD",
                              { { "Cod.", "PRP:PRECOD", "@p####p", 6 }, { "Preparacion", "PRP:NOMBRE", "@s60", 40 } })
                              .named(Preparations),
                          button("&Agregar").named(AddPreparation),
                          button("&Cambiar").named(ChangePreparation),
                          button("&Eliminar").named(DeletePreparation),
                      }),
                  dishesTab("Platos",
                      { { "Menu", "MEN:NOMBRE", "@s60", 30 }, { "Sem", "MEN:SEMANA", "@p##p", 4 },
                          { "Fecha", "MEN:FECHA", "@d06b", 10 }, { "Dia", "MEN:DIA", "@s10", 10 },
                          { "Preparacion", "PRP:NOMBRE", "@s60", 30 } },
                      Dishes, AddDish, ChangeDish, DeleteDish),
              })
            .named(Sheet),
    };
    return { .kind = WindowKind::Dialog,
        .title = "Actualizar Componentes",
        .controls = withFormButtons(std::move(controls), "OK") };
}

} // namespace vlm::concession
