#pragma once

// Qt's headers come first: moc cannot read <compare> unless Qt has read it before.
// clang-format off
#include <QWidget>
// clang-format on

#include "sales/documents/windows/typed_sale_browse.h"

namespace vlm::sales {

// The credit notes from a date on, newest first, whichever window entered them: a note by text is added,
// changed and deleted through its header form, printed under its legal number (which applies it to the
// receivable of the factura it corrects) and annulled, which takes that application back.
class BROWSENC_TEXTO final : public TypedSaleBrowse {
    Q_OBJECT
public:
    BROWSENC_TEXTO();
    static const TypedSaleList& list();

protected:
    bool listed() const override;
    warehouse::ActionResult annul(Long nromov, StdDate day) override;
};

} // namespace vlm::sales
