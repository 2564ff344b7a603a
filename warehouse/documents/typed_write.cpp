/*
 * Wraps a typed write in one transaction that also restores the month ends it took away. Both
 * overloads pass through the same helper, which opens the stock files, runs the caller's write,
 * keeps the month ends again and commits last.
 */
#include "warehouse/documents/typed_write.h"

#include "dictionary/engine/transaction.h"
#include "warehouse/documents/month_end_trust.h"
#include "warehouse/documents/stock_files.h"

namespace vlm::warehouse {

namespace {

IntegrityResult writeKeepingMonthEnds(FileHandle& written, const std::function<IntegrityResult()>& write)
{
    const std::string action = "Update " + std::string(written.decl().label);
    const auto failed = [&](const Status& s) { return IntegrityResult { IntegrityOutcome::Failed, 34, action, s }; };
    StockFiles files;
    if (Status s = files.open(); !s)
        return failed(s);
    Transaction tx({ &written, &files.cab, &files.det, &files.kre, &files.krm });
    if (!tx.started())
        return failed(tx.status());
    // Must exist before write() runs, since seen() is what tells keepMonthEndsTakenAway which
    // month ends to keep again. A return before the commit leaves the whole write uncommitted.
    const MonthEndsTakenAwayWatch watch;
    const IntegrityResult result = write();
    if (!result.done())
        return result;
    if (Status s = keepMonthEndsTakenAway(files, watch.seen()); !s)
        return failed(s);
    if (Status s = tx.commit(); !s)
        return failed(s);
    return result;
}

} // namespace

IntegrityResult writeAsTyped(File<CabMov>& written, const std::function<IntegrityResult()>& write, TypedWrite)
{
    return writeKeepingMonthEnds(written, write);
}

IntegrityResult writeAsTyped(File<DetMov>& written, const std::function<IntegrityResult()>& write, TypedWrite)
{
    return writeKeepingMonthEnds(written, write);
}

} // namespace vlm::warehouse
