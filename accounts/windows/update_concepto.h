#pragma once

// Qt's headers come first: moc cannot read <compare> unless Qt has read it before.
// clang-format off
#include <QString>
// clang-format on

#include "accounts/windows/code_name_form.h"
#include "dictionary/records/concepto.h"
#include "shell/support/form/update_form.h"

namespace vlm::accounts {

// The form of one cheque concept. A new concept is numbered last plus one and stored at once; code and
// name are each unique, the name without regard to letter case.
class UPDATECONCEPTO final : public UpdateForm {
    Q_OBJECT
public:
    enum Control { Sheet = CodeNameSheet, Code = CodeEntry, Name = NameEntry };

    UPDATECONCEPTO();

    File<Concepto> concepts;
};

} // namespace vlm::accounts
