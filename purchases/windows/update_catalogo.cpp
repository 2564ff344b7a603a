#include "purchases/windows/update_catalogo.h"

#include "shell/support/standard_warning.h"

namespace vlm::purchases {

UPDATECATALOGO::UPDATECATALOGO()
    : UpdateForm("UPDATECATALOGO", layout(), { .readKey = "Catalo01" })
{
    setRights("UpdateCatalogo", "Access|OK|Cancelar|Ayuda");
    formOver(catalogue);
}

bool UPDATECATALOGO::admitsRequest()
{
    if (originalRequest() == Request::Insert) {
        STANDARDWARNING(19);
        return false;
    }
    if (originalRequest() == Request::Change) {
        STANDARDWARNING(20);
        return false;
    }
    return true;
}

WindowLayout UPDATECATALOGO::layout()
{
    return { .kind = WindowKind::Dialog,
        .title = "Actualizar Catalogo",
        .controls = withFormButtons({ sheet({ tab("General", {}) }) }, "OK") };
}

} // namespace vlm::purchases
