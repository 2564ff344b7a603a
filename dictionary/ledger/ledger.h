#pragma once

#include "dictionary/engine/file.h"
#include "dictionary/records/cctacte.h"
#include "dictionary/records/dctacte.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace vlm::ledger {

// The two files of the current accounts, opened together by whoever writes payment lines.
struct LedgerFiles {
    File<CCtaCte> ccc;
    File<DCtaCte> dcc;

    Status open();
    void close();
};

// Why a payment was not written. Each form words these in its own messages.
enum class Refusal {
    None,
    NoAccount, // the line names no account that exists
    Settled, // a new payment on an account with nothing left to pay
    MissingRate, // dollars on either side, or a conversion, without the day's rate
    Overpayment, // the account's payments would go above its debt
};

// What a payment action came to. Each action is one transaction: when it is not done, nothing of it
// was written, neither the line nor the account.
struct PaymentResult {
    Refusal refusal = Refusal::None; // nothing was tried
    Status status; // the failing step's error
    int warning = 0; // the standard warning a failed write through the integrity layer gives
    std::string subject; // what that warning names
    bool changedByOther = false; // another station changed the line since it was read
    DCtaCte line; // the line as written, or as it stood before it was removed
    std::int64_t lineRecord = 0;
    double amortization = 0; // the line's effect on its account: its amortization, or minus it when removed
    CCtaCte account; // the account as written

    bool done() const { return refusal == Refusal::None && status.isOk() && !changedByOther; }
};

// Stores a new payment line on the account `line.NROMOV`: its amortization by the rule of
// amortization.h, or `asGiven` where the writer fixes it (a credit note applied in its own amount),
// and the account's payments raised by it.
PaymentResult addPayment(LedgerFiles& files, const DCtaCte& line, std::optional<double> asGiven = std::nullopt);
// Stores a credit note's line on the account `line.NROMOV`: it amortizes its PAGO as it stands, whatever
// the account still owes (a note larger than the balance leaves it below zero, a settled account takes
// it too), and the account's payments are raised by it. Refused only for want of the account.
PaymentResult addCredit(LedgerFiles& files, const DCtaCte& line);
// Writes the line in `line`'s buffer over the stored line it was read from (the handle stands on it),
// with its amortization by the rule; the account's payments move by the new amortization less the one
// the stored line held. A line stays with its account.
PaymentResult changePayment(LedgerFiles& files, File<DCtaCte>& line);
// Deletes the line `line` stands on; the account's payments fall by the amortization the line holds.
PaymentResult removePayment(LedgerFiles& files, File<DCtaCte>& line);

// What a writer books on an account as it stands inside the action: lines in the account's own
// currency, each amortizing its PAGO, or why it books none.
struct Booking {
    Refusal refusal = Refusal::None;
    std::vector<DCtaCte> lines;
};
// Books the lines `plan` makes from the account `nromov`, read and held inside one transaction, in the
// order given, with the account's payments raised by their sum: all of them or none. One line on its
// own may pass what is owed (a charge above what is left, which the next line takes back), the lines
// together may not. The result holds the last line and the sum as its amortization.
PaymentResult bookLines(LedgerFiles& files, Long nromov, const std::function<Booking(const CCtaCte&)>& plan);

// Whether the account is a client's debt to the firm (the sales kind), not the firm's to a supplier.
bool isReceivable(const CCtaCte& account);

// Whether a new payment may be offered on an account at all: a settled one takes none.
bool settled(const CCtaCte& account);

// The refusal in the payables' words: caption and text of the message.
struct RefusalMessage {
    std::string caption;
    std::string text;
};
RefusalMessage payablesMessage(Refusal refusal, Long nromov);

} // namespace vlm::ledger
