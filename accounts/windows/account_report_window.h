#pragma once

// Qt's headers come first: moc cannot read <compare> unless Qt has read it before.
// clang-format off
#include <QWidget>
// clang-format on

#include "accounts/reports/account_work_report.h"
#include "accounts/work_rows.h"
#include "shell/support/query/query_window.h"

#include <functional>
#include <vector>

namespace vlm::accounts {

// What the report windows of the current accounts add to the query windows: handing the rows of a run
// to a printed list through the account report work file.
class AccountReportWindow : public QueryWindow {
    Q_OBJECT
public:
    using QueryWindow::QueryWindow;

protected:
    // Reads the rows of a run through `gather` and leaves them in the account report work file (and
    // `accounts`, which `gather` fills, when given, in the Kardex work file), then prints them with the
    // list `report`; the window stays open. Rows that could not all be read are told and nothing is
    // printed, as when the run was stopped. The work files stay taken until the list has ended, so
    // another window's run can neither mix its rows in nor empty them under the list; a run that finds
    // them in use is told so and prints nothing.
    void printRows(const char* report, const std::function<WorkRows()>& gather, WorkReportCall call,
        const char* caption, const std::vector<Long>* accounts = nullptr);
};

} // namespace vlm::accounts
