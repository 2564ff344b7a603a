#pragma once

#include "dictionary/records/repcxc01.h"

#include <cstddef>
#include <vector>

namespace vlm::accounts {

// What a group of the account reports, or the whole report, adds up: debt, payments and balance in
// soles ("MN") and in dollars (every other currency code, blank included). Plain sums of the stored
// amounts, not rounded.
struct BucketSums {
    Real debt = 0;
    Real payments = 0;
    Real balance = 0;
};
struct CurrencySums {
    BucketSums soles;
    BucketSums dollars;
    void add(const RepCxC01& row);
};

enum class AccountReportOrder {
    ByContact, // a group per contact, its collection days first, then its accounts by due date
    ByDueDate, // a group per due date; collection days are not shown
};

// One line of an account report: the work-file row, whether it prints as a note (a collection day)
// or as an account, and the sums of the group it belongs to.
struct AccountReportLine {
    RepCxC01 row;
    bool note = false;
    Long groupKey = 0; // the contact or the due date the group breaks on
    std::size_t group = 0; // index into AccountReport::groups
};

struct AccountReport {
    std::vector<AccountReportLine> lines;
    std::vector<CurrencySums> groups;
    CurrencySums total;
};

// The report over the work file's rows (in the order they were written). Each group's sums are the
// sums of its own account lines, whatever order the lines are printed in; an account without a due
// date is an account like any other.
AccountReport accountReport(const std::vector<RepCxC01>& rows, AccountReportOrder order);

} // namespace vlm::accounts
