#include "concession/menus/windows/update_menu.h"

#include "concession/menus/windows/concession_lists.h"
#include "dictionary/weekday.h"

namespace vlm::concession {

UPDATEMENU::UPDATEMENU()
    : UpdateForm("UPDATEMENU", layout(),
        { .insertTitle = "Agregando un Menu", .changeTitle = "Cambiando un Menu", .autoKey = "KeyMenCod" })
{
    formOver(menus);
    lookup({ .entry = Concessionaire,
               .label = "Codigo del Concesionario",
               .pickList = "BROWSECONCESIO",
               .required = true,
               .button = ConcessionairePick },
        concessionaires, "KeyCCSCod");
    // Each dish is listed by its component's and preparation's names, read from their files.
    useFile(components);
    useFile(preparations);
    childList(dishes,
        dishList({ BrowseLookup::byFields(components, "KeyComCod", { "COMCOD" }),
                     BrowseLookup::byFields(preparations, "KeyPreCod", { "PRECOD" }) },
            { .key = "KeyMenCod", .range = rangeOn(menus.rec.MENCOD) }, Dishes, AddDish, ChangeDish, DeleteDish));
    markSelectedTab(Sheet, true);
    // The code is drawn, never typed (D53).
    keepHistoryOn({ Name, Week, Date, Weekday, Concessionaire });
}

WindowLayout UPDATEMENU::layout()
{
    std::vector<ControlDecl> controls {
        sheet({
                  tab("General",
                      {
                          prompt("&Codigo:"),
                          entry("MEN:MENCOD", "@p####p").named(Code).asReadOnly(),
                          prompt("&Nombre:"),
                          entry("MEN:NOMBRE", "@s60").named(Name).withTip("Nombre del Menu"),
                          prompt("&Semana:"),
                          entry("MEN:SEMANA", "@p##p").named(Week).withTip("Numero de semana del Menu ciclico"),
                          prompt("&Fecha:"),
                          entry("MEN:FECHA", "@d06b").named(Date).withTip("Fecha de preparacion del Menu"),
                          calendarButton("MEN:FECHA").named(Calendar),
                          prompt("&Dia:"),
                          entry("MEN:DIA", "@s10").named(Weekday),
                          prompt("&Concesionario:"),
                          entry("MEN:CCSCOD", "@p###p").named(Concessionaire).withTip("Codigo del Concesionario"),
                          button("...").named(ConcessionairePick),
                          entry("CCS:NOMBRE", "@s40").named(ConcessionaireName).asReadOnly(),
                      }),
                  dishesTab("Platos",
                      { { "Componente", "COM:NOMBRE", "@s40", 20 }, { "Preparacion", "PRP:NOMBRE", "@s60", 40 } },
                      Dishes, AddDish, ChangeDish, DeleteDish),
              })
            .named(Sheet),
    };
    return { .kind = WindowKind::Dialog,
        .title = "Actualizar un Menu",
        .controls = withFormButtons(std::move(controls), "OK") };
}

// The weekday stored is always the date's, whatever was typed or left from an earlier date; it is
// worked out only now, so a date changed on the screen leaves the weekday shown as it was until OK.
bool UPDATEMENU::checkRecord()
{
    menus.rec.DIA = NOMBREDIA(menus.rec.FECHA);
    return true;
}

} // namespace vlm::concession
