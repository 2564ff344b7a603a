/*
 * Writes a cash movement and its effect on the box's daily balance as one unit. Each action starts
 * a transaction over both files, makes its day check if it has one, writes the movement, and then
 * hands the postings worked out by postingsOf to a shared last step that posts and commits. The
 * movements file's record buffer is the working copy throughout, so what is posted depends on when
 * it is copied. A failure between start and commit rolls back before the result goes to the
 * caller.
 */
#include "cash/movement_actions.h"

#include "cash/daily_balances.h"
#include "dictionary/engine/transaction.h"

namespace vlm::cash {

Status MovementFiles::open()
{
    if (Status s = movements.open(); !s)
        return s;
    return balances.open();
}

namespace {

IntegrityResult failedAction(int warning, std::string subject, Status status)
{
    return { IntegrityOutcome::Failed, warning, std::move(subject), std::move(status) };
}

IntegrityResult refusedAction(std::string_view reason)
{
    // The status is ok and the warning 0 even though nothing was written, so a caller must look at
    // the outcome, not the status, to notice a refusal.
    return { IntegrityOutcome::Refused, 0, std::string(reason), Status::ok() };
}

// Posts `postings`, each to its own box and currency, then commits; any failure rolls the whole
// action back.
IntegrityResult postAndCommit(
    Transaction& tx, File<SaldoCja>& balances, const std::vector<Posting>& postings, StdDate day)
{
    for (const Posting& p : postings)
        if (Status s = postDayBalance(balances, p.box, p.currency, p.kind, p.amount, day); !s) {
            tx.rollback();
            return failedAction(15, std::string(SaldoCja_file.label), s);
        }
    // A failed commit shares warning 15 with a failed posting; only the subject, movements or
    // balances, tells them apart.
    if (Status s = tx.commit(); !s)
        return failedAction(15, std::string(Movimien_file.label), s);
    return {};
}

// The movement as stored now, read again inside the transaction; refused when it is no longer of `day`.
IntegrityResult rereadOfTheDay(File<Movimien>& movements, StdDate day, Movimien& stored)
{
    // The read below overwrites the buffer, so the caller's values are set aside and put back for
    // RIDELETE, which runs next on the same file. After a failed read they are not put back.
    const Movimien buffer = movements.rec;
    if (Status s = movements.get(Position { -1, movements.currentRecord(), {} }); !s)
        return failedAction(35, std::string(Movimien_file.label), s);
    stored = movements.rec;
    movements.rec = buffer;
    if (!belongsToDay(stored, day))
        return refusedAction(NotOfTheDayMessage);
    return {};
}

} // namespace

IntegrityResult insertMovement(File<Movimien>& movements, File<SaldoCja>& balances, StdDate day)
{
    Transaction tx({ &movements, &balances });
    if (!tx.started())
        return failedAction(34, "Update " + std::string(Movimien_file.label), tx.status());
    if (Status s = movements.add(); !s) {
        tx.rollback();
        return failedAction(14, std::string(Movimien_file.label), s);
    }
    // Copied after the add, so the postings come from the record as the add left it in the buffer.
    const Movimien added = movements.rec;
    return postAndCommit(tx, balances, postingsOf(MovementRequest::Insert, added, added), day);
}

IntegrityResult changeMovement(File<Movimien>& movements, File<SaldoCja>& balances, const Movimien& before, StdDate day)
{
    Transaction tx({ &movements, &balances });
    if (!tx.started())
        return failedAction(34, "Update " + std::string(Movimien_file.label), tx.status());
    // The day is tested on the copy from before the edit: deriveAtSave stamps the buffer with the
    // current day, so testing the buffer would let an old movement through.
    if (!belongsToDay(before, day)) {
        tx.rollback();
        return refusedAction(NotOfTheDayMessage);
    }
    // An unchanged movement skips the write but still posts: an income of 100 posts EGRESO 100 and
    // then INGRESO 100, which cancel out.
    if (movements.rec != before) {
        if (IntegrityResult written = RIUPDATE(movements, RISNAP(movements)); !written.done()) {
            tx.rollback();
            return written;
        }
    }
    const Movimien after = movements.rec;
    return postAndCommit(tx, balances, postingsOf(MovementRequest::Change, before, after), day);
}

IntegrityResult deleteMovement(File<Movimien>& movements, File<SaldoCja>& balances, StdDate day)
{
    Transaction tx({ &movements, &balances });
    if (!tx.started())
        return failedAction(34, "Delete " + std::string(Movimien_file.label), tx.status());
    Movimien stored;
    if (IntegrityResult current = rereadOfTheDay(movements, day, stored); !current.done()) {
        tx.rollback();
        return current;
    }
    if (IntegrityResult removed = RIDELETE(movements); !removed.done()) {
        tx.rollback();
        return removed;
    }
    return postAndCommit(tx, balances, postingsOf(MovementRequest::Delete, stored, stored), day);
}

} // namespace vlm::cash
