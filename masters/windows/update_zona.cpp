/*
 * Edits one zone, a code and a name, with the code proposed through the automatic key.
 */
#include "masters/windows/update_zona.h"

namespace vlm::masters {

UPDATEZONA::UPDATEZONA()
    : UpdateForm("UPDATEZONA", layout(),
        { .insertTitle = "Agregando registro a Zonas",
            .changeTitle = "Cambiando registro a Zonas",
            .autoKey = "Zona01",
            .keyLabels = { { "Zona01", "Codigo" }, { "Zona02", "Nombre" } } })
{
    setRights("UpdateZona", "Access|OK|Cancelar|Ayuda");
    formOver(zones);
    // Code is kept along with the name because, unlike the code of a unit of measure, it is not
    // read-only in layout(): the number proposed for a new zone can be typed over.
    keepHistoryOn({ Code, Name });
}

WindowLayout UPDATEZONA::layout()
{
    return { .kind = WindowKind::Dialog,
        .title = "Actualizar el archivo Zonas",
        .controls = withGuardedFormButtons({
            sheet({ tab("General",
                      {
                          prompt("CODIGO :"),
                          entry("ZON:ZONCOD", "@p###p").named(Code),
                          prompt("NOMBRE :"),
                          entry("ZON:ZONNOM", "@s40").named(Name).withTip("Nombre"),
                      }) })
                .named(Sheet),
        }) };
}

} // namespace vlm::masters
