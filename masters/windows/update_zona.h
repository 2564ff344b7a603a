#pragma once

// Qt's headers come first: moc cannot read <compare> unless Qt has read it before.
#include <QString>

#include "dictionary/records/zona.h"
#include "shell/support/form/update_form.h"

namespace vlm::masters {

// The form of one zone. A new zone is numbered last plus one and stored at once; code and name are
// each unique, the name without regard to letter case.
class UPDATEZONA final : public UpdateForm {
    Q_OBJECT
public:
    enum Control { Sheet = FirstControlName, Code, Name };

    UPDATEZONA();

    File<Zona> zones;

private:
    static WindowLayout layout();
};

} // namespace vlm::masters
