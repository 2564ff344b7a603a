/*
 * Builds the form that edits one warehouse record and saves it through a store that watches the
 * costing flag. The constructor joins layout, rights, key labels and store, and primeFields gives
 * a new record its starting flag. The store and the form work on the same file object, so the
 * store compares the flag it noted earlier with whatever the form has since put in the record.
 */
#include "warehouse/documents/windows/update_almacen.h"

#include "shell/support/window_layout.h"
#include "warehouse/documents/windows/replaying_form_store.h"
#include "warehouse/documents/windows/warehouse_pictures.h"

namespace vlm::warehouse {

namespace {

// A warehouse whose costing flag changes has its balances replayed by the new flag in the same write:
// a balance is what the replay gives with the flag in force, not what the old flag left.
class CostingFlagStore final : public ReplayingFormStore {
public:
    explicit CostingFlagStore(File<Almacen>& warehouse)
        : ReplayingFormStore(warehouse)
        , warehouse_(warehouse)
    {
    }

protected:
    // Notes the flag before it can be edited; the record is shared with the form, so the old value
    // could not be read from it later.
    void remember() override { costedAsRead_ = costs(warehouse_.rec); }
    BalanceReplay replayNeeded() const override
    {
        // The flags are compared by meaning, not by text: a blank changed to "NO" asks for no
        // replay, as neither equals "SI", while "SI" changed to "NO" does.
        return costs(warehouse_.rec) == costedAsRead_ ? BalanceReplay::none()
                                                      : BalanceReplay::ofWarehouse(warehouse_.rec.ALMCOD);
    }

private:
    static bool costs(const Almacen& warehouse) { return warehouse.ALMCOSTEA == "SI"; }

    File<Almacen>& warehouse_;
    bool costedAsRead_ = false;
};

} // namespace

UPDATEALMACEN::UPDATEALMACEN()
    : UpdateForm("UPDATEALMACEN", layout(),
        { .insertTitle = "Agregando registro a Almacenes",
            .changeTitle = "Cambiando registro a Almacenes",
            .autoKey = "Almace01",
            .keyLabels = { { "Almace01", "Codigo" }, { "Almace02", "Nombre" } } })
{
    setRights("UpdateAlmacen", "Access|OK|Cancelar|Ayuda");
    // The store keeps a reference to this file, so it must be the form's own member and not a
    // copy.
    formOver(warehouses, std::make_unique<CostingFlagStore>(warehouses));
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
                      }) })
                .named(Sheet),
        }) };
}

} // namespace vlm::warehouse
