#pragma once

#include "dictionary/ledger/ledger.h"

namespace vlm::ledger {

// What writing or removing the account a document opens came to. Each is one transaction (nested in
// the caller's when there is one): when it is not done, nothing of it was written.
struct AccountResult {
    bool paid = false; // payment lines hang under the account: it was left as it stood
    bool removed = false; // the account was there and is gone
    Status status; // the failing step's error

    bool done() const { return !paid && status.isOk(); }
};

// Writes the account a document opens, under its own movement number `account.NROMOV`, with nothing
// paid: added when there is none, rewritten in place (whatever client or number it carried before)
// while no payment hangs under it, and left as it stands once one does, since rewriting it would
// forget what was paid.
AccountResult openAccount(LedgerFiles& files, const CCtaCte& account);

// Deletes the account under `nromov` while no payment hangs under it; no account there is nothing to do.
AccountResult closeAccount(LedgerFiles& files, Long nromov);

} // namespace vlm::ledger
