#pragma once

// Qt's headers come first: moc cannot read <compare> unless Qt has read it before.
// clang-format off
#include <QWidget>
// clang-format on

#include "dictionary/records/almacen.h"
#include "dictionary/records/cabmov.h"
#include "dictionary/records/contacto.h"
#include "dictionary/records/document.h"
#include "dictionary/records/tipovtas.h"
#include "dictionary/records/venclien.h"
#include "dictionary/records/vendedor.h"
#include "shell/support/form/update_form.h"
#include "warehouse/documents/windows/stock_document_stores.h"

namespace vlm::sales {

// Reads the warehouse, client, condition and salesman a sales header names, to show their names beside
// the codes; a code that names nothing shows a blank name.
void readSaleHeaderNames(
    const CabMov& header, File<Almacen>& alm, File<Contacto>& con, File<TipoVtas>& tvt, File<Vendedor>& ven);

// What the header forms of sales documents share: the warehouse, the legal document, the client, the
// condition and the salesman, each looked up with its pick list and its name shown beside it, and a
// change written by the document kind's own header action.
class SaleHeaderForm : public UpdateForm {
    Q_OBJECT
public:
    enum Control {
        Sheet = FirstControlName,
        Number,
        Date,
        Warehouse,
        WarehousePick,
        DocumentCode,
        DocumentPick,
        Series,
        DocumentNumber,
        ContactKind,
        Contact,
        ContactPick,
        Condition,
        ConditionPick,
        Salesman,
        SalesmanPick,
        ReferenceCode, // only where the document names the one it corrects
        ReferenceSeries,
        ReferenceNumber
    };

    File<Almacen> alm;
    File<CabMov> cab;
    File<Contacto> con;
    File<Document> doc;
    File<TipoVtas> tvt;
    File<VenClien> vnc;
    File<Vendedor> ven;

protected:
    SaleHeaderForm(const char* name, WindowLayout layout, warehouse::HeaderChange change);
    // The dialog: number and date, warehouse, document, the corrected document's rows when asked for,
    // client, condition and salesman, on the one tab "General".
    static WindowLayout saleHeaderLayout(bool namesReference);

    void refreshWindow() override;
};

} // namespace vlm::sales
