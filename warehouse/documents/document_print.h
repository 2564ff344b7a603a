#pragma once

#include "warehouse/documents/stock_actions.h"

#include <functional>
#include <optional>
#include <span>
#include <vector>

namespace vlm::warehouse {

// What printing a movement document found and wrote before its first band is placed.
struct PrintStart {
    ActionResult result; // a locked document or a type without numbering refused; a failed step
    std::string refusalTitle = LockTitle; // the caption of the refusal's message
    CabMov header; // as stored: totals recomputed, marked printed, its number when one was taken
    std::vector<DetMov> lines; // in the order they print

    bool marked = false; // this print stored the document marked printed
    // What the clerk is told once the document stands printed (a kind's own steps may give it); empty
    // for nothing.
    std::string noticeTitle;
    std::string notice;

    // Whether there is anything to print: a document without lines is neither printed nor marked,
    // unless its kind marks it without them.
    bool printable() const { return result.done() && (!lines.empty() || marked); }
};

inline constexpr const char* NoNumberingMessage = "EL DOCUMENTO NO TIENE NUMERACION ||";

// Why a kind of document refuses to be printed, in its own words.
struct PrintRefusal {
    std::string title;
    std::string message;
};

// What a kind of document adds to the print steps. Each runs inside the print's one transaction, so a
// refusal or a failure anywhere leaves the document, its totals and the counter as they were.
struct PrintRules {
    bool takeNumber = false;
    bool marksWithoutLines = false; // a document kind whose effects stand on its header alone
    // Looks at the lines before anything is written: the refusal, or nothing to print them.
    std::function<std::optional<PrintRefusal>(const CabMov& header, std::span<const DetMov> lines)> refuseLines;
    // The totals the document stores; the recomputation every document shares when empty.
    std::function<void(CabMov& header, std::span<const DetMov> lines)> totals;
    // What else a print that marks the document writes, once the header is stored marked and numbered:
    // `previousNumber` is the number it carried before (the provisional one at its first print), so
    // whatever names the document by it can follow. Not done, the whole print is undone.
    std::function<ActionResult(const CabMov& printed, Long previousNumber)> effects;
};

// The steps every document print takes before its pages, in one transaction: a printed or annulled
// document is refused with nothing written; the totals are recomputed from the lines and stored; when
// there are lines the document is marked printed and, with `takeNumber`, takes the next legal number of
// its own type and series (nested in the same transaction, so a failure leaves the counter as it was)
// unless a number is recorded as taken by it (dictionary/legal_number.h), which it prints again; a
// receivable generated under the provisional number follows the one taken. A type and series without a
// document-type row is refused instead of printing a number 0.
PrintStart startPrint(StockFiles& files, Long nromov, bool takeNumber);
PrintStart startPrint(StockFiles& files, Long nromov, const PrintRules& rules);

} // namespace vlm::warehouse
