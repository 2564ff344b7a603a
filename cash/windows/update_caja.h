#pragma once

// Qt's headers come first: moc cannot read <compare> unless Qt has read it before.
// clang-format off
#include <QString>
// clang-format on

#include "dictionary/records/caja.h"
#include "shell/support/form/update_form.h"

namespace vlm::cash {

// Renames a box. Boxes are not added or deleted by hand: such a request is refused with the standard
// warning, without opening the window. A name another box has is refused before anything is written.
class UPDATECAJA final : public UpdateForm {
    Q_OBJECT
public:
    enum Control { Sheet = FirstControlName, Code, Name };

    UPDATECAJA();

    File<Caja> boxes;

protected:
    bool admitsRequest() override;
    bool checkRecord() override;

private:
    static WindowLayout layout();
};

} // namespace vlm::cash
