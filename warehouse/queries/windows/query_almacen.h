#pragma once

// Qt's headers come first: moc cannot read <compare> unless Qt has read it before.
// clang-format off
#include <QWidget>
// clang-format on

#include "dictionary/records/almacen.h"
#include "dictionary/records/articulo.h"
#include "dictionary/records/contacto.h"
#include "dictionary/records/document.h"
#include "dictionary/records/linea.h"
#include "dictionary/records/transac.h"
#include "dictionary/records/unidades.h"
#include "shell/support/query/query_window.h"
#include "warehouse/queries/movement_report.h"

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

// The stock movements of a range, of one direction, warehouse, transaction, document type, contact,
// product line, article and unit (each 0 or blank for all), listed line by line or one row a movement
// by the movement reports (REPALMACEN_DETALLADO, REPALMACEN_RESUMIDO); the window stays open. The
// transaction and contact lists offer the direction and contact kind chosen here. Every choice is the
// window's own and left for the windows opened later at each run (D1).
class QUERY_ALMACEN final : public QueryWindow {
    Q_OBJECT
public:
    enum Control {
        PickWarehouse = FirstControlName,
        WarehouseEntry,
        WarehouseName,
        Direction,
        PickTransaction,
        TransactionEntry,
        TransactionName,
        PickDocument,
        DocumentEntry,
        DocumentName,
        ContactKind,
        PickContact,
        ContactEntry,
        ContactName,
        PickLine,
        LineEntry,
        LineName,
        PickArticle,
        ArticleEntry,
        ArticleName,
        PickUnit,
        UnitEntry,
        UnitName,
        FromCalendar,
        From,
        ToCalendar,
        To,
        ReportType,
        Print,
        Leave,
    };
    static constexpr const char* Detailed = "DETALLADO";

    explicit QUERY_ALMACEN(const MovementQueryKind& kind = WarehouseMovements);

    File<Almacen> warehouses;
    File<Transac> transactions;
    File<Document> documents;
    File<Contacto> contacts;
    File<Linea> lines;
    File<Articulo> articles;
    File<Unidades> units;

    Long warehouse = 0;
    String<10> direction;
    Long transaction = 0;
    String<2> document;
    String<10> contactKind;
    Long contact = 0;
    String<3> line;
    Long article = 0;
    Long unit = 0;
    Long from = 0;
    Long to = 0;
    String<10> reportType;
    String<40> LD_ALMNOM;
    String<40> LD_TRANOM;
    String<40> LD_DOCNOM;
    String<60> LD_CONNOM;
    String<40> LD_LINNOM;
    String<40> LD_ARTNOM;
    String<40> LD_UNDNOM;

    // What the price column holds in the report of a run: the last purchase (3) here, or the document's
    // price, a purchase's (1) when the purchase transaction is chosen, else a cost (0).
    Long reportMode() const;

protected:
    void setUp() override;

private:
    static WindowLayout layout(const char* title);
    void bindParameters();
    void lookUpCodes();
    void print();

    const MovementQueryKind& kind_;
};

} // namespace vlm::warehouse
