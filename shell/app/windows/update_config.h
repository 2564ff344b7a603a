#pragma once

#include "dictionary/records/config.h"
#include "shell/support/form/update_form.h"

namespace vlm {

// The configuration record's form. The one record is only ever changed here: inserting or deleting it
// is refused. The data folder must exist on this machine, so that a mistyped folder cannot leave the
// program opening an empty set of data files elsewhere. A change of the purchase, sale or inventory
// transaction replays every stock balance by the new codes in the same write.
class UPDATECONFIG final : public UpdateForm {
public:
    enum Control { Sheet = FirstControlName, Fax, Folder, Igv, PurchaseTransaction };

    UPDATECONFIG();
    static WindowLayout layout();

    File<Config> config;

protected:
    bool prepareRecords() override;
    bool checkEntry(int number) override;
};

} // namespace vlm
