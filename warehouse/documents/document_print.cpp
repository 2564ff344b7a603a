#include "warehouse/documents/document_print.h"

#include "dictionary/document_numbering.h"
#include "dictionary/engine/transaction.h"
#include "dictionary/legal_number.h"
#include "dictionary/records/cctacte.h"
#include "dictionary/std_date.h"

namespace vlm::warehouse {

namespace {

// Gives the header the next legal number of its own type and series; false with the reason when there
// is none to have.
bool takeNextNumber(CabMov& header, ActionResult& result)
{
    const DocumentNumber number = CORRELATIVO_DOCUMENTO(header.DOCCOD, header.SERIE, TakeNumber);
    if (!number.status) {
        result.status = number.status;
        return false;
    }
    if (number.number == 0) {
        result.refusal = NoNumberingMessage;
        return false;
    }
    header.NUMERO = number.number;
    return true;
}

// Marks the document printed and, when asked, gives it its legal number; false with the reason when
// the number cannot be had. A document keeps the number it shows only where that number is recorded as
// taken by it (at an earlier print, or as its paper's when its printed mark was taken off): the number a
// draft shows is the one its form peeked, which another station or a hand on the pad may have used since.
bool markPrinted(CabMov& header, bool takeNumber, ActionResult& result)
{
    header.IMPRESO = "SI";
    File<NroLegal> taken;
    if (!takeNumber) {
        result.status = forgetClosedUnprinted(taken, header);
        return result.status.isOk();
    }
    Status read;
    if (const std::optional<NroLegal> kept = takenNumberOf(taken, header, read)) {
        header.NUMERO = kept->NUMERO;
        return true;
    }
    if (!read) {
        result.status = read;
        return false;
    }
    if (!takeNextNumber(header, result))
        return false;
    result.status = keepTakenNumber(taken, header, today());
    return result.status.isOk();
}

// A receivable generated before the first print names the number the header showed then; it follows
// the number the document took, as its paper does.
Status carryIntoAccount(const CabMov& printed, Long previousNumber)
{
    if (printed.NUMERO == previousNumber)
        return Status::ok();
    File<CCtaCte> accounts;
    if (Status s = accounts.open(); !s)
        return s;
    accounts.rec.NROMOV = printed.NROMOV;
    const Status read = accounts.get("KeyNroMov");
    if (read.code == ErrorCode::KeyNotFound)
        return Status::ok();
    if (!read)
        return read;
    CCtaCte& account = accounts.rec;
    if (!(account.DOCCOD == printed.DOCCOD.view()) || account.SERIE != printed.SERIE
        || account.NUMERO != previousNumber)
        return Status::ok();
    account.NUMERO = printed.NUMERO;
    return accounts.put();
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
    if (marks)
        if (result.status = carryIntoAccount(stored, previousNumber); !result.status)
            return start;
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
