/*
 * Narrows the preparation list to one component, using the dish handed with the request twice: for
 * the component its filter compares, and for the preparation code it gives back as the handed
 * record.
 */
#include "concession/menus/windows/select_preparac_componente.h"

#include "concession/menus/windows/concession_lists.h"
#include "dictionary/records/plato.h"

namespace vlm::concession {

SELECTPREPARAC_COMPONENTE::SELECTPREPARAC_COMPONENTE()
    : NameCodeBrowse("SELECTPREPARAC_COMPONENTE", {}, "SELECCIONAR UNA PREPARACION", preparationListControl(),
        PickOnlyRights, PickOnlyLook)
{
    listOver(preparations, { .byName = "KeyNombre", .byCode = "KeyPreCod", .filter = [this] {
                                return preparations.rec.COMCOD == component_;
                            } });
}

void SELECTPREPARAC_COMPONENTE::setUp()
{
    const Plato* dish = request().recordAs<Plato>();
    // With no dish handed, component 0 leaves just the preparations whose COMCOD is 0.
    component_ = dish ? dish->COMCOD : 0;
}

std::any SELECTPREPARAC_COMPONENTE::handedRecord() const
{
    Preparac at;
    if (const Plato* dish = request().recordAs<Plato>())
        at.PRECOD = dish->PRECOD;
    return at;
}

} // namespace vlm::concession
