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
    keepHistoryOn({ Code, Name });
}

WindowLayout UPDATEZONA::layout()
{
    std::vector<ControlDecl> controls {
        sheet({ tab("General",
            {
                prompt("CODIGO :"),
                entry("ZON:ZONCOD", "@p###p"),
                prompt("NOMBRE :"),
                entry("ZON:ZONNOM", "@s40").withTip("Nombre"),
            }) }),
    };
    const char* const rights[] = { "OK", "Cancelar", "Ayuda" };
    int index = 0;
    for (ControlDecl& b : formButtons("OK"))
        controls.push_back(b.guardedBy(rights[index++]));
    return { .kind = WindowKind::Dialog, .title = "Actualizar el archivo Zonas", .controls = std::move(controls) };
}

} // namespace vlm::masters
