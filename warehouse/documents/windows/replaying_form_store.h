#pragma once

#include "shell/support/form/indexed_form_store.h"
#include "warehouse/documents/balance_recompute.h"

namespace vlm::warehouse {

// A form's record whose change can change how movements count or cost (a warehouse's costing flag, the
// configured transactions): its change and the replay of the balances it touches are one write, shown
// with a progress window when the replay lasts.
class ReplayingFormStore : public IndexedFormStore {
public:
    explicit ReplayingFormStore(FileHandle& file)
        : IndexedFormStore(file)
        , file_(file)
    {
    }

    void snapshot() override
    {
        IndexedFormStore::snapshot();
        remember();
    }
    IntegrityResult update() override;

protected:
    // Keeps what replayNeeded() compares the buffer against: the record as the form (re)read it.
    virtual void remember() = 0;
    // What the change in the buffer leaves to replay.
    virtual BalanceReplay replayNeeded() const = 0;
    // The codes in force once the change is written.
    virtual StockCodes codesAfter() const { return StockCodes::configured(); }

private:
    FileHandle& file_;
};

} // namespace vlm::warehouse
