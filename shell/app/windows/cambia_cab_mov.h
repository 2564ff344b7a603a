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
        Sheet = FirstControlName,
        Number,
        Date,
        Warehouse,
        Kind,
        Transaction,
        TransactionPick,
        ContactPick,
        Contact,
        ContactName,
        DocumentCode,
        Printed,
        Salesman,
        SalesmanPick,
        PurchaseType,
        PurchaseTypePick,
        SaleType,
        SaleTypePick,
        Currency,
        Total,
        Inflow,
        Outflow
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
