/*
 * Builds the form that edits one transaction type, stored straight through its file with no store
 * of its own. The layout binds each control to a record field by name, and the constructor's key
 * labels, rights and history list refer to the same record and controls. primeFields sets the
 * values a new type starts with.
 */
#include "warehouse/documents/windows/update_transac.h"

#include "shell/support/window_layout.h"
#include "warehouse/documents/windows/warehouse_pictures.h"

namespace vlm::warehouse {

UPDATETRANSAC::UPDATETRANSAC()
    : UpdateForm("UPDATETRANSAC", layout(),
        { .insertTitle = "Agregando registro a Transacciones",
            .changeTitle = "Cambiando registro a Transacciones",
            .autoKey = "Transa01",
            .keyLabels = { { "Transa01", "Codigo" }, { "Transa02", "Nombre" } } })
{
    setRights("UpdateTransac", "Access|OK|Cancelar|Ayuda");
    formOver(types);
    // Code is not in the list; the layout makes its entry read-only.
    keepHistoryOn({ Name, Direction, Position });
}

void UPDATETRANSAC::primeFields()
{
    // The text must match an item of the TRATIPO combo in layout() exactly, or a new type would
    // start on a value the list does not offer.
    types.rec.TRATIPO = "INGRESO";
    types.rec.TRAPOS = 0;
}

WindowLayout UPDATETRANSAC::layout()
{
    return { .kind = WindowKind::Dialog,
        .title = "Actualizar el archivo Transacciones",
        .controls = withGuardedFormButtons({
            sheet({ tab("General",
                      {
                          prompt("CODIGO :"),
                          entry("TRA:TRACOD", CodePicture).asReadOnly().named(Code),
                          prompt("NOMBRE :"),
                          entry("TRA:TRANOM", "@s40").withTip("Nombre").named(Name),
                          prompt("TIPO :"),
                          combo("TRA:TRATIPO", { "INGRESO", "SALIDA" }).withTip("Tipo de Transaccion").named(Direction),
                          prompt("POSICION :"),
                          entry("TRA:TRAPOS", "@n2").withTip("Posicion en Formato Continuo").named(Position),
                      }) })
                .named(Sheet),
        }) };
}

} // namespace vlm::warehouse
