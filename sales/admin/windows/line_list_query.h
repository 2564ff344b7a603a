#pragma once

// Qt's headers come first: moc cannot read <compare> unless Qt has read it before.
// clang-format off
#include <QWidget>
// clang-format on

#include "dictionary/records/kardex.h"
#include "dictionary/records/linea.h"
#include "dictionary/records/repalm01.h"
#include "sales/admin/sales_selection.h"
#include "sales/admin/windows/sales_parameters.h"

namespace vlm::sales {

// The windows of the line reports: the sales of the product lines the user keeps in the list beside
// the parameters (warehouse, document type, client, range), the list kept with its form and emptied
// with "Eliminar &Todo". The sales counted are those of the configured sales transaction exactly.
class LineListQuery : public SalesQueryWindow {
    Q_OBJECT
public:
    enum Control {
        PickWarehouse = FirstControlName,
        WarehouseEntry,
        WarehouseName,
        PickDocument,
        DocumentEntry,
        DocumentName,
        PickClient,
        ClientEntry,
        ClientName,
        List,
        Insert,
        Change,
        Delete,
        DeleteAll,
        FromCalendar,
        From,
        ToCalendar,
        To,
        Run,
        Leave,
    };

    File<RepAlm01> listed;
    File<Linea> lines;

protected:
    // `runText` names the button that runs ("IMPRIMIR", "EXPORTAR").
    LineListQuery(std::string name, const char* rights, QString title, QString runText);

    void setUp() override;
    // The selection of a run, from the window's parameters.
    SalesSelection selection();
    // What the button that runs does, once the parameters are taken.
    virtual void run() = 0;
    // Whether the range lies forwards inside one calendar year, so that no month of one year falls into
    // the column of the same month of another; else the user is told, on the last date, and nothing
    // is written.
    bool oneYearRange();

private:
    static WindowLayout layout(QString title, QString runText);
    void emptyList();
};

} // namespace vlm::sales
