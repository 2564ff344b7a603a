#pragma once

// Qt's headers come first: moc cannot read <compare> unless Qt has read it before.
// clang-format off
#include <QWidget>
// clang-format on

#include "sales/documents/windows/sale_header_form.h"

namespace vlm::sales {

// The header of a debit note by text: its concept and its typed taxed and exempt bases, whose amounts
// are worked out at OK, and the factura it adds to, whose client (with the client's condition and
// salesman) fills what the note lacks. A new note is numbered at once and peeks the next "ND" number
// of series 1. A printed note opens for nothing; a note whose receivable exists is not deleted.
class UPDATECABND final : public SaleHeaderForm {
    Q_OBJECT
public:
    enum NoteControl {
        RefCode = ReferenceCode,
        RefSeries = ReferenceSeries,
        RefNumber = ReferenceNumber,
        Concept = FirstOwnControl,
        ExemptBase,
        TaxedBase
    };

    UPDATECABND();
    static WindowLayout layout();

    File<CabMov> referenced; // the document the note refers to, read apart from the note's own buffer

protected:
    bool admitsRequest() override;
    void primeFields() override;
    bool checkEntry(int control) override;
    bool checkRecord() override;
};

} // namespace vlm::sales
