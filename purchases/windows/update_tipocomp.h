#pragma once

// Qt's headers come first: moc cannot read <compare> unless Qt has read it before.
#include <QString>

#include "dictionary/records/tipocomp.h"
#include "shell/support/form/update_form.h"

namespace vlm::purchases {

// One purchase condition, numbered when the form opens; two conditions cannot share a description.
class UPDATETIPOCOMP final : public UpdateForm {
    Q_OBJECT
public:
    enum Control { Code = FirstControlName, Description, Days, Account };

    UPDATETIPOCOMP();

    File<TipoComp> types;

protected:
    void primeFields() override;
    int firstFocus() const override { return Description; }

private:
    static WindowLayout layout();
};

} // namespace vlm::purchases
