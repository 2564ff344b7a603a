#pragma once

// Qt's headers come first: moc cannot read <compare> unless Qt has read it before.
// clang-format off
#include <QWidget>
// clang-format on

#include "dictionary/records/almacen.h"
#include "dictionary/records/articulo.h"
#include "dictionary/records/krdexres.h"
#include "dictionary/records/linea.h"
#include "masters/windows/highlighted_row_follower.h"
#include "shell/support/browse/browse_procedure.h"
#include "warehouse/queries/stock_balances.h"

#include <vector>

namespace vlm::warehouse {

// "CONSULTA EXISTENCIAS GENERAL": every stock balance, by warehouse, line and article, or those of one
// warehouse, one line (in any case) or one article, with the value of what the tab lists. The warehouse
// and line tabs list the warehouse or line last picked here (none until then); the article tab lists the
// article of the row highlighted last, or the one picked. A pick list closed without choosing still
// hands over the record it highlighted last. Nothing is written: Agregar, Cambiar and Eliminar only read
// the list again.
class BROWSEKRDEXRES final : public BrowseProcedure {
    Q_OBJECT
public:
    enum Control {
        List = FirstControlName,
        Insert,
        Change,
        Delete,
        Total,
        Sheet,
        PickWarehouse,
        PickLine,
        PickArticle,
        Close,
        Help,
    };
    enum Tab { General = 1, ByWarehouse, ByLine, ByArticle };

    BROWSEKRDEXRES();

    File<KrdexRes> balances;
    File<Articulo> articles;
    File<Almacen> warehouses;
    File<Linea> lines;

    Real LD_TOTAL = 0;

protected:
    void refreshWindow() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    static WindowLayout layout();
    void readAgain();
    void sumTab(bool forced);

    masters::HighlightedRowFollower follower_ { *this };
    std::vector<FieldValue> summedOver_; // the tab and range LD_TOTAL was summed over
    UnitAbbreviations units_;
    bool unitsRead_ = false;
};

} // namespace vlm::warehouse
