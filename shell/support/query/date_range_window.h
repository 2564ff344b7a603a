#pragma once

#include "dictionary/field_types.h"
#include "shell/support/query/query_window.h"

#include <string>
#include <vector>

namespace vlm {

// A query window that asks for a range of dates and runs one piece of work over it from its
// first button. The range is the window's own, from the first of this month to today when it opens; a
// run leaves it as the last range for the windows opened later.
class DateRangeWindow : public QueryWindow {
public:
    enum Control { FromCalendar = FirstControlName, From, ToCalendar, To, Run, Leave, FirstOwnControl };

    StdDate from() const { return LD_DESDE; }
    StdDate to() const { return LD_HASTA; }

protected:
    // `before` stands before the dates (what else narrows the work), `between` between the dates and the
    // buttons (the register's mode).
    DateRangeWindow(std::string name, QString title, QString runText, QString leaveText,
        std::vector<ControlDecl> before = {}, std::vector<ControlDecl> between = {});

    void setUp() override;
    // The work of the first button, over a range the user has typed and the window has read.
    virtual void runOver(StdDate from, StdDate to) = 0;

private:
    static WindowLayout layout(QString title, QString runText, QString leaveText, std::vector<ControlDecl> before,
        std::vector<ControlDecl> between);

    Long LD_DESDE = 0;
    Long LD_HASTA = 0;
};

} // namespace vlm
