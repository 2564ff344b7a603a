#pragma once

// Qt's headers come first: moc cannot read <compare> unless Qt has read it before.
#include <QString>

#include "dictionary/records/moneda.h"
#include "shell/support/form/update_form.h"

namespace vlm::masters {

// The form of one currency. Code, name and symbol are stored as typed; code and name are each unique
// without regard to letter case, a blank name counting as a value.
class UPDATEMONEDA final : public UpdateForm {
    Q_OBJECT
public:
    enum Control { Sheet = FirstControlName, Code, Name, Symbol };

    UPDATEMONEDA();

    File<Moneda> currencies;

private:
    static WindowLayout layout();
};

} // namespace vlm::masters
