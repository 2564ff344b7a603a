#pragma once

#include "dictionary/records/mdh_to.h"
#include "shell/support/form/update_form.h"

namespace vlm {

// One journal origin of the outside accounting program, written in place in its table.
class UPDATEMDH_TO final : public UpdateForm {
public:
    // Two tabs: code, name and numbers 00 to 07; numbers 08 to 13 and the two flags.
    enum Control { Code = FirstControlName, Name, Flag1, Flag2, FirstNumber /* and after it numbers 01 to 13 */ };

    UPDATEMDH_TO();
    static WindowLayout layout();
    // The entry of number `n` (0 to 13).
    static int numberEntry(int n) { return FirstNumber + n; }

    MDH_TO origin;

protected:
    bool prepareRecords() override;
};

} // namespace vlm
