#pragma once

#include "dictionary/ledger/ledger.h"
#include "dictionary/records/cctacte.h"
#include "dictionary/records/dctacte.h"

namespace vlm::accounts {

// The two payment forms: payments of payables and collections of receivables. They share their checks
// and the ledger, word a few refusals in their own way, and collections also carry the bank and the
// days the money was deposited and is available.
enum class PaymentKind { Payables, Collections };

struct PaymentVariant {
    PaymentKind kind;
    const char* procedure; // the form's procedure name
    const char* settledCaption; // a new line on an account with nothing left to pay
    const char* settledText;
    const char* rateCaption; // dollars without the day's rate
    bool depositDates; // the money is available no earlier than it was deposited
};
const PaymentVariant& paymentVariant(PaymentKind kind);

// Why OK refuses a line, in the order the checks are made.
enum class PaymentFault { None, AvailableBeforeDeposit, MissingRate, Overpayment };

struct PaymentVerdict {
    PaymentFault fault = PaymentFault::None;
    double amortization = 0; // the line's amortization by the rule, once it has the rate it needs
};

// The checks of OK on the account as it was last read: the availability date against the deposit date
// (collections), the rate whenever dollars are involved, then, except for a removal, the account's
// payments with this line's amortization in place of `previous` against the debt, to the cent. A
// removal is checked too: a line that is refused cannot be removed either.
PaymentVerdict checkPayment(
    const PaymentVariant& variant, const CCtaCte& account, const DCtaCte& line, double previous, bool removing);

// The refusals in the form's words: those the ledger gives as it writes, and those of OK.
ledger::RefusalMessage refusalMessage(const PaymentVariant& variant, ledger::Refusal refusal, Long nromov);
ledger::RefusalMessage faultMessage(const PaymentVariant& variant, PaymentFault fault);

} // namespace vlm::accounts
