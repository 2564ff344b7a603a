/*
 * Each function here adds up rows of the account report work file in one pass, leaving the rows as
 * they are and returning fresh totals. Sums split by currency all go through addToCurrency, and
 * the two cheque groupings share one template, differing only in the group field and in the test
 * for which rows count.
 */
#include "accounts/report_sums.h"

#include "accounts/cheque_rules.h"
#include "dictionary/fixed_string.h"

namespace vlm::accounts {

AppliedSums appliedSums(const std::vector<RepCxC01>& rows)
{
    AppliedSums sums;
    for (const RepCxC01& row : rows) {
        sums.byContact[row.CONCOD] += row.TOTAL;
        sums.overall += row.TOTAL;
    }
    return sums;
}

void addToCurrency(CurrencyTotals& totals, std::string_view currency, double amount)
{
    (clip(currency) == "MN" ? totals.soles : totals.dollars) += amount;
}

CurrencyTotals portfolioSums(const std::vector<RepCxC01>& rows)
{
    CurrencyTotals sums;
    for (const RepCxC01& row : rows)
        addToCurrency(sums, row.MONCOD.view(), row.PAGOS);
    return sums;
}

namespace {

template <class Counts> ChequeSums chequeSums(const std::vector<RepCxC01>& rows, Long RepCxC01::*group, Counts counts)
{
    ChequeSums sums;
    for (const RepCxC01& row : rows) {
        // The group is created before the row is tested, so a bank whose cheques are all cashed or
        // annulled still gets an entry, with zero sums.
        CurrencyTotals& inGroup = sums.byGroup[row.*group];
        if (!counts(row))
            continue;
        addToCurrency(inGroup, row.MONCOD.view(), row.TOTAL);
        addToCurrency(sums.overall, row.MONCOD.view(), row.TOTAL);
    }
    return sums;
}

} // namespace

ChequeSums chequeSumsByDate(const std::vector<RepCxC01>& rows)
{
    return chequeSums(rows, &RepCxC01::FCHVEN, [](const RepCxC01&) { return true; });
}

ChequeSums chequeSumsByBank(const std::vector<RepCxC01>& rows)
{
    return chequeSums(
        rows, &RepCxC01::CODBAN, [](const RepCxC01& row) { return clip(row.NUMERO2.view()) == ChequeIssued; });
}

} // namespace vlm::accounts
