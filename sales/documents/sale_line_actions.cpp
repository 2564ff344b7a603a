#include "sales/documents/sale_line_actions.h"

#include "dictionary/engine/transaction.h"
#include "sales/documents/credit_note_kind.h"
#include "sales/documents/sale_line_rules.h"

namespace vlm::sales {

namespace {

using warehouse::ActionResult;

ActionResult failed(Status status)
{
    ActionResult result;
    result.status = std::move(status);
    return result;
}

ActionResult refused(std::string message)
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

// The document a line belongs to, read inside the caller's transaction.
Status readHeader(SaleFiles& files, Long nromov, CabMov& header)
{
    files.stock.walk.clear();
    files.stock.walk.rec.NROMOV = nromov;
    Status s = files.stock.walk.get("CabMov01");
    header = files.stock.walk.rec;
    return s;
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

// Runs a stock action inside a transaction that also holds the unit equivalences. `refusal` says,
// from the document and the stored line (`lineRecord`, none for a new line), why the document's type
// or marks refuse the action before anything is tried; after the action, a boleta's written line
// takes the last sale of its unit when `lastSale` says so.
template <class Refusal, class Action>
ActionResult onSaleDocument(
    SaleFiles& files, Long nromov, std::int64_t lineRecord, LastSale lastSale, Refusal refusal, Action action)
{
    Transaction tx({ &files.stock.cab, &files.stock.det, &files.stock.kre, &files.equ });
    if (!tx.started())
        return failed(tx.status());
    DetMov stored;
    if (lineRecord != 0) {
        if (Status s = warehouse::reread(files.stock.det, lineRecord); !s)
            return failed(s);
        stored = files.stock.det.rec;
        nromov = stored.NROMOV;
    }
    CabMov header;
    if (Status s = readHeader(files, nromov, header); !s)
        return failed(s);
    if (auto why = refusal(header, stored))
        return refused(*why);
    ActionResult result = withSaleTexts(action());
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
        files, line.NROMOV, 0, LastSale::Written,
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
        [&] { return warehouse::addLine(files.stock, line); });
}

ActionResult changeSaleLine(SaleFiles& files, File<DetMov>& line)
{
    return onSaleDocument(
        files, 0, line.currentRecord(), LastSale::Written,
        [&](const CabMov& header, const DetMov& stored) {
            return lineLock(header, lineRulesFor(header.DOCCOD.str()).changeGoods || sameGoods(stored, line.rec));
        },
        [&] { return warehouse::changeLine(files.stock, line); });
}

ActionResult deleteSaleLine(SaleFiles& files, File<DetMov>& line)
{
    return onSaleDocument(
        files, 0, line.currentRecord(), LastSale::Untouched,
        [&](const CabMov& header, const DetMov&) { return lineLock(header, lineRulesFor(header.DOCCOD.str()).remove); },
        [&] { return warehouse::deleteLine(files.stock, line); });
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
