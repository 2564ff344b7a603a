/*
 * Edits one currency as a plain record, with no lookup, numbering or child list: the constructor
 * binds the file, and layout() supplies the entries it refers to by number.
 */
#include "masters/windows/update_moneda.h"

namespace vlm::masters {

UPDATEMONEDA::UPDATEMONEDA()
    : UpdateForm("UPDATEMONEDA", layout(),
        { .insertTitle = "Agregando registro a Monedas",
            .changeTitle = "Cambiando registro a Monedas",
            .keyLabels = { { "Moneda01", "Codigo" }, { "Moneda02", "Nombre" } },
            .readKey = "Moneda01" })
{
    // The names after Access are those of the form's buttons, so this list goes with
    // withGuardedFormButtons in layout() and the two must change together.
    setRights("UpdateMoneda", "Access|OK|Cancelar|Ayuda");
    formOver(currencies);
    keepHistoryOn({ Code, Name, Symbol });
}

WindowLayout UPDATEMONEDA::layout()
{
    return { .kind = WindowKind::Dialog,
        .title = "Actualizar Monedas",
        .controls = withGuardedFormButtons({
            sheet({ tab("General",
                      {
                          prompt("CODIGO :"),
                          entry("MON:MONCOD", "@s2").named(Code).withTip("Codigo"),
                          prompt("NOMBRE :"),
                          entry("MON:MONNOM", "@s40").named(Name).withTip("Nombre"),
                          prompt("SIMBOLO :"),
                          entry("MON:MONSIM", "@s3").named(Symbol).withTip("Simbolo Monetario"),
                      }) })
                .named(Sheet),
        }) };
}

} // namespace vlm::masters
