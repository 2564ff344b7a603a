/*
 * Adds, changes and deletes the lines of a stock movement, rewrites its header and annuls it,
 * keeping the header's totals and the stock balances in step. An action opens a transaction, reads
 * the stored header into `files.cab`, refuses a locked one, writes, recomputes the touched
 * warehouse and article pairs and commits last; a return before the commit leaves the work
 * uncommitted. The `UnderHeader` functions are the same work without transaction, lock check or
 * commit. They rely on `files.cab` still holding the header, because its totals are changed and
 * stored from that buffer.
 */
#include "warehouse/documents/stock_actions.h"

#include "dictionary/engine/month_end_guard.h"
#include "dictionary/engine/transaction.h"
#include "warehouse/documents/line_dates.h"

#include <algorithm>

namespace vlm::warehouse {

// An ok status is replaced by a general error, so the result cannot pass `done()` by accident.
ActionResult failedAction(Status status)
{
    ActionResult result;
    result.status = std::move(status);
    if (result.status.isOk())
        result.status = Status::error(ErrorCode::FileSystemError, "La operación no se completó");
    return result;
}

namespace {

ActionResult failed(Status status)
{
    return failedAction(std::move(status));
}

// When the integrity status is ok but the write was not done, `status` still becomes the general
// error; `changedByOther` is what tells a concurrent change apart.
ActionResult fromIntegrity(const IntegrityResult& integrity)
{
    ActionResult result = failed(integrity.status);
    result.warning = integrity.warning;
    result.subject = integrity.subject;
    result.changedByOther = integrity.outcome == IntegrityOutcome::ChangedByOther;
    return result;
}

// A printed header that is not annulled passes under AnnulledOnly, and an annulled one that is not
// printed passes under PrintedOnly. With both marks refused, `lockMessage` picks the message
// itself.
std::optional<std::string> lockedBy(const CabMov& header, HeaderLock lock)
{
    const bool printed = header.IMPRESO == "SI", annulled = header.FLGANU == "SI";
    switch (lock) {
    case HeaderLock::PrintedOnly:
        return printed ? lockMessage(header) : std::nullopt;
    case HeaderLock::AnnulledOnly:
        return annulled ? std::optional<std::string>(AnnulledMessage) : std::nullopt;
    case HeaderLock::PrintedOrAnnulled:
        break;
    }
    return lockMessage(header);
}

// Reads the header of a movement into `files.cab` inside the action, refusing a locked one.
ActionResult readOpenHeader(StockFiles& files, Long nromov, HeaderLock lock = HeaderLock::PrintedOrAnnulled)
{
    files.cab.clear();
    files.cab.rec.NROMOV = nromov;
    if (Status s = files.cab.get("CabMov01"); !s)
        return failed(s);
    ActionResult result;
    // A refusal leaves `status` ok, so callers have to ask `done()` and not the status alone.
    if (auto locked = lockedBy(files.cab.rec, lock))
        result.refusal = *locked;
    return result;
}

// The pairs a header's lines move, in the header's warehouse.
void addPairs(std::set<PairKey>& pairs, const CabMov& header, const std::vector<StoredLine>& lines)
{
    for (const StoredLine& l : lines)
        pairs.insert({ header.ALMCOD, l.line.ARTCOD });
}

// Looser than `movesStock`, which also asks for a date from `firstReplayedDay()` on: the pair of
// an older movement is still recomputed, and the replay then leaves that movement's lines out.
bool movesAny(const CabMov& header, const StockCodes& codes)
{
    return countsForStock(header, codes) && stockDirection(header) != 0;
}

// Writes the totals changed by one line taken out (-1) or added (+1).
Status applyToHeader(StockFiles& files, const DetMov& line, int sign)
{
    applyLineToTotals(files.cab.rec, line, sign);
    return files.cab.put();
}

// A change or deletion of the stored line `line` stands on, `old` as read in the caller's transaction
// with its header in `files.cab`. `write` writes or deletes the line (and adds a new line to the
// totals), naming any article besides the old line's whose balance it touches; the old line then
// leaves the totals and every touched balance follows its movements.
template <class Write>
ActionResult underStoredLine(StockFiles& files, File<DetMov>& line, const DetMov& old, Write write)
{
    const PostingsKeepBalances postings;
    // Taken before `write` runs, so the result carries the line's record even after a deletion.
    const std::int64_t record = line.currentRecord();
    // A set, so a line that keeps article 10 has one balance recomputed, while one going from
    // article 10 to 12 has both.
    std::set<Long> articles { old.ARTCOD };
    ActionResult result = write(old, articles);
    if (!result.done())
        return result;
    // On a change `write` has already added the new line: a total of 100 whose line goes from 30
    // to 50 passes through 150 and ends at 120.
    if (Status s = applyToHeader(files, old, -1); !s)
        return failed(s);
    std::set<PairKey> pairs;
    if (movesAny(files.cab.rec, files.codes))
        for (Long article : articles)
            pairs.insert({ files.cab.rec.ALMCOD, article });
    // Has to follow the writes, since the replay reads the stored lines. One start date is enough
    // because the line stays under the same header.
    if (Status s = recomputePairs(files, pairs, files.cab.rec.FECHA); !s)
        return failed(s);
    result.lineRecord = record;
    return result;
}

// An action on the stored line `line` stands on as one transaction: the stored line and its header
// read inside it, a locked header refused.
template <class Action> ActionResult onStoredLine(StockFiles& files, File<DetMov>& line, Action action)
{
    // `line` is a handle of its own, apart from `files.det`, so it has to be named for its writes
    // to belong to the transaction.
    Transaction tx({ &files.cab, &files.det, &files.kre, &line });
    if (!tx.started())
        return failed(tx.status());
    // Read through `files.det` so that the edited values waiting in `line.rec` are not
    // overwritten.
    if (Status s = reread(files.det, line.currentRecord()); !s)
        return failed(s);
    const DetMov old = files.det.rec;
    if (ActionResult open = readOpenHeader(files, old.NROMOV); !open.done())
        return open;
    ActionResult result = action(old);
    if (!result.done())
        return result;
    if (Status s = tx.commit(); !s)
        return failed(s);
    return result;
}

} // namespace

ActionResult addLine(StockFiles& files, const DetMov& line)
{
    Transaction tx({ &files.cab, &files.det, &files.kre });
    if (!tx.started())
        return failed(tx.status());
    if (ActionResult open = readOpenHeader(files, line.NROMOV); !open.done())
        return open;
    ActionResult result = addLineUnderHeader(files, line);
    if (!result.done())
        return result;
    if (Status s = tx.commit(); !s)
        return failed(s);
    return result;
}

ActionResult addLineUnderHeader(StockFiles& files, const DetMov& line)
{
    const PostingsKeepBalances postings;
    files.det.rec = line;
    // Must come before the add: the replay by article and date finds a line by its own date, which
    // has to be its header's.
    dateLine(files.det.rec, files.cab.rec);
    if (Status s = files.det.add(); !s)
        return failed(s);
    // A copy, because posting reads other lines through `files.det`; its record number also
    // settles the line's place among lines with the same code.
    const StoredLine stored { files.det.rec, files.det.currentRecord() };
    if (Status s = applyToHeader(files, stored.line, +1); !s)
        return failed(s);
    // Adds the line to the stored balance in one step when no later movement of the pair is found,
    // and otherwise replays the pair from stored records, so line and header are written first.
    if (Status s = postLine(files, files.cab.rec, files.cab.currentRecord(), stored); !s)
        return failed(s);
    ActionResult result;
    result.line = stored.line;
    result.lineRecord = stored.record;
    return result;
}

ActionResult changeLine(StockFiles& files, File<DetMov>& line)
{
    return onStoredLine(files, line, [&](const DetMov& old) { return changeLineUnderHeader(files, line, old); });
}

ActionResult changeLineUnderHeader(StockFiles& files, File<DetMov>& line, const DetMov& old)
{
    return underStoredLine(files, line, old, [&](const DetMov& stored, std::set<Long>& articles) {
        line.rec.NROMOV = stored.NROMOV; // a line stays with its document
        dateLine(line.rec, files.cab.rec);
        if (IntegrityResult written = RIUPDATE(line, RISNAP(line), false); !written.done())
            return fromIntegrity(written);
        if (Status s = applyToHeader(files, line.rec, +1); !s)
            return failed(s);
        articles.insert(line.rec.ARTCOD);
        ActionResult result;
        result.line = line.rec;
        return result;
    });
}

ActionResult deleteLine(StockFiles& files, File<DetMov>& line)
{
    return onStoredLine(files, line, [&](const DetMov& old) { return deleteLineUnderHeader(files, line, old); });
}

ActionResult deleteLineUnderHeader(StockFiles& files, File<DetMov>& line, const DetMov& old)
{
    return underStoredLine(files, line, old, [&](const DetMov& stored, std::set<Long>&) {
        // The caller's buffer may hold edited values; this brings back the stored ones before the
        // deletion.
        if (Status s = reread(line, line.currentRecord()); !s)
            return failed(s);
        if (IntegrityResult deleted = RIDELETE(line); !deleted.done())
            return fromIntegrity(deleted);
        ActionResult result;
        result.line = stored;
        return result;
    });
}

ActionResult changeHeader(StockFiles& files, File<CabMov>& header, const LinkSnapshot& snapshot, HeaderLock lock)
{
    const PostingsKeepBalances postings;
    Transaction tx({ &files.cab, &files.det, &files.kre, &header });
    if (!tx.started())
        return failed(tx.status());
    // The lock is judged on the header as stored now, not on the caller's edited buffer.
    if (Status s = reread(files.cab, header.currentRecord()); !s)
        return failed(s);
    const CabMov old = files.cab.rec;
    ActionResult result;
    if (auto locked = lockedBy(old, lock)) {
        result.refusal = *locked;
        return result;
    }
    // Read under the old number and before the write, which may carry a new number into the lines.
    const std::vector<StoredLine> lines = linesOf(files.det, old.NROMOV);
    std::vector<DetMov> values;
    for (const StoredLine& l : lines)
        values.push_back(l.line);
    recomputeTotals(header.rec, values);
    if (IntegrityResult written = RIUPDATE(header, snapshot, false); !written.done())
        return fromIntegrity(written);
    // The lines take the new date before the replay, which may look them up by it.
    if (header.rec.FECHA != old.FECHA)
        if (Status s = redateLines(files.det, header.rec); !s)
            return failed(s);
    // Both sides are needed: moving articles 10 and 11 from warehouse 1 to 2 recomputes four
    // pairs, two losing the lines and two gaining them. A side that does not count for stock adds
    // none.
    std::set<PairKey> pairs;
    if (movesAny(old, files.codes))
        addPairs(pairs, old, lines);
    if (movesAny(header.rec, files.codes))
        addPairs(pairs, header.rec, lines);
    // Starts at the earlier date: going from 10 March to 3 March, or back, replays from 3 March,
    // so no month end kept after that day is taken as the starting point.
    if (Status s = recomputePairs(files, pairs, std::min(old.FECHA, header.rec.FECHA)); !s)
        return failed(s);
    if (Status s = tx.commit(); !s)
        return failed(s);
    return result;
}

ActionResult annul(StockFiles& files, Long nromov, StdDate day, HeaderLock lock)
{
    const PostingsKeepBalances postings;
    Transaction tx({ &files.cab, &files.det, &files.kre });
    if (!tx.started())
        return failed(tx.status());
    ActionResult result = readOpenHeader(files, nromov, lock);
    if (!result.done())
        return result;
    // Asked before the mark is set; afterwards the header no longer counts, its pairs would be
    // skipped and the balances would keep the annulled lines.
    const bool moved = movesAny(files.cab.rec, files.codes);
    files.cab.rec.FLGANU = "SI";
    files.cab.rec.FCHANU = day;
    if (Status s = files.cab.put(); !s)
        return failed(s);
    std::set<PairKey> pairs;
    if (moved)
        addPairs(pairs, files.cab.rec, linesOf(files.det, nromov));
    if (Status s = recomputePairs(files, pairs, files.cab.rec.FECHA); !s)
        return failed(s);
    if (Status s = tx.commit(); !s)
        return failed(s);
    return result;
}

} // namespace vlm::warehouse
