/*
 * Converts a payment by its own rate, deciding on the soles test alone; missingRate reuses that
 * conversion and adds a stricter test for dollars.
 */
#include "dictionary/ledger/amortization.h"

#include "dictionary/rounding.h"

#include <cctype>

namespace vlm::ledger {

namespace {

bool isCode(std::string_view currency, char first, char second)
{
    // Trailing blanks go first, so "mn " matches MN and a blank code matches nothing.
    while (!currency.empty() && currency.back() == ' ')
        currency.remove_suffix(1);
    return currency.size() == 2 && std::toupper(static_cast<unsigned char>(currency[0])) == first
        && std::toupper(static_cast<unsigned char>(currency[1])) == second;
}

} // namespace

bool isSoles(std::string_view currency)
{
    return isCode(currency, 'M', 'N');
}

bool isDollars(std::string_view currency)
{
    return isCode(currency, 'M', 'E');
}

std::optional<double> amountInAccountCurrency(std::string_view accountCurrency, const DCtaCte& payment)
{
    const bool accountInSoles = isSoles(accountCurrency);
    const bool paidInSoles = isSoles(payment.MONCOD.view());
    if (accountInSoles == paidInSoles)
        return payment.PAGO;
    if (payment.DOLAR == 0.0)
        return std::nullopt;
    // At a rate of 3.50, 100 dollars on a soles account give 350.00, and 100 soles on a dollar
    // account 28.57.
    return roundCents(accountInSoles ? payment.PAGO * payment.DOLAR : safeDivide(payment.PAGO, payment.DOLAR));
}

bool missingRate(std::string_view accountCurrency, const DCtaCte& payment)
{
    if (!amountInAccountCurrency(accountCurrency, payment))
        return true;
    // Dollars paid on a dollar account need no conversion, yet a rate of 0 still counts as
    // missing.
    return payment.DOLAR == 0.0 && (isDollars(accountCurrency) || isDollars(payment.MONCOD.view()));
}

} // namespace vlm::ledger
