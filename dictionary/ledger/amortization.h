#pragma once

#include "dictionary/records/dctacte.h"

#include <optional>
#include <string_view>

namespace vlm::ledger {

// Whether a currency code is the soles code "MN" or the dollar code "ME". Codes are compared as the
// currency file's key compares them: "mn", typed in small letters through the raw record editors, is
// still soles, and must not turn a soles account into a foreign one whose soles payments are divided by
// the rate.
bool isSoles(std::string_view currency);
bool isDollars(std::string_view currency);

// A payment's amount in its account's currency (its amortization): in the same currency as paid;
// soles into any other currency divided by the payment's rate, any other currency into soles
// multiplied by it, each conversion rounded to the cent. A conversion without a rate (0) would come to
// 0: nullopt, so that the caller can say so.
std::optional<double> amountInAccountCurrency(std::string_view accountCurrency, const DCtaCte& payment);

// Whether a payment lacks the rate it needs: a conversion without a rate, or dollars on either side
// with a rate of 0 (the payment forms ask for the day's rate whenever dollars are involved).
bool missingRate(std::string_view accountCurrency, const DCtaCte& payment);

} // namespace vlm::ledger
