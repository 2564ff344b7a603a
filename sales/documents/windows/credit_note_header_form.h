#pragma once

// Qt's headers come first: moc cannot read <compare> unless Qt has read it before.
// clang-format off
#include <QWidget>
// clang-format on

#include "sales/documents/windows/sale_header_form.h"

namespace vlm::sales {

// The header of a credit note by items. A new one is numbered at once (its lines hang from the number)
// and starts in series 1 with the number peeked for it, correcting an invoice; typing the invoice's
// number fills an empty client, condition and salesman from it. No debtor check: a note lowers what
// the client owes. A change is written with totals recomputed from the lines. A printed note opens for
// nothing, and a note by text opens for no change.
class UPDATECABNC_ITEMS final : public SaleHeaderForm {
    Q_OBJECT
public:
    UPDATECABNC_ITEMS();
    static WindowLayout layout() { return saleHeaderLayout(true); }

protected:
    bool admitsRequest() override;
    void primeFields() override;
    bool checkEntry(int control) override;

private:
    File<CabMov> refs_; // the referenced document, apart from the note being edited
};

} // namespace vlm::sales
