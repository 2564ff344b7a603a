#pragma once

// Qt's headers come first: moc cannot read <compare> unless Qt has read it before.
// clang-format off
#include <QWidget>
// clang-format on

#include "dictionary/records/articulo.h"
#include "dictionary/records/linea.h"
#include "warehouse/queries/windows/stock_run_window.h"

namespace vlm::warehouse {

// "REPORTE PARA LA TOMA DEL INVENTARIO GENERAL": the count sheet of every article with stock in a
// warehouse; with `daily`, "... DIARIO": of every article a range moved, whatever its stock, whose moved
// flags then show this run's articles. "SISTEMA :" "SI" prints the stock the system holds today; the
// default is a blind count. Printed through REPTOMA_INVENTARIO; the window stays open.
class WINTOMA_INVENTARIO : public StockRunWindow {
    Q_OBJECT
public:
    enum Control {
        PickWarehouse = FirstControlName,
        WarehouseEntry,
        WarehouseName,
        FromCalendar, // the daily sheet's dates
        From,
        ToCalendar,
        To,
        System,
        Print,
        Leave,
    };
    static constexpr const char* GeneralCaption = "REPORTE PARA LA TOMA DEL INVENTARIO GENERAL";
    static constexpr const char* DailyCaption = "REPORTE PARA LA TOMA DEL INVENTARIO DIARIO";

    explicit WINTOMA_INVENTARIO(bool daily = false);

    const bool daily;
    File<Linea> lines;
    File<Articulo> articles;
    Long from = 0;
    Long to = 0;
    String<2> LD_SISTEMA;

protected:
    void setUp() override;

private:
    static WindowLayout layout(bool daily);
    void print();
};

// The daily sheet, started by its own name.
class WINTOMA_INVENTARIO_DIARIO final : public WINTOMA_INVENTARIO {
public:
    WINTOMA_INVENTARIO_DIARIO()
        : WINTOMA_INVENTARIO(true)
    {
    }
};

} // namespace vlm::warehouse
