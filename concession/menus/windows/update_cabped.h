#pragma once

// Qt's headers come first: moc cannot read <compare> unless Qt has read it before.
// clang-format off
#include <QWidget>
// clang-format on

#include "dictionary/records/cabped.h"
#include "shell/support/form/update_form.h"

namespace vlm::concession {

// The header of an extra kitchen order: numbered last plus one and stored as soon as the form opens
// for an insert, then stamped with the day, the time and who typed it, all of which may be overtyped
// before OK; a change never stamps again. The observation counts as a change like any field.
class UPDATECABPED final : public UpdateForm {
    Q_OBJECT
public:
    enum Control { Sheet = FirstControlName, Number, Date, Time, Person, Remark };

    UPDATECABPED();

    File<CabPed> orders;

protected:
    void windowOpened() override;

private:
    static WindowLayout layout();
};

} // namespace vlm::concession
