#include "warehouse/documents/windows/update_almacen.h"

#include "shell/support/window_layout.h"
#include "warehouse/documents/windows/warehouse_pictures.h"

namespace vlm::warehouse {

UPDATEALMACEN::UPDATEALMACEN()
    : UpdateForm("UPDATEALMACEN", layout(),
        { .insertTitle = "Agregando registro a Almacenes",
            .changeTitle = "Cambiando registro a Almacenes",
            .autoKey = "Almace01",
            .keyLabels = { { "Almace01", "Codigo" }, { "Almace02", "Nombre" } } })
{
    setRights("UpdateAlmacen", "Access|OK|Cancelar|Ayuda");
    formOver(warehouses);
    keepHistoryOn({ Name, Costing });
}

void UPDATEALMACEN::primeFields()
{
    warehouses.rec.ALMCOSTEA = "SI";
}

WindowLayout UPDATEALMACEN::layout()
{
    return { .kind = WindowKind::Dialog,
        .title = "Actualizar el archivo Almacenes",
        .controls = withGuardedFormButtons({
            sheet({ tab("General",
                {
                    prompt("&CODIGO :"),
                    entry("ALM:ALMCOD", CodePicture).asReadOnly().named(Code),
                    prompt("&NOMBRE :"),
                    entry("ALM:ALMNOM", "@s40").withTip("Nombre").named(Name),
                    prompt("&COSTEA :"),
                    combo("ALM:ALMCOSTEA", { "SI", "NO" }).withTip("Costea (SI) (NO)").named(Costing),
                }) }).named(Sheet),
        }) };
}

} // namespace vlm::warehouse
