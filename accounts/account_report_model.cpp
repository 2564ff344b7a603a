/*
 * Turns the work-file rows into a printable report: sorted lines, one set of currency sums per
 * group and a grand total. Sorting comes first because groups are cut where the key changes
 * between neighbouring lines, so equal keys must already stand together. Collection-day notes take
 * a place among the lines but add to no sum.
 */
#include "accounts/account_report_model.h"

#include "accounts/account_selection.h"

#include <algorithm>

namespace vlm::accounts {

void CurrencySums::add(const RepCxC01& row)
{
    BucketSums& bucket = row.MONCOD == "MN" ? soles : dollars;
    bucket.debt += row.DEUDA;
    bucket.payments += row.PAGOS;
    bucket.balance += row.SALDO;
}

namespace {

std::vector<AccountReportLine> orderedLines(const std::vector<RepCxC01>& rows, AccountReportOrder order)
{
    std::vector<AccountReportLine> lines;
    for (const RepCxC01& row : rows) {
        const bool note = isCollectionDay(row);
        if (note && order == AccountReportOrder::ByDueDate)
            continue;
        lines.push_back({ row, note, order == AccountReportOrder::ByContact ? row.CONCOD : row.FCHVEN, 0 });
    }
    // Stable: lines of equal keys keep the order they were written in. A contact's collection days
    // come before its accounts, even one without a due date.
    std::ranges::stable_sort(lines, [order](const AccountReportLine& a, const AccountReportLine& b) {
        if (a.groupKey != b.groupKey)
            return a.groupKey < b.groupKey;
        if (order == AccountReportOrder::ByContact && a.note != b.note)
            return a.note;
        // By due date this is false for equal keys, so they keep their written order. By contact,
        // accounts due on 120 and 95 print as 95, 120.
        return order == AccountReportOrder::ByContact && a.row.FCHVEN < b.row.FCHVEN;
    });
    return lines;
}

} // namespace

AccountReport accountReport(const std::vector<RepCxC01>& rows, AccountReportOrder order)
{
    AccountReport report;
    report.lines = orderedLines(rows, order);
    for (std::size_t i = 0; i < report.lines.size(); ++i) {
        AccountReportLine& line = report.lines[i];
        // Keys 7, 7, 9 put the lines in groups 0, 0 and 1. A contact with only notes still opens a
        // group, its sums zero.
        if (i == 0 || line.groupKey != report.lines[i - 1].groupKey)
            report.groups.emplace_back();
        line.group = report.groups.size() - 1;
        if (line.note)
            continue;
        report.groups.back().add(line.row);
        report.total.add(line.row);
    }
    return report;
}

} // namespace vlm::accounts
