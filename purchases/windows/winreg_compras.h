#pragma once

#include "dictionary/fixed_string.h"
#include "purchases/windows/date_range_window.h"

namespace vlm::purchases {

// The purchase register of a range. "DOS" writes the spreadsheet table and starts the outside print
// program on it; "WINDOWS" prints the register through the preview. The window stays open for another
// run.
class WINREG_COMPRAS final : public DateRangeWindow {
public:
    enum OwnControl { Mode = FirstOwnControl };

    WINREG_COMPRAS();

protected:
    void setUp() override;
    void runOver(StdDate from, StdDate to) override;

private:
    void printForPrintProgram(StdDate from, StdDate to);
    void printInPreview(StdDate from, StdDate to);

    String<10> LD_MODO;
};

} // namespace vlm::purchases
