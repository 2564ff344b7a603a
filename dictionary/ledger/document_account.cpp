#include "dictionary/ledger/document_account.h"

#include "dictionary/engine/transaction.h"
#include "dictionary/rounding.h"

namespace vlm::ledger {

namespace {

AccountResult failedAccount(Status status)
{
    AccountResult result;
    result.status = std::move(status);
    return result;
}

// Whether anything was paid on the held account: a payment line under it, or payments it counts.
Status paymentsOn(LedgerFiles& files, bool& paid)
{
    paid = !sameAmount(files.ccc.rec.PAGOS, 0);
    files.dcc.clear();
    files.dcc.rec.NROMOV = files.ccc.rec.NROMOV;
    const Status line = files.dcc.get("KeyNroMov");
    if (line.code == ErrorCode::KeyNotFound)
        return Status::ok();
    if (!line)
        return line;
    paid = true;
    return Status::ok();
}

// Reads and holds the account under `nromov` inside the action; `found` says whether there is one.
Status holdDocumentAccount(LedgerFiles& files, Long nromov, bool& found)
{
    files.ccc.clear();
    files.ccc.rec.NROMOV = nromov;
    const Status read = files.ccc.hold("KeyNroMov");
    found = read.isOk();
    return read.code == ErrorCode::KeyNotFound ? Status::ok() : read;
}

// Holds the account of `nromov` and answers whether it may be rewritten or removed; `found` says
// whether there is one.
AccountResult unpaidAccount(LedgerFiles& files, Long nromov, bool& found)
{
    if (Status s = holdDocumentAccount(files, nromov, found); !s)
        return failedAccount(s);
    AccountResult result;
    if (found)
        result.status = paymentsOn(files, result.paid);
    return result;
}

} // namespace

AccountResult openAccount(LedgerFiles& files, const CCtaCte& account)
{
    Transaction tx({ &files.ccc, &files.dcc });
    if (!tx.started())
        return failedAccount(tx.status());
    bool found = false;
    if (AccountResult held = unpaidAccount(files, account.NROMOV, found); !held.done())
        return held;
    files.ccc.rec = account;
    files.ccc.rec.PAGOS = 0;
    files.ccc.rec.SALDO = account.DEUDA;
    if (Status s = found ? files.ccc.put() : files.ccc.add(); !s)
        return failedAccount(s);
    return failedAccount(tx.commit());
}

AccountResult closeAccount(LedgerFiles& files, Long nromov)
{
    Transaction tx({ &files.ccc, &files.dcc });
    if (!tx.started())
        return failedAccount(tx.status());
    bool found = false;
    if (AccountResult held = unpaidAccount(files, nromov, found); !held.done() || !found)
        return held;
    if (Status s = files.ccc.remove(); !s)
        return failedAccount(s);
    AccountResult result = failedAccount(tx.commit());
    result.removed = result.status.isOk();
    return result;
}

} // namespace vlm::ledger
