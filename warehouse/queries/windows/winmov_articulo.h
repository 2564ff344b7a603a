#pragma once

// Qt's headers come first: moc cannot read <compare> unless Qt has read it before.
// clang-format off
#include <QWidget>
// clang-format on

#include "dictionary/records/articulo.h"
#include "warehouse/queries/windows/stock_run_window.h"

namespace vlm::warehouse {

// "MOVIMIENTOS DEL ARTICULO": the quantity card of one article in a warehouse (0: every warehouse merged)
// over a range of dates, printed through REPMOV_ARTICULO; the article's lines take their header's date.
// The window stays open for another run.
class WINMOV_ARTICULO final : public StockRunWindow {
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
    static constexpr const char* Caption = "MOVIMIENTOS DEL ARTICULO";

    WINMOV_ARTICULO();

    File<Articulo> articles;
    Long article = 0;
    Long from = 0;
    Long to = 0;
    String<40> LD_ARTNOM;

protected:
    void setUp() override;

private:
    static WindowLayout layout();
    void print();
};

} // namespace vlm::warehouse
