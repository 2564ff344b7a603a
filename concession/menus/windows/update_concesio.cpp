/*
 * Builds the form of a concessionaire from two declarations: the record and key it works on, and a
 * single tab with a code and a name. All behaviour at run time comes from the base form.
 */
#include "concession/menus/windows/update_concesio.h"

namespace vlm::concession {

// KeyCCSCod serves as the automatic key, so when the last code is 12 a new concessionaire gets 13.
// The key labels pair each key with the Spanish word for its field.
UPDATECONCESIO::UPDATECONCESIO()
    : UpdateForm("UPDATECONCESIO", layout(),
        { .insertTitle = "Agregando un Concesionario",
            .changeTitle = "Cambiando un Concesionario",
            .autoKey = "KeyCCSCod",
            .keyLabels = { { "KeyNombre", "Nombre" }, { "KeyCCSCod", "Codigo" } } })
{
    formOver(concessionaires);
    // The code is drawn, never typed: the history key fills the name only.
    keepHistoryOn({ Name });
}

WindowLayout UPDATECONCESIO::layout()
{
    return { .kind = WindowKind::Dialog,
        .title = "Actualizar un Concesionario",
        .controls = withFormButtons(
            {
                sheet({ tab("General",
                          {
                              prompt("&Codigo:"),
                              entry("CCS:CCSCOD", "@p###p").named(Code).asReadOnly(),
                              prompt("&Nombre:"),
                              entry("CCS:NOMBRE", "@s40").named(Name).withTip("Nombre del Concesionario"),
                          }) })
                    .named(Sheet),
            },
            "OK") };
}

} // namespace vlm::concession
