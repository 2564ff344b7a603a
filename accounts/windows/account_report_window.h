#pragma once

// Qt's headers come first: moc cannot read <compare> unless Qt has read it before.
// clang-format off
#include <QWidget>
// clang-format on

#include "accounts/reports/account_work_report.h"
#include "accounts/work_rows.h"
#include "shell/support/query/query_window.h"

#include <vector>

namespace vlm::accounts {

// What the report windows of the current accounts add to the query windows: handing the rows of a run
// to a printed list through the account report work file.
class AccountReportWindow : public QueryWindow {
    Q_OBJECT
public:
    using QueryWindow::QueryWindow;

protected:
    // Tells why a run's rows could not all be read; true when they were.
    bool rowsRead(const WorkRows& rows, const char* caption);
    // Leaves the rows of a run in the account report work file (and `accounts`, when given, in the
    // Kardex work file) and prints them with the list `report`; the window stays open. The work files
    // stay taken until the list has ended, so another window's run can neither mix its rows in nor
    // empty them under the list; a run that finds them in use is told so and prints nothing.
    void printRows(const char* report, const WorkRows& rows, WorkReportCall call, const char* caption,
        const std::vector<Long>* accounts = nullptr);
};

} // namespace vlm::accounts
