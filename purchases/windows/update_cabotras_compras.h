#pragma once

// Qt's headers come first: moc cannot read <compare> unless Qt has read it before.
// clang-format off
#include <QWidget>
// clang-format on

#include "purchases/windows/purchase_header_form.h"

namespace vlm::purchases {

// An other purchase: the supplier's document typed by its taxed and exempt bases and its IGV, with no
// lines. OK sums its totals from what was typed; a deletion is shown and done at OK, refused while an
// account hangs from it.
class UPDATECABOTRAS_COMPRAS final : public PurchaseHeaderForm {
    Q_OBJECT
public:
    UPDATECABOTRAS_COMPRAS();
    static WindowLayout layout();
};

} // namespace vlm::purchases
