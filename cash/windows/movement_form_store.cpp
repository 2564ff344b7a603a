/*
 * Passes the movement form's writes to the functions that take the balances file as well.
 * snapshot() must come before update(), which hands over the kept copy as the movement's earlier
 * state.
 */
#include "cash/windows/movement_form_store.h"

#include "dictionary/std_date.h"

namespace vlm::cash {

Status MovementFormStore::add()
{
    const IntegrityResult added = insertMovement(movements_, balances_, today());
    if (added.done())
        return Status::ok();
    // A failure may carry a good status; it is turned into an error here, or the caller would take
    // it for success.
    return added.status ? Status::error(ErrorCode::FileSystemError, added.subject) : added.status;
}

void MovementFormStore::snapshot()
{
    IndexedFormStore::snapshot();
    before_ = movements_.rec;
}

IntegrityResult MovementFormStore::update()
{
    const IntegrityResult changed = changeMovement(movements_, balances_, before_, today());
    // Written, or another station's version now shown: a second OK changes what is stored now.
    if (changed.done() || changed.outcome == IntegrityOutcome::ChangedByOther)
        before_ = movements_.rec;
    return changed;
}

IntegrityResult MovementFormStore::erase()
{
    return deleteMovement(movements_, balances_, today());
}

} // namespace vlm::cash
