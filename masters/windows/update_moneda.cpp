#include "masters/windows/update_moneda.h"

namespace vlm::masters {

UPDATEMONEDA::UPDATEMONEDA()
    : UpdateForm("UPDATEMONEDA", layout(),
        { .insertTitle = "Agregando registro a Monedas",
            .changeTitle = "Cambiando registro a Monedas",
            .keyLabels = { { "Moneda01", "Codigo" }, { "Moneda02", "Nombre" } },
            .readKey = "Moneda01" })
{
    setRights("UpdateMoneda", "Access|OK|Cancelar|Ayuda");
    formOver(currencies);
    keepHistoryOn({ Code, Name, Symbol });
}

WindowLayout UPDATEMONEDA::layout()
{
    std::vector<ControlDecl> controls {
        sheet({ tab("General",
            {
                prompt("CODIGO :"),
                entry("MON:MONCOD", "@s2").withTip("Codigo"),
                prompt("NOMBRE :"),
                entry("MON:MONNOM", "@s40").withTip("Nombre"),
                prompt("SIMBOLO :"),
                entry("MON:MONSIM", "@s3").withTip("Simbolo Monetario"),
            }) }),
    };
    const char* const rights[] = { "OK", "Cancelar", "Ayuda" };
    int index = 0;
    for (ControlDecl& b : formButtons("OK"))
        controls.push_back(b.guardedBy(rights[index++]));
    return { .kind = WindowKind::Dialog, .title = "Actualizar Monedas", .controls = std::move(controls) };
}

} // namespace vlm::masters
