/*
 * Offers components by name or code for picking; no form is named, and PickOnlyLook turns off the
 * update buttons.
 */
#include "concession/menus/windows/select_componen.h"

#include "concession/menus/windows/concession_lists.h"

namespace vlm::concession {

SELECTCOMPONEN::SELECTCOMPONEN()
    : NameCodeBrowse(
        "SELECTCOMPONEN", {}, "SELECCIONAR UN COMPONENTE", componentListControl(), PickOnlyRights, PickOnlyLook)
{
    listOver(components, { .byName = "KeyNombre", .byCode = "KeyComCod" });
}

} // namespace vlm::concession
