/*
 * Adds up what accounts still owe, by currency, over two kinds of walk. One goes through the
 * accounts in due-date order and counts those above the reminder threshold; the other stays within
 * a single contact's accounts and applies no threshold. When a read fails, both return the sums
 * gathered so far together with the status.
 */
#include "accounts/account_totals.h"

#include "dictionary/ledger/amortization.h"
#include "dictionary/rounding.h"

namespace vlm::accounts {

namespace {

constexpr double RemindedAbove = 1.00;

} // namespace

void addBalance(CurrencyTotals& totals, const CCtaCte& account)
{
    if (ledger::isSoles(account.MONCOD.view()))
        totals.soles += account.SALDO;
    else if (ledger::isDollars(account.MONCOD.view()))
        totals.dollars += account.SALDO;
}

bool remindedOf(const CCtaCte& account, std::string_view kind)
{
    // A balance of 1.00 is left out, 1.01 is in, and a negative one is out.
    return account.TIPO == kind && compareAmounts(account.SALDO, RemindedAbove) > 0;
}

TotalsRead reminderTotals(File<CCtaCte>& walk, std::string_view kind)
{
    TotalsRead read;
    walk.set("KeyFchVen");
    for (;;) {
        const Status s = walk.next();
        if (s.code == ErrorCode::NoMoreRecords)
            return read;
        if (!s) {
            read.status = s;
            return read;
        }
        if (remindedOf(walk.rec, kind))
            addBalance(read.totals, walk.rec);
    }
}

TotalsRead contactTotals(File<CCtaCte>& walk, Long contact, std::string_view kind)
{
    TotalsRead read;
    walk.clear();
    walk.rec.CONCOD = contact;
    walk.setAtPrefix("KeyContacto_Vence", 1, PrefixEdge::BeforeFirst);
    for (;;) {
        const Status s = walk.next();
        // The contact is compared only after a good read; a failed one falls through to the error
        // test.
        if (s.code == ErrorCode::NoMoreRecords || (s && walk.rec.CONCOD != contact))
            return read;
        if (!s) {
            read.status = s;
            return read;
        }
        if (walk.rec.TIPO == kind)
            addBalance(read.totals, walk.rec);
    }
}

} // namespace vlm::accounts
