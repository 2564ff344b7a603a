#pragma once

// Qt's headers come first: moc cannot read <compare> unless Qt has read it before.
#include <QString>

#include "dictionary/records/tipovtas.h"
#include "shell/support/form/update_form.h"

namespace vlm::sales {

// One sales condition, numbered when the form opens; two conditions cannot share a description.
class UPDATETIPOVTAS final : public UpdateForm {
    Q_OBJECT
public:
    enum Control { Code = FirstControlName, Description, Days, Account };

    UPDATETIPOVTAS();

    File<TipoVtas> conditions;

protected:
    void primeFields() override;
    int firstFocus() const override { return Description; }

private:
    static WindowLayout layout();
};

} // namespace vlm::sales
