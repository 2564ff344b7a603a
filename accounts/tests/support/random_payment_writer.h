#pragma once

#include "accounts/settlement.h"
#include "dictionary/ledger/ledger.h"
#include "dictionary/records/cabmov.h"

#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace vlm::test {

// One random step on the ledger of the test movements and what came of it: what a test mirrors in its
// own model, or a crash test's child just does again and again.
struct PaymentStep {
    enum Kind { Add, Change, Remove, Regenerate, Settle, Nothing };
    Kind kind = Nothing;
    Long nromov = 0;
    DCtaCte line; // Add, Change: the line as asked
    std::int64_t lineRecord = 0; // Change, Remove: the line's place; Add: where it went
    double total = 0; // Regenerate: the movement's total as now written
    ledger::PaymentResult result;
    std::vector<std::string> notDone; // Regenerate
    Contacto client; // Settle: the account's client as a retention agent, factoring, both or neither
    accounts::SettlementData settlement;
    bool notSettledAutomatically = false;
    std::vector<std::int64_t> settledLines; // Settle: the places of the lines it added, in order

    std::string describe() const;
};

// Picks payments over the test movements' accounts (and one number without an account): whole
// balances, parts of them, a cent too much, tenths and fifths, in soles and dollars at rates 0, 3.5,
// 3.456 and 3.333; changes and removals of the lines already there (collections and settlement lines
// alike); automatic settlements with and without retention and charges, some above the balance; and
// movements given a new total whose accounts are generated again.
class RandomPaymentWriter {
public:
    explicit RandomPaymentWriter(std::uint64_t seed);

    // `files` and `cab` open.
    PaymentStep step(ledger::LedgerFiles& files, File<CabMov>& cab);

private:
    PaymentStep add(ledger::LedgerFiles& files, Long nromov);
    PaymentStep onLine(ledger::LedgerFiles& files, Long nromov, bool remove);
    PaymentStep regenerate(File<CabMov>& cab, Long nromov);
    PaymentStep settle(ledger::LedgerFiles& files, Long nromov);
    void randomPayment(DCtaCte& line, double balance, const String<2>& accountCurrency);
    int below(int n);
    bool chance(int percent) { return below(100) < percent; }

    std::mt19937_64 random_;
};

} // namespace vlm::test
