#pragma once

#include "warehouse/documents/stock_actions.h"

#include <vector>

namespace vlm::warehouse {

// What printing a movement document found and wrote before its first band is placed.
struct PrintStart {
    ActionResult result; // a locked document or a type without numbering refused; a failed step
    CabMov header; // as stored: totals recomputed, marked printed, its number when one was taken
    std::vector<DetMov> lines; // in the order they print

    // Whether there is anything to print: a document without lines is neither printed nor marked.
    bool printable() const { return result.done() && !lines.empty(); }
};

inline constexpr const char* NoNumberingMessage = "EL DOCUMENTO NO TIENE NUMERACION ||";

// The steps every document print takes before its pages, in one transaction: a printed or annulled
// document is refused with nothing written; the totals are recomputed from the lines and stored; when
// there are lines the document is marked printed and, with `takeNumber`, takes the next legal number of
// its own type and series (nested in the same transaction, so a failure leaves the counter as it was).
// A type and series without a document-type row is refused instead of printing a number 0.
PrintStart startPrint(StockFiles& files, Long nromov, bool takeNumber);

} // namespace vlm::warehouse
