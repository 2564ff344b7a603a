#include "warehouse/documents/document_print.h"

#include "dictionary/document_numbering.h"
#include "dictionary/engine/transaction.h"

namespace vlm::warehouse {

namespace {

// Marks the document printed and, when asked, gives it its legal number; false with the reason when
// the number cannot be had.
bool markPrinted(CabMov& header, bool takeNumber, ActionResult& result)
{
    header.IMPRESO = "SI";
    if (!takeNumber)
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
    return true;
}

} // namespace

PrintStart startPrint(StockFiles& files, Long nromov, bool takeNumber)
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
    if (auto locked = lockMessage(files.cab.rec)) {
        result.refusal = *locked;
        return start;
    }
    for (const StoredLine& stored : linesOf(files.det, nromov))
        start.lines.push_back(stored.line);
    recomputeTotals(files.cab.rec, start.lines);
    if (!start.lines.empty() && !markPrinted(files.cab.rec, takeNumber, result))
        return start;
    if (result.status = files.cab.put(); !result.status)
        return start;
    if (result.status = tx.commit(); !result.status)
        return start;
    start.header = files.cab.rec;
    return start;
}

} // namespace vlm::warehouse
