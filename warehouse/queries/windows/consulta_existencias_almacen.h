#pragma once

// Qt's headers come first: moc cannot read <compare> unless Qt has read it before.
// clang-format off
#include <QWidget>
// clang-format on

#include "dictionary/records/almacen.h"
#include "dictionary/records/articulo.h"
#include "dictionary/records/equivale.h"
#include "dictionary/records/krdexres.h"
#include "dictionary/records/linea.h"
#include "masters/stock_split.h"
#include "shell/support/browse/browse_procedure.h"
#include "warehouse/queries/stock_balances.h"

namespace vlm::warehouse {

// What tells the two stock windows of a warehouse apart.
struct WarehouseStockKind {
    const char* procedure;
    const char* rightName;
    bool showsTotal; // the value of the balances listed
    double printAbove; // the report leaves out balances at or below this
    StockSplit::Rule split;
};
extern const WarehouseStockKind PlainWarehouseStock; // CONSULTA_EXISTENCIAS_ALMACEN
extern const WarehouseStockKind ValuedWarehouseStock; // CONSULTA_EXISTENCIAS_ALMACEN_VALOR

// "CONSULTA EXISTENCIAS POR ALMACEN": the balances of one warehouse, optionally of one line, with the
// value of each; Imprimir prints every line of the warehouse, Equivale splits the highlighted balance
// over its article's units and shows the split. The window opens on the firm's warehouse and every line;
// what is chosen here is left for later windows (D1).
class CONSULTA_EXISTENCIAS_ALMACEN final : public BrowseProcedure {
    Q_OBJECT
public:
    enum Control {
        PickWarehouse = FirstControlName,
        WarehouseEntry,
        WarehouseName,
        PickLine,
        LineEntry,
        LineName,
        List,
        Total,
        Print,
        Split,
        Leave,
    };
    static constexpr const char* Caption = "CONSULTA EXISTENCIAS POR ALMACEN";

    explicit CONSULTA_EXISTENCIAS_ALMACEN(const WarehouseStockKind& kind = PlainWarehouseStock);

    File<KrdexRes> balances;
    File<Articulo> articles;
    File<Almacen> warehouses;
    File<Linea> lines;

    Long warehouse = 0;
    String<3> line;
    String<40> LD_ALMNOM;
    String<40> LD_LINNOM;
    Real LD_TOTAL = 0;

protected:
    void setUp() override;
    void initializeWindow() override;
    void refreshWindow() override;

private:
    static WindowLayout layout(bool showsTotal);
    std::vector<FieldValue> shownRange() const;
    void warehouseChosen(bool typed);
    bool readWarehouseName();
    void lineChosen(bool typed);
    template <class R, class Code>
    bool choose(
        File<R>& file, const char* key, Code R::*field, Code& code, const char* pickList, bool typed, bool blank);
    void shown();
    void print();
    void split();

    const WarehouseStockKind& kind_;
    File<Equivale> splits_; // the split writes through a handle of its own
    std::vector<FieldValue> totalOf_; // the range LD_TOTAL was summed over
    UnitAbbreviations units_;
    bool unitsRead_ = false;
};

} // namespace vlm::warehouse
