#pragma once

// Qt's headers come first: moc cannot read <compare> unless Qt has read it before.
// clang-format off
#include <QWidget>
// clang-format on

#include "dictionary/records/almacen.h"
#include "dictionary/records/cabmov.h"
#include "dictionary/records/contacto.h"
#include "dictionary/records/document.h"
#include "dictionary/records/moneda.h"
#include "dictionary/records/tipocomp.h"
#include "dictionary/records/transac.h"
#include "shell/support/form/update_form.h"

namespace vlm::purchases {

// The header of a purchase: the supplier's own document, its currency and rate, whether its prices
// include IGV, its discount, condition and receiving warehouse. A new header is numbered at once;
// a change rewrites the purchase's lines, catalogue, missing prices and totals with the stock in one
// action; a deletion is shown and done at OK, refused while lines remain. A printed or annulled
// purchase opens for nothing.
class UPDATECABECERA_COMPRAS final : public UpdateForm {
    Q_OBJECT
public:
    enum Control {
        Sheet = FirstControlName,
        Number,
        Date,
        ContactKind,
        ContactPick,
        Contact,
        DocumentPick,
        DocumentCode,
        Series,
        DocumentNumber,
        DocumentDate,
        CurrencyPick,
        Currency,
        Rate,
        TaxIncluded,
        Discount,
        ConditionPick,
        Condition,
        WarehousePick,
        Warehouse,
        Note
    };

    UPDATECABECERA_COMPRAS();
    static WindowLayout layout();

    File<Almacen> alm;
    File<CabMov> cab;
    File<Contacto> con;
    File<Document> doc;
    File<Moneda> mon;
    File<TipoComp> tco;
    File<Transac> tra;

protected:
    bool admitsRequest() override;
    void primeFields() override;
    void windowOpened() override;
    void refreshWindow() override;
    bool checkEntry(int control) override;
    bool checkRecord() override;

private:
    void takeSuppliersCondition();
};

} // namespace vlm::purchases
