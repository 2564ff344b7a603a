#pragma once

#include "dictionary/records/mdh_to.h"
#include "shell/support/form/update_form.h"

namespace vlm {

// One journal origin of the outside accounting program, written in place in its table.
class UPDATEMDH_TO final : public UpdateForm {
public:
    // Two tabs: code, name and numbers 00 to 07; numbers 08 to 13 and the two flags.
    enum Control { Sheet = 1, General, CodePrompt, Code, NamePrompt, Name, FirstNumber = 8, More = 23, Flag1 = 37, Flag2 = 39 };

    UPDATEMDH_TO();
    static WindowLayout layout();
    // The entry of number `n` (0 to 13).
    static int numberEntry(int n) { return n < 8 ? FirstNumber + 2 * n : More + 2 + 2 * (n - 8); }

    MDH_TO origin;

protected:
    bool prepareRecords() override;
};

} // namespace vlm
