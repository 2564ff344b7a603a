#pragma once

// Qt's headers come first: moc cannot read <compare> unless Qt has read it before.
// clang-format off
#include <QString>
// clang-format on

#include "dictionary/records/trabajad.h"
#include "shell/support/form/update_form.h"

namespace vlm::concession {

// The form of one worker. A new worker takes the highest code plus one (imported codes count) and is
// stored at once; he starts as a labourer, active, entering today. An inactive worker is not saved
// without his leaving date, and an active one is saved without one.
class UPDATETRABAJAD final : public UpdateForm {
    Q_OBJECT
public:
    enum Control {
        Sheet = FirstControlName,
        Code,
        Entry,
        EmployerCode,
        Names,
        Type,
        Category,
        Company,
        Site,
        Area,
        Occupation,
        Active,
        Leaving
    };

    UPDATETRABAJAD();

    File<Trabajad> workers;

protected:
    void primeFields() override;
    bool checkRecord() override;

private:
    static WindowLayout layout();
};

} // namespace vlm::concession
