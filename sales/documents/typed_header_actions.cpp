/*
 * Changes, deletes or annuls a typed sales header inside a transaction. Each action rereads the
 * stored header into files.cab and asks the refusal about it before writing, and a step that fails
 * returns before the commit. Changing and deleting work through the caller's header, so files.cab
 * can hold the stored row while header keeps the typed one.
 */
#include "sales/documents/typed_header_actions.h"

#include "dictionary/engine/transaction.h"
#include "warehouse/documents/line_dates.h"

namespace vlm::sales {

namespace {

using warehouse::ActionResult;
using warehouse::failedAction;

ActionResult fromIntegrity(const IntegrityResult& integrity)
{
    ActionResult result = failedAction(integrity.status);
    result.warning = integrity.warning;
    result.subject = integrity.subject;
    result.changedByOther = integrity.outcome == IntegrityOutcome::ChangedByOther;
    return result;
}

// The header at `record` as stored now, read into `files.cab` inside the action; refused as `refuse` says.
ActionResult readStored(warehouse::StockFiles& files, std::int64_t record, const TypedRefusal& refuse)
{
    if (Status s = warehouse::reread(files.cab, record); !s)
        return failedAction(s);
    ActionResult result;
    // An empty std::function tests false, so a caller may pass none to skip the check; calling an
    // empty one would throw.
    if (refuse)
        if (auto refused = refuse(files.cab.rec, files.det))
            result.refusal = *refused;
    return result;
}

} // namespace

ActionResult changeTypedHeader(
    warehouse::StockFiles& files, File<CabMov>& header, const LinkSnapshot& snapshot, const TypedRefusal& refuse)
{
    Transaction tx({ &files.cab, &files.det, &header });
    if (!tx.started())
        return failedAction(tx.status());
    if (ActionResult stored = readStored(files, header.currentRecord(), refuse); !stored.done())
        return stored;
    // files.cab still holds the stored row here; its date is kept to compare with the typed one
    // after the write.
    const StdDate storedDate = files.cab.rec.FECHA;
    if (IntegrityResult written = RIUPDATE(header, snapshot, true); !written.done())
        return fromIntegrity(written);
    // The lines are redated only when the date has moved, and before the commit, so header and
    // lines take the new date together.
    if (header.rec.FECHA != storedDate)
        if (Status s = warehouse::redateLines(files.det, header.rec); !s)
            return failedAction(s);
    if (Status s = tx.commit(); !s)
        return failedAction(s);
    return {};
}

ActionResult deleteTypedHeader(warehouse::StockFiles& files, File<CabMov>& header, const TypedRefusal& refuse)
{
    Transaction tx({ &files.cab, &files.det, &header });
    if (!tx.started())
        return failedAction(tx.status());
    if (ActionResult stored = readStored(files, header.currentRecord(), refuse); !stored.done())
        return stored;
    if (IntegrityResult deleted = RIDELETE(header); !deleted.done())
        return fromIntegrity(deleted);
    if (Status s = tx.commit(); !s)
        return failedAction(s);
    return {};
}

ActionResult annulTypedHeader(warehouse::StockFiles& files, Long nromov, StdDate day, const TypedRefusal& refuse)
{
    Transaction tx({ &files.cab, &files.det, &files.kre });
    if (!tx.started())
        return failedAction(tx.status());
    // The caller gives only a movement number, so the header is first found by its key to get the
    // record position that readStored rereads.
    files.cab.clear();
    files.cab.rec.NROMOV = nromov;
    if (Status s = files.cab.get("CabMov01"); !s)
        return failedAction(s);
    if (ActionResult stored = readStored(files, files.cab.currentRecord(), refuse); !stored.done())
        return stored;
    ActionResult result = warehouse::annul(files, nromov, day, warehouse::HeaderLock::AnnulledOnly);
    if (!result.done())
        return result;
    if (Status s = tx.commit(); !s)
        return failedAction(s);
    // Returns the annulment's own result rather than an empty one, so whatever it reports besides
    // success reaches the caller.
    return result;
}

} // namespace vlm::sales
