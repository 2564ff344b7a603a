#pragma once

// Qt's headers come first: moc cannot read <compare> unless Qt has read it before.
// clang-format off
#include <QWidget>
// clang-format on

#include "dictionary/records/almacen.h"
#include "dictionary/records/transac.h"
#include "purchases/windows/purchase_header_form.h"

namespace vlm::purchases {

// The header of a purchase entered line by line: besides what every purchase header holds, whether
// its prices include IGV, its discount and receiving warehouse. A change rewrites the purchase's lines,
// catalogue, missing prices and totals with the stock in one action; a deletion is shown and done at
// OK, refused while lines remain.
class UPDATECABECERA_COMPRAS final : public PurchaseHeaderForm {
    Q_OBJECT
public:
    UPDATECABECERA_COMPRAS();
    static WindowLayout layout();

    File<Almacen> alm;
    File<Transac> tra;

protected:
    void refreshWindow() override;
};

} // namespace vlm::purchases
