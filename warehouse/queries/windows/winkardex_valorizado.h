#pragma once

// Qt's headers come first: moc cannot read <compare> unless Qt has read it before.
// clang-format off
#include <QWidget>
// clang-format on

#include "dictionary/records/almacen.h"
#include "dictionary/records/articulo.h"
#include "dictionary/records/linea.h"
#include "shell/support/query/query_window.h"

namespace vlm::warehouse {

// "KARDEX VALORIZADO": the stock card of a warehouse (0: every warehouse merged, unvalued), a product
// line and an article (blank or 0: all) over a range of dates, left in the station's Kardex work file
// and printed; the window stays open for another run.
class WINKARDEX_VALORIZADO final : public QueryWindow {
    Q_OBJECT
public:
    enum Control {
        PickWarehouse = FirstControlName,
        WarehouseEntry,
        WarehouseName,
        PickLine,
        LineEntry,
        LineName,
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
    static constexpr const char* Caption = "KARDEX VALORIZADO";

    WINKARDEX_VALORIZADO();

    File<Almacen> warehouses;
    File<Linea> lines;
    File<Articulo> articles;

    Long warehouse = 0;
    String<3> line;
    Long article = 0;
    Long from = 0;
    Long to = 0;
    String<40> LD_ALMNOM;
    String<40> LD_LINNOM;
    String<40> LD_ARTNOM;

protected:
    void setUp() override;

private:
    static WindowLayout layout();
    void print();
};

} // namespace vlm::warehouse
