#include "sales/documents/sale_line_actions.h"

#include "dictionary/engine/transaction.h"
#include "sales/documents/credit_note_kind.h"
#include "sales/documents/sale_line_rules.h"

#include <vector>

namespace vlm::sales {

namespace {

using warehouse::ActionResult;

ActionResult failed(Status status)
{
    ActionResult result;
    result.status = std::move(status);
    return result;
}

ActionResult lineRefused(std::string message)
{
    ActionResult result;
    result.refusal = std::move(message);
    return result;
}

ActionResult withSaleTexts(ActionResult result)
{
    result.refusal = inSaleTexts(result.refusal);
    return result;
}

// The document a line belongs to, read once inside the action's transaction into the buffer the stock
// action writes its totals through.
Status readHeader(SaleFiles& files, Long nromov)
{
    files.stock.cab.clear();
    files.stock.cab.rec.NROMOV = nromov;
    return files.stock.cab.get("CabMov01");
}

// The last sale of the line's unit: its date and price, when the unit is one of the article's.
Status writeLastSale(File<Equivale>& equ, const CabMov& header, const DetMov& line)
{
    equ.clear();
    equ.rec.ARTCOD = line.ARTCOD;
    equ.rec.UNDCOD = line.UNDCOD;
    if (Status s = equ.get("KeyControl"); !s)
        return s.code == ErrorCode::KeyNotFound ? Status::ok() : s;
    equ.rec.FECHA = header.FECHA;
    equ.rec.PRECIO = line.PRECIO;
    return equ.put();
}

bool sameGoods(const DetMov& a, const DetMov& b)
{
    return a.ARTCOD == b.ARTCOD && a.UNDCOD == b.UNDCOD && a.CANTID == b.CANTID;
}

enum class LastSale { Written, Untouched };

// Runs a stock action in one transaction that also holds the unit equivalences and the caller's line
// handle (`line`, none for a new line), the document and the stored line read once in it and handed
// down. `refusal` says, from the document and the stored line, why the document's type or marks refuse
// the action before anything is tried; after the action, a boleta's written line takes the last sale of
// its unit when `lastSale` says so.
template <class Refusal, class Action>
ActionResult onSaleDocument(
    SaleFiles& files, Long nromov, File<DetMov>* line, LastSale lastSale, Refusal refusal, Action action)
{
    std::vector<FileHandle*> written { &files.stock.cab, &files.stock.det, &files.stock.kre, &files.equ };
    if (line)
        written.push_back(line);
    Transaction tx(written);
    if (!tx.started())
        return failed(tx.status());
    DetMov stored;
    if (line) {
        if (Status s = warehouse::reread(files.stock.det, line->currentRecord()); !s)
            return failed(s);
        stored = files.stock.det.rec;
        nromov = stored.NROMOV;
    }
    if (Status s = readHeader(files, nromov); !s)
        return failed(s);
    const CabMov header = files.stock.cab.rec;
    if (auto why = refusal(header, stored))
        return lineRefused(*why);
    ActionResult result = withSaleTexts(action(stored));
    if (!result.done())
        return result;
    if (lastSale == LastSale::Written && lineRulesFor(header.DOCCOD.str()).lastSale)
        if (Status s = writeLastSale(files.equ, files.stock.cab.rec, result.line); !s)
            return failed(s);
    if (Status s = tx.commit(); !s)
        return failed(s);
    return result;
}

std::optional<std::string> lineLock(const CabMov& header, bool allowed)
{
    if (auto locked = saleLockMessage(header))
        return locked;
    if (!allowed)
        return std::string(LineNotTaken);
    return std::nullopt;
}

} // namespace

Status SaleFiles::open()
{
    if (Status s = stock.open(); !s)
        return s;
    return equ.open();
}

void SaleFiles::close()
{
    stock.close();
    equ.close();
}

ActionResult addSaleLine(SaleFiles& files, const DetMov& line)
{
    return onSaleDocument(
        files, line.NROMOV, nullptr, LastSale::Written,
        [&](const CabMov& header, const DetMov&) -> std::optional<std::string> {
            const SaleLineRules rules = lineRulesFor(header.DOCCOD.str());
            if (auto locked = lineLock(header, rules.add))
                return locked;
            if (header.DOCCOD == "NC") // a line would mix with a note's typed amounts
                if (auto other = otherKindRefusal(NoteKind::ByItems, noteKind(files.stock.det, header)))
                    return other;
            if (rules.lineLimit > 0
                && warehouse::linesOf(files.stock.det, header.NROMOV).size()
                    >= static_cast<std::size_t>(rules.lineLimit))
                return lineLimitMessage(rules.lineLimit);
            return std::nullopt;
        },
        [&](const DetMov&) { return warehouse::addLineUnderHeader(files.stock, line); });
}

ActionResult changeSaleLine(SaleFiles& files, File<DetMov>& line)
{
    return onSaleDocument(
        files, 0, &line, LastSale::Written,
        [&](const CabMov& header, const DetMov& stored) {
            return lineLock(header, lineRulesFor(header.DOCCOD.str()).changeGoods || sameGoods(stored, line.rec));
        },
        [&](const DetMov& stored) { return warehouse::changeLineUnderHeader(files.stock, line, stored); });
}

ActionResult deleteSaleLine(SaleFiles& files, File<DetMov>& line)
{
    return onSaleDocument(
        files, 0, &line, LastSale::Untouched,
        [&](const CabMov& header, const DetMov&) { return lineLock(header, lineRulesFor(header.DOCCOD.str()).remove); },
        [&](const DetMov& stored) { return warehouse::deleteLineUnderHeader(files.stock, line, stored); });
}

ActionResult changeSaleHeader(SaleFiles& files, File<CabMov>& header, const LinkSnapshot& snapshot)
{
    return changeSaleHeader(files.stock, header, snapshot);
}

ActionResult changeSaleHeader(warehouse::StockFiles& files, File<CabMov>& header, const LinkSnapshot& snapshot)
{
    return withSaleTexts(warehouse::changeHeader(files, header, snapshot, warehouse::HeaderLock::PrintedOnly));
}

ActionResult annulSale(SaleFiles& files, Long nromov, StdDate day)
{
    return warehouse::annul(files.stock, nromov, day, warehouse::HeaderLock::AnnulledOnly);
}

} // namespace vlm::sales
