#pragma once

// Qt's headers come first: moc cannot read <compare> unless Qt has read it before.
// clang-format off
#include <QWidget>
// clang-format on

#include "warehouse/queries/movement_report.h"
#include "warehouse/queries/windows/movement_query_window.h"

namespace vlm::warehouse {

// What tells the two movement report windows apart: their names, what they open on and how they price.
struct MovementQueryKind {
    const char* procedure;
    const char* rightName;
    const char* title;
    const char* direction; // "INGRESO" or "SALIDA"
    const char* contactKind; // "PROVEEDOR" or "CLIENTE"
    MovementPricing pricing;
};
extern const MovementQueryKind WarehouseMovements; // QUERY_ALMACEN: the documents' own prices
extern const MovementQueryKind LastPurchaseMovements; // QUERY_ULTIMACOMPRA: each line at its last purchase

// The stock movements chosen in the window, listed line by line or one row a movement by the movement
// reports (REPALMACEN_DETALLADO, REPALMACEN_RESUMIDO), priced as its kind says.
class QUERY_ALMACEN final : public MovementQueryWindow {
    Q_OBJECT
public:
    explicit QUERY_ALMACEN(const MovementQueryKind& kind = WarehouseMovements);

    // What the price column holds in the report of a run: the last purchase (3) here, or the document's
    // price, a purchase's (1) when the purchase transaction is chosen, else a cost (0).
    Long reportMode() const;

protected:
    void setUp() override;
    void print() override;

private:
    const MovementQueryKind& kind_;
};

} // namespace vlm::warehouse
