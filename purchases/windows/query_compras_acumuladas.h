#pragma once

#include "dictionary/records/almacen.h"
#include "dictionary/records/contacto.h"
#include "shell/support/query/date_range_window.h"

namespace vlm::purchases {

// "COMPRAS MENSUALES": the quantities bought per supplier, article and unit, month by month over a range
// inside one year, optionally of one warehouse and one supplier, into the station's Kardex work file.
// Its parameters are its own; it closes once the file is written and stays when it could not be.
class QUERY_COMPRAS_ACUMULADAS final : public DateRangeWindow {
public:
    enum OwnControl {
        PickWarehouse = FirstOwnControl,
        WarehouseCode,
        WarehouseName,
        PickSupplier,
        SupplierCode,
        SupplierName,
    };

    QUERY_COMPRAS_ACUMULADAS();

    File<Almacen> warehouses;
    File<Contacto> suppliers;

protected:
    void setUp() override;
    void runOver(StdDate from, StdDate to) override;

private:
    static std::vector<ControlDecl> codes();

    Long warehouse_ = 0;
    Long supplier_ = 0;
    String<40> LD_ALMNOM;
    String<60> LD_CONNOM;
};

} // namespace vlm::purchases
