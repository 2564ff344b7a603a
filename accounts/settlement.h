#pragma once

#include "dictionary/ledger/ledger.h"
#include "dictionary/records/contacto.h"

#include <string>
#include <vector>

namespace vlm::accounts {

// The retention a retention agent keeps of what it pays, in percent (a rate of the law, not a setting).
inline constexpr double RetentionPercent = 6;

// What every line of an automatic settlement carries: the day of the deposit (its date, deposit and
// availability dates), the cash receipt, the bank and the financial charges of the service.
struct SettlementData {
    Long date = 0;
    Long receipt = 0;
    Long bank = 0;
    double charges = 0;
};

// Only a client that is a retention agent or pays through factoring is settled in one step.
bool settlesAutomatically(const Contacto& client);
ledger::RefusalMessage notSettledAutomaticallyMessage();

// The lines that settle what `balance` (to the cent) is left on the account: the retention of a retention agent
// (rounded to the cent), the financial charges when there are any, and the deposit of the rest, in the
// account's currency. Charges above what the retention leaves give a negative deposit: the bank kept
// more than it paid in.
std::vector<DCtaCte> settlementLines(
    const CCtaCte& account, double balance, bool retentionAgent, const SettlementData& data);

struct SettlementResult {
    bool notSettledAutomatically = false; // the client is neither a retention agent nor factoring
    ledger::PaymentResult booked; // the lines as the ledger booked them, or why it did not

    bool done() const { return !notSettledAutomatically && booked.done(); }
};

// Settles the account `nromov` of `client` in one action: the lines above, booked on the balance the
// account has inside the action, on top of the collections it already has, so that it ends owing
// nothing. An account with nothing left to pay is refused as settled, so a second settlement never
// reopens the debt; an account of another client is refused as missing, and a client that settles no
// account this way is refused too. Nothing is written when
// it is not done.
SettlementResult settleAccount(
    ledger::LedgerFiles& files, Long nromov, const Contacto& client, const SettlementData& data);

} // namespace vlm::accounts
