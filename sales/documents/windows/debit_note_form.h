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

// The header of a debit note by text: its concept and its typed taxed and exempt bases, whose amounts
// are worked out at OK, and the factura it adds to, whose client (with the client's condition and
// salesman) fills what the note lacks. A new note is numbered at once and peeks the next "ND" number
// of series 1. A printed note opens for nothing; a note whose receivable exists is not deleted.
class UPDATECABND final : public UpdateForm {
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
        RefCode,
        RefSeries,
        RefNumber,
        ContactKind,
        Contact,
        ContactPick,
        Condition,
        ConditionPick,
        Salesman,
        SalesmanPick,
        Concept,
        ExemptBase,
        TaxedBase
    };

    UPDATECABND();
    static WindowLayout layout();

    File<Almacen> alm;
    File<CabMov> cab;
    File<CabMov> referenced; // the document the note refers to, read apart from the note's own buffer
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
    bool checkRecord() override;
};

} // namespace vlm::sales
