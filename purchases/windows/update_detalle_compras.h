#pragma once

// Qt's headers come first: moc cannot read <compare> unless Qt has read it before.
// clang-format off
#include <QWidget>
// clang-format on

#include "dictionary/records/catalogo.h"
#include "dictionary/records/linea.h"
#include "purchases/purchase_lines.h"
#include "warehouse/documents/windows/stock_line_form.h"

namespace vlm::purchases {

// What the purchase line form answers: the line as written, after every entry was accepted, with its
// catalogue cost, suggested sales price and names.
struct PurchaseLineAnswer {
    DetMov line;
    LinePricing pricing;
};

// A line of a purchase: the stock-in line with the last purchase price offered for a unit, the value
// in soles and the suggested sales price. A new line is refused without a sales price; each line
// stored, changed or deleted is one action that also keeps the supplier catalogue and the price list.
class UPDATEDETALLE_COMPRAS final : public warehouse::StockLineForm {
    Q_OBJECT
public:
    enum PurchaseControl { CurrencySymbol = Number + 1, SalePriceLabel, SalePrice };

    UPDATEDETALLE_COMPRAS();

    File<Catalogo> cat;
    File<Linea> lin;

    Real LD_VENTA = 0;
    String<3> LD_MONEDA;

protected:
    void primeFields() override;
    void windowOpened() override;
    void refreshWindow() override;
    bool checkEntry(int control) override;
    bool checkRecord() override;
    std::any answerRecord() override;
    void setLineValues() override;

private:
    void offerLastPurchasePrice();
    void priceForSale();

    bool salePriceShown_ = false;
};

} // namespace vlm::purchases
