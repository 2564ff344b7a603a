#pragma once

// Qt's headers come first: moc cannot read <compare> unless Qt has read it before.
// clang-format off
#include <QWidget>
// clang-format on

#include "dictionary/records/cctacte.h"
#include "sales/documents/windows/sale_header_form.h"

namespace vlm::sales {

// The header of a boleta. A new one is numbered at once (its lines hang from the number) and starts
// from the configuration with the legal number peeked for its series; a client who owes the firm ends
// the form, leaving nothing, unless created today; the client's condition and salesman fill empty
// ones. A change is written with totals recomputed from the lines, and a new warehouse or date moves
// the stock its lines took. A printed boleta opens for nothing; an annulled one may still change.
class UPDATECABECERA_BOLETAS final : public SaleHeaderForm {
    Q_OBJECT
public:
    UPDATECABECERA_BOLETAS();
    static WindowLayout layout() { return saleHeaderLayout(false); }

    File<CCtaCte> ccc;

protected:
    bool admitsRequest() override;
    void primeFields() override;
    bool checkEntry(int control) override;

private:
    bool clientMayBuy();
};

} // namespace vlm::sales
