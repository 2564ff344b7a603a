#pragma once

// Qt's headers come first: moc cannot read <compare> unless Qt has read it before.
// clang-format off
#include <QWidget>
// clang-format on

#include "sales/documents/windows/typed_sale_form.h"

namespace vlm::sales {

// The header of an other sale: a sales document of the firm's entered by its type, series, typed number
// and amounts, without lines, stock or print. The typed IGV is kept as typed; the base, subtotal and total
// are worked out at OK. A typed number another sales document carries, or one the numbering of its type
// and series has still to hand out, is refused. It stays open to changes after annulment; credit and
// debit notes are refused, as their own windows keep them.
class UPDATECABOTRAS_VENTAS final : public TypedSaleForm {
    Q_OBJECT
public:
    UPDATECABOTRAS_VENTAS();
    static WindowLayout layout();

protected:
    bool admitsRequest() override;
    void primeFields() override;
    bool checkRecord() override;

private:
    bool numberRetyped() const;

    File<CabMov> others_;
    File<DetMov> lines_;
};

} // namespace vlm::sales
