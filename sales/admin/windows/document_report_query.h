#pragma once

// Qt's headers come first: moc cannot read <compare> unless Qt has read it before.
// clang-format off
#include <QWidget>
// clang-format on

#include "dictionary/records/articulo.h"
#include "dictionary/records/linea.h"
#include "dictionary/records/transac.h"
#include "dictionary/records/unidades.h"
#include "sales/admin/sales_selection.h"
#include "sales/admin/windows/sales_parameters.h"

namespace vlm::sales {

// The windows of the document reports (sales, credit notes): the parameters of the documents and of
// their lines, the report type, and IMPRIMIR, which fills the station's Kardex work file and prints it;
// the window stays open.
class DocumentReportQuery : public SalesQueryWindow {
    Q_OBJECT
public:
    enum Control {
        PickWarehouse = FirstControlName,
        WarehouseEntry,
        WarehouseName,
        MovementKind,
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

    File<Transac> transactions;
    File<Linea> lines;
    File<Articulo> articles;
    File<Unidades> units;

    String<3> line;
    Long article = 0;
    Long unit = 0;
    String<10> reportType;
    String<40> LD_TRANOM;
    String<40> LD_LINNOM;
    String<40> LD_ARTNOM;
    String<40> LD_UNDNOM;

protected:
    DocumentReportQuery(std::string name, const char* rights, QString title);

    bool detailed() const { return reportType == Detailed; }
    // The lines a run keeps, by the window's line, article and unit.
    void narrowLines(SalesSelection& selection) const;
    // What IMPRIMIR does once the parameters are taken.
    virtual void print() = 0;

private:
    static WindowLayout layout(QString title);
};

} // namespace vlm::sales
