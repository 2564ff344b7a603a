#pragma once

// Qt's headers come first: moc cannot read <compare> unless Qt has read it before.
// clang-format off
#include <QWidget>
// clang-format on

#include "sales/documents/windows/typed_sale_form.h"

namespace vlm::sales {

// The header of a credit note whose body is a text: the concept, the taxed base (BI alone) and the
// exempt base are typed, the IGV and totals worked out at OK. A new note shows the number peeked for its
// series; the factura it corrects fills an empty client and then the client's condition and salesman,
// read through a handle of the form's own so that nothing typed is lost. A printed note opens for
// nothing, and a note by items is refused: its totals come from its lines.
class UPDATECABNC_TEXTO final : public TypedSaleForm {
    Q_OBJECT
public:
    UPDATECABNC_TEXTO();
    static WindowLayout layout();

protected:
    bool admitsRequest() override;
    void primeFields() override;
    bool checkEntry(int control) override;
    bool checkRecord() override;

private:
    File<CabMov> referenced_;
};

} // namespace vlm::sales
