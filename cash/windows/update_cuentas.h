#pragma once

// Qt's headers come first: moc cannot read <compare> unless Qt has read it before.
// clang-format off
#include <QString>
// clang-format on

#include "dictionary/records/cuentas.h"
#include "shell/support/form/update_form.h"

namespace vlm::cash {

// The form of one cash account. A new account is stored when the form completes; a changed code is
// carried into the account's movements, and an account with movements is not deleted.
class UPDATECUENTAS final : public UpdateForm {
    Q_OBJECT
public:
    enum Control { Sheet = FirstControlName, Code, Name, Type, State };

    UPDATECUENTAS();

    File<Cuentas> accounts;

protected:
    void primeFields() override;

private:
    static WindowLayout layout();
};

} // namespace vlm::cash
