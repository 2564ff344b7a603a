#include "warehouse/documents/document_print.h"

#include "dictionary/document_numbering.h"
#include "dictionary/engine/transaction.h"

namespace vlm::warehouse {

namespace {

// Marks the document printed and, when asked, gives it its legal number; false with the reason when
// the number cannot be had. A document that took its number before keeps it.
bool markPrinted(CabMov& header, bool takeNumber, ActionResult& result)
{
    header.IMPRESO = "SI";
    if (!takeNumber || header.CTACTE == NumberTaken)
        return true;
    const DocumentNumber taken = CORRELATIVO_DOCUMENTO(header.DOCCOD, header.SERIE, TakeNumber);
    if (!taken.status) {
        result.status = taken.status;
        return false;
    }
    if (taken.number == 0) {
        result.refusal = NoNumberingMessage;
        return false;
    }
    header.NUMERO = taken.number;
    header.CTACTE = NumberTaken;
    return true;
}

} // namespace

PrintStart startPrint(StockFiles& files, Long nromov, bool takeNumber)
{
    PrintRules rules;
    rules.takeNumber = takeNumber;
    return startPrint(files, nromov, rules);
}

PrintStart startPrint(StockFiles& files, Long nromov, const PrintRules& rules)
{
    PrintStart start;
    ActionResult& result = start.result;
    Transaction tx({ &files.cab, &files.det });
    if (!tx.started()) {
        result.status = tx.status();
        return start;
    }
    files.cab.clear();
    files.cab.rec.NROMOV = nromov;
    if (result.status = files.cab.get("CabMov01"); !result.status)
        return start;
    start.header = files.cab.rec;
    if (auto locked = lockMessage(files.cab.rec)) {
        result.refusal = *locked;
        return start;
    }
    for (const StoredLine& stored : linesOf(files.det, nromov))
        start.lines.push_back(stored.line);
    if (rules.refuseLines)
        if (auto refused = rules.refuseLines(files.cab.rec, start.lines)) {
            start.refusalTitle = refused->title;
            result.refusal = refused->message;
            return start;
        }
    if (rules.totals)
        rules.totals(files.cab.rec, start.lines);
    else
        recomputeTotals(files.cab.rec, start.lines);
    const Long previousNumber = files.cab.rec.NUMERO;
    const bool marks = !start.lines.empty() || rules.marksWithoutLines;
    if (marks && !markPrinted(files.cab.rec, rules.takeNumber, result))
        return start;
    if (result.status = files.cab.put(); !result.status)
        return start;
    const CabMov stored = files.cab.rec;
    if (marks && rules.effects) {
        if (ActionResult effects = rules.effects(stored, previousNumber); !effects.done()) {
            result = std::move(effects);
            return start;
        }
    }
    if (result.status = tx.commit(); !result.status)
        return start;
    start.header = stored;
    start.marked = marks;
    return start;
}

} // namespace vlm::warehouse
