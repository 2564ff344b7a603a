#pragma once

// Qt's headers come first: moc cannot read <compare> unless Qt has read it before.
#include <QString>

#include "dictionary/records/concesio.h"
#include "shell/support/form/update_form.h"

namespace vlm::concession {

// The form of one concessionaire. A new one is numbered last plus one and stored at once; the name is
// unique without regard to letter case. A changed code is carried into the concessionaire's menus.
class UPDATECONCESIO final : public UpdateForm {
    Q_OBJECT
public:
    enum Control { Sheet = FirstControlName, Code, Name };

    UPDATECONCESIO();

    File<Concesio> concessionaires;

private:
    static WindowLayout layout();
};

} // namespace vlm::concession
