#pragma once

#include "dictionary/engine/file.h"
#include "dictionary/records/cctacte.h"

#include <string_view>

namespace vlm::accounts {

// What the accounts listed still owe, in soles ("MN") and in dollars ("ME"); an account in any other
// currency is listed but counted in neither. Not rounded.
struct CurrencyTotals {
    double soles = 0;
    double dollars = 0;
};
void addBalance(CurrencyTotals& totals, const CCtaCte& account);

// Whether the reminder lists an account of `kind` ("COMPRAS", "VENTAS"): its balance is above 1.00 to
// the cent.
bool remindedOf(const CCtaCte& account, std::string_view kind);

// The totals of the accounts of `kind` the reminder lists, read through `walk` (open); a read error
// stops the sum and is answered in `status`.
struct TotalsRead {
    CurrencyTotals totals;
    Status status;
};
TotalsRead reminderTotals(File<CCtaCte>& walk, std::string_view kind);

// What one contact's accounts of `kind` still owe, read through `walk` (open) in the order of their due
// dates; a read error stops the sum and is answered in `status`.
TotalsRead contactTotals(File<CCtaCte>& walk, Long contact, std::string_view kind);

} // namespace vlm::accounts
