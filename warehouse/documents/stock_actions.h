#pragma once

#include "dictionary/integrity.h"
#include "warehouse/documents/stock_files.h"

#include <cstdint>
#include <string>

namespace vlm::warehouse {

// What an action on a stock document came to. Each action is one transaction: when it is not done,
// nothing of it was written.
struct ActionResult {
    Status status; // the failing step's error
    std::string refusal; // a locked document's message (titled LockTitle); nothing was tried
    int warning = 0; // the standard warning a failed write through the integrity layer gives
    std::string subject; // what that warning names
    bool changedByOther = false;
    DetMov line; // the line as written, or as it stood before it was deleted
    std::int64_t lineRecord = 0;

    bool done() const { return status.isOk() && refusal.empty() && !changedByOther; }
};

// An action that failed on `status` (an unexplained failure when the status is ok).
ActionResult failedAction(Status status);

// Stores a new line of the movement `line.NROMOV`, adds it to the header's totals and posts it.
ActionResult addLine(StockFiles& files, const DetMov& line);
// Writes the line in `line`'s buffer over the stored line it was read from (the handle stands on it),
// takes the old line out of the totals, adds the new one, and brings both articles' balances in step.
ActionResult changeLine(StockFiles& files, File<DetMov>& line);
// Deletes the line `line` stands on, takes it out of the totals and out of its balance.
ActionResult deleteLine(StockFiles& files, File<DetMov>& line);
// The same three for a caller whose own transaction (over the stock files and `line`) holds the line's
// header in `files.cab`, read in it and found open, and for a change or deletion the stored line `old`
// as read in it: they open no transaction level of their own and leave the commit to the caller.
ActionResult addLineUnderHeader(StockFiles& files, const DetMov& line);
ActionResult changeLineUnderHeader(StockFiles& files, File<DetMov>& line, const DetMov& old);
ActionResult deleteLineUnderHeader(StockFiles& files, File<DetMov>& line, const DetMov& old);
// Which marks refuse a header action. Stock documents lock once printed or annulled; a sales
// document's header may still change after its annulment (its lines may not), as it no longer moves
// stock, and a printed sales document or remission guide may still be annulled.
enum class HeaderLock { PrintedOrAnnulled, PrintedOnly, AnnulledOnly };

// Writes the header in `header`'s buffer (read earlier, snapshot taken then) with totals recomputed
// from its lines; a new number follows into its lines and accounts, and the stock of its lines moves
// with a new date, warehouse, transaction or kind.
ActionResult changeHeader(StockFiles& files, File<CabMov>& header, const LinkSnapshot& snapshot,
    HeaderLock lock = HeaderLock::PrintedOrAnnulled);
// Marks the movement annulled on `day`; its lines stop counting for stock.
ActionResult annul(StockFiles& files, Long nromov, StdDate day, HeaderLock lock = HeaderLock::PrintedOrAnnulled);

} // namespace vlm::warehouse
