/*
 * Offers a form for removing a catalogue row, with an empty General tab because there is nothing
 * to type.
 */
#include "purchases/windows/update_catalogo.h"

#include "shell/support/form/refused_request.h"

namespace vlm::purchases {

UPDATECATALOGO::UPDATECATALOGO()
    : UpdateForm("UPDATECATALOGO", layout(), { .readKey = "Catalo01" })
{
    setRights("UpdateCatalogo", "Access|OK|Cancelar|Ayuda");
    formOver(catalogue);
}

bool UPDATECATALOGO::admitsRequest()
{
    // refuseRequest answers true when the request is among those listed, so the negation lets a
    // deletion through.
    return !refuseRequest(originalRequest(), { Request::Insert, Request::Change });
}

WindowLayout UPDATECATALOGO::layout()
{
    return { .kind = WindowKind::Dialog,
        .title = "Actualizar Catalogo",
        .controls = withFormButtons({ sheet({ tab("General", {}) }) }, "OK") };
}

} // namespace vlm::purchases
