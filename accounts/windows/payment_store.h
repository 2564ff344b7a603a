#pragma once

#include "dictionary/ledger/ledger.h"
#include "shell/support/form/indexed_form_store.h"

namespace vlm::accounts {

// A payment line as its form writes it: each new line, change and deletion is one ledger action that
// moves its account's payments and balance with it, tested again on the account as it stands then.
class PaymentStore final : public IndexedFormStore {
public:
    explicit PaymentStore(File<DCtaCte>& line);

    Status open() override { return files_.open(); }
    Status add() override;
    IntegrityResult update() override;
    IntegrityResult erase() override;

private:
    File<DCtaCte>& line_;
    ledger::LedgerFiles files_;
};

} // namespace vlm::accounts
