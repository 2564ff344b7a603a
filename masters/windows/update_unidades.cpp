/*
 * Edits one unit of measure, whose code comes from the automatic key while the user types the name
 * and the abbreviation.
 */
#include "masters/windows/update_unidades.h"

namespace vlm::masters {

UPDATEUNIDADES::UPDATEUNIDADES()
    : UpdateForm("UPDATEUNIDADES", layout(),
        { .insertTitle = "Agregando registro a Unidades de Medida",
            .changeTitle = "Cambiando registro a Unidades de Medida",
            .autoKey = "KeyUndCod",
            .keyLabels = { { "KeyUndNom", "Nombre" }, { "KeyUndCod", "Codigo" } },
            // By code: a unit may have a blank name, which no name key holds.
            .readKey = "KeyUndCod" })
{
    formOver(units);
    // Just the two entries open to typing are kept; the code is assigned by the form.
    keepHistoryOn({ Name, Short });
}

// Code is read-only, which is why firstFocus() in the header sends the cursor to Name instead of
// the first entry. The sheet needs no name, as nothing refers to it.
WindowLayout UPDATEUNIDADES::layout()
{
    std::vector<ControlDecl> controls {
        sheet({ tab("General",
            {
                prompt("CODIGO :"),
                entry("UNI:UNDCOD", "@p###p").named(Code).asReadOnly(),
                prompt("UNIDAD :"),
                entry("UNI:UNDNOM", "@s40").named(Name).withTip("Nombre"),
                prompt("ABREVIATURA :"),
                entry("UNI:UNDABR", "@s10").named(Short).withTip("Abreviatura"),
            }) }),
    };
    return { .kind = WindowKind::Dialog,
        .title = "Actualizar Unidades de Medida",
        .controls = withFormButtons(std::move(controls), " OK") };
}

} // namespace vlm::masters
