#pragma once

// Qt's headers come first: moc cannot read <compare> unless Qt has read it before.
// clang-format off
#include <QWidget>
// clang-format on

#include "dictionary/records/almacen.h"
#include "dictionary/records/articulo.h"
#include "shell/support/query/query_window.h"

namespace vlm::warehouse {

// "REPORTE DE PRECIOS DE COMPRA": the price in soles with IGV of every purchase line of a warehouse and
// article (0: all) over a range of dates, printed through REPPRECIOS_COMPRA; the window stays open.
class WINPRECIOS_COMPRA final : public QueryWindow {
    Q_OBJECT
public:
    enum Control {
        PickWarehouse = FirstControlName,
        WarehouseEntry,
        WarehouseName,
        PickArticle,
        ArticleEntry,
        ArticleName,
        FromCalendar,
        From,
        ToCalendar,
        To,
        Print,
        Leave,
    };
    static constexpr const char* Caption = "REPORTE DE PRECIOS DE COMPRA";

    WINPRECIOS_COMPRA();

    File<Almacen> warehouses;
    File<Articulo> articles;
    Long warehouse = 0;
    Long article = 0;
    Long from = 0;
    Long to = 0;
    String<40> LD_ALMNOM;
    String<40> LD_ARTNOM;

protected:
    void setUp() override;

private:
    static WindowLayout layout();
    void print();
};

} // namespace vlm::warehouse
