#pragma once

// Qt's headers come first: moc cannot read <compare> unless Qt has read it before.
// clang-format off
#include <QWidget>
// clang-format on

#include "warehouse/queries/windows/movement_query_window.h"

namespace vlm::sales {

// "REPORTES DE VENTAS": the boletas and facturas of a range by line or by document, printed by the
// movement reports at their sale price (mode 2).
class QUERY_VENTAS final : public warehouse::MovementQueryWindow {
    Q_OBJECT
public:
    static constexpr const char* Caption = "REPORTES DE VENTAS";
    // The price the movement reports print: the sales reports' sale price.
    static constexpr Long SalePriceMode = 2;
    QUERY_VENTAS();

protected:
    void setUp() override;
    void print() override;
};

// "REPORTE DE NOTAS DE CREDITO": the credit notes of a range by line in soles or one per note as stored.
class QUERY_NC final : public warehouse::MovementQueryWindow {
    Q_OBJECT
public:
    static constexpr const char* Caption = "REPORTE DE NOTAS DE CREDITO";
    QUERY_NC();

protected:
    void setUp() override;
    void print() override;
};

} // namespace vlm::sales
