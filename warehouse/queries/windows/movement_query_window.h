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

namespace vlm::warehouse {

// The windows that choose stock movements for a report (the warehouse's own movement reports, the
// sales and credit note reports): a range, one direction, warehouse, transaction, document type,
// contact, product line, article and unit (each 0 or blank for all) and the report type; IMPRIMIR runs
// the window's print() with the parameters taken, and the window stays open. The transaction and
// contact lists offer the direction and contact kind chosen here. Every choice is the window's own and
// left for the windows opened later at each run (D1); each window primes its own in setUp().
class MovementQueryWindow : public QueryWindow {
    Q_OBJECT
public:
    enum Control {
        PickWarehouse = FirstControlName,
        WarehouseEntry,
        WarehouseName,
        MovementKind,
        Direction = MovementKind,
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

    File<Almacen> warehouses;
    File<Transac> transactions;
    File<Document> documents;
    File<Contacto> contacts;
    File<Linea> lines;
    File<Articulo> articles;
    File<Unidades> units;

    Long warehouse = 0;
    String<10> movementKind; // "INGRESO" or "SALIDA"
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

protected:
    MovementQueryWindow(std::string name, const char* rightName, QString title);

    bool detailed() const { return reportType == Detailed; }
    // What IMPRIMIR does once the parameters are taken.
    virtual void print() = 0;

private:
    static WindowLayout layout(QString title);
    void bindParameters();
    void lookUpCodes();
};

} // namespace vlm::warehouse
