#pragma once

// Qt's headers come first: moc cannot read <compare> unless Qt has read it before.
#include <QString>

#include "dictionary/records/unidades.h"
#include "shell/support/form/update_form.h"

namespace vlm::masters {

// The form of one unit of measure: numbered on opening, its name unique unless blank.
class UPDATEUNIDADES final : public UpdateForm {
    Q_OBJECT
public:
    enum Control { Code = FirstControlName, Name, Short };

    UPDATEUNIDADES();

    File<Unidades> units;

protected:
    int firstFocus() const override { return Name; }

private:
    static WindowLayout layout();
};

} // namespace vlm::masters
