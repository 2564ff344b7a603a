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

namespace vlm::sales {

// The header of a credit note by items. A new one is numbered at once (its lines hang from the number)
// and starts in series 1 with the number peeked for it, correcting an invoice; typing the invoice's
// number fills an empty client, condition and salesman from it. No debtor check: a note lowers what
// the client owes. A change is written with totals recomputed from the lines. A printed note opens for
// nothing, and a note by text opens for no change.
class UPDATECABNC_ITEMS final : public UpdateForm {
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
        ReferenceCode,
        ReferenceSeries,
        ReferenceNumber,
        ContactKind,
        Contact,
        ContactPick,
        Condition,
        ConditionPick,
        Salesman,
        SalesmanPick
    };

    UPDATECABNC_ITEMS();
    static WindowLayout layout();

    File<Almacen> alm;
    File<CabMov> cab;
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
    File<CabMov> refs_; // the referenced document, apart from the note being edited
};

} // namespace vlm::sales
