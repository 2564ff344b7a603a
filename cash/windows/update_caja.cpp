#include "cash/windows/update_caja.h"

#include "shell/support/form/refused_request.h"
#include "shell/support/standard_warning.h"

namespace vlm::cash {

UPDATECAJA::UPDATECAJA()
    : UpdateForm("UPDATECAJA", layout(),
        { .changeTitle = "Cambiando registro a Tipos de Caja",
            .keyLabels = { { "KeyCodigo_Caja", "Codigo" }, { "KeyNombre_Caja", "Nombre" } },
            .readKey = "KeyCodigo_Caja" })
{
    formOver(boxes);
    // The number is shown, never typed: only the name takes a value back from the last box saved.
    keepHistoryOn({ Name });
}

bool UPDATECAJA::admitsRequest()
{
    return !refuseRequest(originalRequest(), { Request::Insert, Request::Delete });
}

// A name another box has would only fail at the write, and then as a failed write to retry: it is
// refused here instead, before anything is written, as the repeated name it is.
bool UPDATECAJA::checkRecord()
{
    if (!boxes.duplicate("KeyNombre_Caja"))
        return true;
    STANDARDWARNING(24, "Nombre");
    focusControl(Name);
    return false;
}

WindowLayout UPDATECAJA::layout()
{
    return { .kind = WindowKind::Dialog,
        .title = "Actualizar Tipos de Caja",
        .controls = withFormButtons(
            {
                sheet({ tab("General",
                          {
                              prompt("&Codigo Caja:"),
                              entry("CAJ:CODIGO_CAJA", "@p<<##p").named(Code).asReadOnly(),
                              prompt("&Nombre Caja:"),
                              entry("CAJ:NOMBRE_CAJA", "@s20").named(Name),
                          }) })
                    .named(Sheet),
            },
            "OK") };
}

} // namespace vlm::cash
