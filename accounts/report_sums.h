#pragma once

#include "accounts/account_totals.h"
#include "dictionary/records/repcxc01.h"

#include <map>
#include <string_view>
#include <vector>

namespace vlm::accounts {

// The sums the printed lists of the account report work file close their groups and themselves with.
// None is rounded.

// Amounts applied, per contact and overall, added as they stand whatever their currency: accounts in
// soles and in dollars add up into one figure, as the collections and payments lists have always shown.
struct AppliedSums {
    std::map<Long, double> byContact;
    double overall = 0;
};
AppliedSums appliedSums(const std::vector<RepCxC01>& rows);

// Soles are amounts in "MN"; every other currency code, a blank one too, counts as dollars.
void addToCurrency(CurrencyTotals& totals, std::string_view currency, double amount);

// The cheques in portfolio: their received amounts by currency.
CurrencyTotals portfolioSums(const std::vector<RepCxC01>& rows);

// Cheques to pay by currency, per group and overall.
struct ChequeSums {
    std::map<Long, CurrencyTotals> byGroup;
    CurrencyTotals overall;
};
// Grouped by deferred date, every cheque listed counted.
ChequeSums chequeSumsByDate(const std::vector<RepCxC01>& rows);
// Grouped by bank, only the cheques still issued counted: cashed and annulled ones are listed only.
ChequeSums chequeSumsByBank(const std::vector<RepCxC01>& rows);

} // namespace vlm::accounts
