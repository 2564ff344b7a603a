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
#include "dictionary/records/transac.h"
#include "shell/support/form/update_form.h"

namespace vlm::warehouse {

// The header of a remission guide. A new one is numbered at once (its lines hang from the number) and
// starts from the configuration: the guide series, its next legal number as it stands now (the print
// takes the true one), the departure point and the transport. A client who owes the firm ends the form,
// leaving nothing of a new guide, unless created today; a client who may receive fills an empty arrival
// address with the client's usual one. A printed or annulled guide opens for nothing.
class UPDATECABECERA_GUIAS final : public UpdateForm {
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
        Transaction,
        TransactionPick,
        ContactKind,
        Contact,
        ContactPick,
        Arrival,
        Note,
        Departure,
        Transport,
        Order
    };

    UPDATECABECERA_GUIAS();
    static WindowLayout layout();

    File<Almacen> alm;
    File<CabMov> cab;
    File<CCtaCte> ccc;
    File<Contacto> con;
    File<Document> doc;
    File<Transac> tra;

protected:
    void setUp() override;
    bool admitsRequest() override;
    void primeFields() override;
    void refreshWindow() override;
    bool checkEntry(int control) override;

private:
    bool contactMayReceive();
};

} // namespace vlm::warehouse
