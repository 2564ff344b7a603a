/*
 * Lists the whole preparations file with no filter, by name or by code, and leaves everything else
 * to the base browse.
 */
#include "concession/menus/windows/select_preparac.h"

#include "concession/menus/windows/concession_lists.h"

namespace vlm::concession {

SELECTPREPARAC::SELECTPREPARAC()
    : NameCodeBrowse(
        "SELECTPREPARAC", {}, "SELECCIONAR UNA PREPARACION", preparationListControl(), PickOnlyRights, PickOnlyLook)
{
    listOver(preparations, { .byName = "KeyNombre", .byCode = "KeyPreCod" });
}

} // namespace vlm::concession
