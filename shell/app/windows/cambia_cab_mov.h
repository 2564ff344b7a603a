#pragma once

#include "dictionary/records/almacen.h"
#include "dictionary/records/cabmov.h"
#include "dictionary/records/contacto.h"
#include "dictionary/records/document.h"
#include "dictionary/records/moneda.h"
#include "dictionary/records/tipocomp.h"
#include "dictionary/records/tipovtas.h"
#include "dictionary/records/transac.h"
#include "dictionary/records/vendedor.h"
#include "shell/support/form/update_form.h"

namespace vlm {

// A movement header written field by field as typed: totals, flags and numbers are taken as they are,
// whatever the document's state; a changed movement number is carried into its lines and accounts.
class CAMBIACABMOV final : public UpdateForm {
public:
    enum Control {
        Sheet = 1,
        GeneralTab,
        Number = 4,
        Date = 6,
        DocumentDate = 8,
        Warehouse = 10,
        Kind = 11,
        TransactionKind = 15,
        Transaction = 17,
        TransactionPick,
        TransactionName,
        ContactKind = 21,
        ContactPick = 23,
        Contact,
        ContactName,
        DocumentCode = 27,
        Series = 29,
        DocumentNumber = 31,
        Annulled = 39,
        Printed = 43,
        Salesman = 47,
        SalesmanPick,
        SalesmanName,
        PurchaseType = 51,
        PurchaseTypePick,
        PurchaseTypeName,
        SaleType = 55,
        SaleTypePick,
        SaleTypeName,
        AmountsTab = 58,
        Currency = 60,
        Total = 82,
        NoteTab = 83,
        Note = 85,
    };

    CAMBIACABMOV();
    static WindowLayout layout();

    File<Almacen> alm;
    File<CabMov> cab;
    File<Contacto> con;
    File<Document> doc;
    File<Moneda> mon;
    File<TipoComp> tco;
    File<TipoVtas> tvt;
    File<Transac> tra;
    File<Vendedor> ven;

protected:
    void primeFields() override;
    void refreshWindow() override;
    bool checkEntry(int number) override;
};

} // namespace vlm
