#pragma once

// Qt's headers come first: moc cannot read <compare> unless Qt has read it before.
// clang-format off
#include <QWidget>
// clang-format on

#include "warehouse/queries/windows/stock_run_window.h"

namespace vlm::warehouse {

// "MOVIMIENTO DIARIO": the quantity cards of every article a range moved in a warehouse (0: any, every
// warehouse merged), printed through REPMOV_ARTICULO; the articles' lines take their header's date and
// the moved flags show this run's articles. The window stays open for another run.
class WINMOVIMIENTO_DIARIO final : public StockRunWindow {
    Q_OBJECT
public:
    enum Control {
        PickWarehouse = FirstControlName,
        WarehouseEntry,
        WarehouseName,
        FromCalendar,
        From,
        ToCalendar,
        To,
        Print,
        Leave,
    };
    static constexpr const char* Caption = "MOVIMIENTO DIARIO";

    WINMOVIMIENTO_DIARIO();

    Long from = 0;
    Long to = 0;

protected:
    void setUp() override;

private:
    static WindowLayout layout();
    void print();
};

} // namespace vlm::warehouse
