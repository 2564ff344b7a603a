#pragma once

#include "dictionary/records/mdh_tc.h"
#include "shell/support/form/update_form.h"

namespace vlm {

// One day's exchange rates of the outside accounting program, written in place in its table.
class UPDATEMDH_TC final : public UpdateForm {
public:
    enum Control { Sheet = FirstControlName, General, Day, Buy, Sell };

    UPDATEMDH_TC();
    static WindowLayout layout();

    MDH_TC rate;

protected:
    bool prepareRecords() override;
};

} // namespace vlm
