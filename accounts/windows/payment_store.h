#pragma once

#include "accounts/payment_check.h"
#include "dictionary/ledger/ledger.h"
#include "shell/support/form/indexed_form_store.h"

namespace vlm::accounts {

// A payment line as its form writes it: each new line, change and deletion is one ledger action that
// moves its account's payments and balance with it, tested again on the account as it stands then.
class PaymentStore final : public IndexedFormStore {
public:
    PaymentStore(File<DCtaCte>& line, const PaymentVariant& variant);

    Status open() override { return files_.open(); }
    Status add() override;
    IntegrityResult update() override;
    IntegrityResult erase() override;

private:
    File<DCtaCte>& line_;
    const PaymentVariant& variant_;
    ledger::LedgerFiles files_;
};

} // namespace vlm::accounts
