/*
 * Adds, changes and deletes purchase lines and rewrites purchase headers, keeping line values,
 * supplier catalogue and price list in step with the stock. Adding and changing hand a stock
 * action to onPurchaseLine, which runs it in an outer transaction, prices the line it wrote and
 * records the prices; a header change goes through the stored lines itself. They share the record
 * buffers of PurchaseFiles, so reading a header, line, article or product line replaces what that
 * buffer held. The commit comes last, after every write has succeeded.
 */
#include "purchases/purchase_lines.h"

#include "dictionary/engine/transaction.h"
#include "dictionary/margin_price.h"
#include "dictionary/rounding.h"
#include "purchases/catalogue.h"
#include "warehouse/documents/movement_rules.h"

namespace vlm::purchases {

namespace {

using warehouse::ActionResult;

ActionResult failed(Status status)
{
    return warehouse::failedAction(std::move(status));
}

bool isPurchase(const CabMov& header, const PurchaseFiles& files)
{
    return header.TRACOD == files.stock.codes.compra;
}

// The stored header of a movement, read inside an action; cleared when there is none.
CabMov storedHeader(PurchaseFiles& files, Long nromov)
{
    files.stock.cab.clear();
    files.stock.cab.rec.NROMOV = nromov;
    if (!files.stock.cab.get("CabMov01"))
        files.stock.cab.clear();
    // Returned as a copy, so the caller's header stays as it was when later stock work reuses the
    // buffer.
    return files.stock.cab.rec;
}

// The catalogue row and a missing price row of one line.
Status recordPrices(
    PurchaseFiles& files, const CabMov& header, const DetMov& line, const LinePricing& pricing, const char* mark)
{
    if (Status s = upsertCatalogue(files.cat, header, line, pricing.articleName, pricing.cost); !s)
        return s;
    return addMissingPrice(files.pre, line, pricing, mark);
}

// A line action on a purchase: the stock action inside this action's own transaction, then the
// catalogue and the price list priced from the line as written.
template <class StockAction> PurchaseLineResult onPurchaseLine(PurchaseFiles& files, StockAction stockAction)
{
    PurchaseLineResult result;
    // Lists the files written on this path: the three stock files, the catalogue and the price
    // list. Articles and product lines are only read.
    Transaction tx({ &files.stock.cab, &files.stock.det, &files.stock.kre, &files.cat, &files.pre });
    if (!tx.started()) {
        result.action = failed(tx.status());
        return result;
    }
    result.action = stockAction();
    if (!result.done())
        return result;
    // Read after the stock action, by the movement number of the line as written, so pricing works
    // from the header as that action left it.
    const CabMov header = storedHeader(files, result.action.line.NROMOV);
    result.pricing = priceLine(files, header, result.action.line, ExemptionOf::Article);
    // A movement of another transaction still returns its pricing to the caller but touches
    // neither catalogue nor price list.
    if (isPurchase(header, files))
        if (Status s = recordPrices(files, header, result.action.line, result.pricing, LineMark); !s) {
            result.action = failed(s);
            return result;
        }
    // A failed commit replaces the stock result, so done() turns false although `pricing` stays
    // filled.
    if (Status s = tx.commit(); !s)
        result.action = failed(s);
    return result;
}

} // namespace

Status PurchaseFiles::open()
{
    if (Status s = stock.open(); !s)
        return s;
    for (FileHandle* f : std::initializer_list<FileHandle*> { &art, &cat, &lin, &pre })
        if (Status s = f->open(); !s)
            return s;
    return Status::ok();
}

void PurchaseFiles::close()
{
    stock.close();
    for (FileHandle* f : std::initializer_list<FileHandle*> { &art, &cat, &lin, &pre })
        f->close();
}

// With MONCOD MN, PIGV 18, INCLUYE SI and a margin of 20, a taxed price of 118 becomes 100 without
// IGV, 125 with the margin and 147.50 with IGV added back. If the price does not include IGV, 100
// leads to the same 147.50. For an exempt article both percentages are zero, and 100 gives 125.
std::optional<double> suggestedSalePrice(const CabMov& header, double price, std::string_view exonerado, double margin)
{
    const double p = header.PIGV;
    const bool taxed = exonerado != "SI";
    const double included = taxed && header.INCLUYE == "SI" ? p : 0;
    const double added = taxed ? p : 0;
    // A foreign price is rounded to the cent in soles before the IGV is taken out, so this
    // rounding carries into the margin: 10.33 at 3.75 goes on as 38.74, not 38.7375.
    const double inSoles = header.MONCOD == "MN" ? price : roundCents(price * header.DOLVEN);
    const std::optional<double> net = priceAtMargin(inSoles / (included / 100 + 1), margin);
    if (!net)
        return std::nullopt;
    return roundCents((added / 100 + 1) * *net);
}

void valuePurchaseLine(const CabMov& header, DetMov& line)
{
    line.TOTAL = line.CANTID * line.PRECIO;
    // Comes second so that countedLineValue is handed the line with its new TOTAL, not the
    // previous one.
    line.TOTSOL = warehouse::countedLineValue(header, line);
}

LinePricing priceLine(PurchaseFiles& files, const CabMov& header, const DetMov& line, ExemptionOf exemption)
{
    LinePricing pricing;
    files.lin.clear();
    files.lin.rec.LINCOD = line.LINCOD;
    if (!files.lin.get("Linea01"))
        files.lin.clear();
    // A miss clears the buffer again, as for the product line above. A missing article then has a
    // blank exemption flag, which counts as taxed, and a blank name.
    files.art.clear();
    files.art.rec.ARTCOD = line.ARTCOD;
    if (!files.art.get("Articu06"))
        files.art.clear();
    // This view points into the article buffer or into the line, so neither may be read again or
    // cleared before the last use below.
    const std::string_view exonerado
        = exemption == ExemptionOf::Article ? files.art.rec.EXONERADO.view() : line.EXONERADO.view();
    pricing.cost = catalogueCost(header, line.PRECIO, exonerado);
    pricing.salePrice = suggestedSalePrice(header, line.PRECIO, exonerado, files.lin.rec.PORUTI);
    pricing.articleName = files.art.rec.ARTNOM.str();
    pricing.secondLine = files.lin.rec.LINCOD2.str();
    return pricing;
}

Status addMissingPrice(File<Precios>& pre, const DetMov& line, const LinePricing& pricing, const char* mark)
{
    if (!pricing.salePrice)
        return Status::ok();
    pre.clear();
    pre.rec.LINCOD = line.LINCOD;
    pre.rec.ARTCOD = line.ARTCOD;
    pre.rec.UNDCOD = line.UNDCOD;
    if (pre.get("KeyControl"))
        return Status::ok();
    // The buffer was used for the search, so the new row is built from blank again and no field
    // carries over from it.
    pre.clear();
    pre.rec.LINCOD = line.LINCOD;
    pre.rec.ARTCOD = line.ARTCOD;
    pre.rec.UNDCOD = line.UNDCOD;
    pre.rec.LINCOD2 = pricing.secondLine;
    pre.rec.ARTNOM = pricing.articleName;
    // The suggested price is already in soles, whatever the currency of the purchase.
    pre.rec.MONCOD = "MN";
    pre.rec.PRECIO = *pricing.salePrice;
    pre.rec.IMPRIME = "NO";
    pre.rec.MARCA = mark;
    return pre.add();
}

PurchaseLineResult addPurchaseLine(PurchaseFiles& files, const DetMov& line)
{
    return onPurchaseLine(files, [&] {
        // The caller's line is const; the computed TOTAL and TOTSOL go into this copy, which is
        // what gets stored.
        DetMov valued = line;
        valuePurchaseLine(storedHeader(files, line.NROMOV), valued);
        return warehouse::addLine(files.stock, valued);
    });
}

PurchaseLineResult changePurchaseLine(PurchaseFiles& files, File<DetMov>& line)
{
    return onPurchaseLine(files, [&] {
        // The stored line names the document whatever the buffer says: the line stays with it.
        File<DetMov>& stored = files.stock.det;
        if (Status s = warehouse::reread(stored, line.currentRecord()); !s)
            return failed(s);
        // Sets TOTAL and TOTSOL in the caller's own buffer, where they remain even if the action
        // then fails.
        valuePurchaseLine(storedHeader(files, stored.rec.NROMOV), line.rec);
        return warehouse::changeLine(files.stock, line);
    });
}

ActionResult deletePurchaseLine(PurchaseFiles& files, File<DetMov>& line)
{
    // Goes straight to the stock action: with catalogue and price list left alone, there is
    // nothing to tie to it in an outer transaction.
    return warehouse::deleteLine(files.stock, line);
}

ActionResult changePurchaseHeader(PurchaseFiles& files, File<CabMov>& header, const LinkSnapshot& snapshot)
{
    Transaction tx({ &files.stock.cab, &files.stock.det, &files.stock.kre, &files.cat, &files.pre, &header });
    if (!tx.started())
        return failed(tx.status());
    // The lock is judged on the header as stored now, not on the caller's buffer, which may have
    // been read long before.
    if (Status s = warehouse::reread(files.stock.cab, header.currentRecord()); !s)
        return failed(s);
    if (auto locked = warehouse::lockMessage(files.stock.cab.rec)) {
        ActionResult refused;
        refused.refusal = *locked;
        return refused;
    }
    for (const warehouse::StoredLine& stored : warehouse::linesOf(files.stock.det, files.stock.cab.rec.NROMOV)) {
        if (Status s = warehouse::reread(files.stock.det, stored.record); !s)
            return failed(s);
        DetMov& line = files.stock.det.rec;
        // Only the value in soles depends on the header. TOTAL is quantity times price and stays
        // as stored.
        line.TOTSOL = warehouse::countedLineValue(header.rec, line);
        if (Status s = files.stock.det.put(); !s)
            return failed(s);
        const LinePricing pricing = priceLine(files, header.rec, line, ExemptionOf::Line);
        if (Status s = recordPrices(files, header.rec, line, pricing, RewriteMark); !s)
            return failed(s);
    }
    // Has to follow the loop: totals and stock are worked out from the stored lines, and run
    // earlier it would still find their old values in soles.
    ActionResult result = warehouse::changeHeader(files.stock, header, snapshot);
    if (!result.done())
        return result;
    if (Status s = tx.commit(); !s)
        return failed(s);
    return result;
}

} // namespace vlm::purchases
