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

// How a sales header form looks up the condition and the salesman.
enum class SaleCodes {
    Listed, // a code the file does not hold is refused once its pick list is cancelled
    Picked, // a code not found passes only when picked from its list
};

// What the header forms of sales documents share: the warehouse (where the layout shows one), the
// legal document, the client, the condition and the salesman, each looked up with its pick list and its
// name shown beside it, and a change written by the document kind's own header action. A kind's own
// controls are named from FirstOwnControl on.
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
        ReferenceNumber,
        FirstOwnControl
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
    // A form that names its own store (formOver) and the entries its history fills.
    SaleHeaderForm(std::string name, WindowLayout layout, const char* rightName, SaleCodes codes = SaleCodes::Listed);

    // The dialog: number and date, warehouse, document, the corrected document's rows when asked for,
    // client, condition and salesman, on the one tab "General".
    static WindowLayout saleHeaderLayout(bool namesReference);
    // The rows a kind lays out in its own order.
    static std::vector<ControlDecl> warehouseRows();
    static std::vector<ControlDecl> referenceRows(const char* prompt, const char* tip = "Documento");
    // The client, condition and salesman rows.
    static std::vector<ControlDecl> partyRows(const char* salesmanPicture = "@s40");

    // Ctrl+' fills these entries, those the layout shows.
    void keepHistoryOnNames(std::initializer_list<int> names);

    void refreshWindow() override;
};

} // namespace vlm::sales
