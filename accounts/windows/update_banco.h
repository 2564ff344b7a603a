#pragma once

// Qt's headers come first: moc cannot read <compare> unless Qt has read it before.
// clang-format off
#include <QString>
// clang-format on

#include "accounts/windows/code_name_form.h"
#include "dictionary/records/banco.h"
#include "shell/support/form/update_form.h"

namespace vlm::accounts {

// The form of one bank. A new bank is numbered last plus one and stored at once; code and name are
// each unique. A changed code follows into the bank's payment lines and cheques.
class UPDATEBANCO final : public UpdateForm {
    Q_OBJECT
public:
    enum Control { Sheet = CodeNameSheet, Code = CodeEntry, Name = NameEntry };

    UPDATEBANCO();

    File<Banco> banks;
};

} // namespace vlm::accounts
