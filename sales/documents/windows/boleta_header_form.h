#pragma once

// Qt's headers come first: moc cannot read <compare> unless Qt has read it before.
// clang-format off
#include <QWidget>
// clang-format on

#include "dictionary/records/almacen.h"
#include "dictionary/records/cabmov.h"
#include "dictionary/records/cctacte.h"
#include "dictionary/records/contacto.h"
#include "dictionary/records/document.h"
#include "dictionary/records/tipovtas.h"
#include "dictionary/records/venclien.h"
#include "dictionary/records/vendedor.h"
#include "shell/support/form/update_form.h"

namespace vlm::sales {

// Reads the warehouse, client, condition and salesman a sales header names, to show their names beside
// the codes; a code that names nothing shows a blank name.
void readSaleHeaderNames(
    const CabMov& header, File<Almacen>& alm, File<Contacto>& con, File<TipoVtas>& tvt, File<Vendedor>& ven);

// The header of a boleta. A new one is numbered at once (its lines hang from the number) and starts
// from the configuration with the legal number peeked for its series; a client who owes the firm ends
// the form, leaving nothing, unless created today; the client's condition and salesman fill empty
// ones. A change is written with totals recomputed from the lines, and a new warehouse or date moves
// the stock its lines took. A printed boleta opens for nothing; an annulled one may still change.
class UPDATECABECERA_BOLETAS final : public UpdateForm {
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
        SalesmanPick
    };

    UPDATECABECERA_BOLETAS();
    static WindowLayout layout();

    File<Almacen> alm;
    File<CabMov> cab;
    File<CCtaCte> ccc;
    File<Contacto> con;
    File<Document> doc;
    File<TipoVtas> tvt;
    File<VenClien> vnc;
    File<Vendedor> ven;

protected:
    bool admitsRequest() override;
    void primeFields() override;
    void refreshWindow() override;
    bool checkEntry(int control) override;

private:
    bool clientMayBuy();
};

} // namespace vlm::sales
