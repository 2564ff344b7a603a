#pragma once

#include "cash/movement_actions.h"
#include "shell/support/form/indexed_form_store.h"

namespace vlm::cash {

// The movement form's file: an insert, a change and a delete each write the movement and post it to
// today's balance row of its box in one transaction, so that a movement never stands without its
// postings nor a posting without its movement.
class MovementFormStore final : public IndexedFormStore {
public:
    MovementFormStore(File<Movimien>& movements, File<SaldoCja>& balances)
        : IndexedFormStore(movements)
        , movements_(movements)
        , balances_(balances)
    {
    }

    Status add() override;
    // The movement as the form read it: what a change or a delete takes back from the balance.
    void snapshot() override;
    IntegrityResult update() override;
    IntegrityResult erase() override;

private:
    File<Movimien>& movements_;
    File<SaldoCja>& balances_;
    Movimien before_ {};
};

} // namespace vlm::cash
