/*
 * Completes a sale line with its unit factor and price, then decides whether it may be stored. A
 * price that settleUnit finds satisfies the price test in checkSaleLine, so a new line is settled
 * before it is checked.
 */
#include "sales/documents/sale_line_entry.h"

#include "masters/unit_equivalence.h"
#include "sales/documents/sale_line_rules.h"

namespace vlm::sales {

// The factor is taken anew on each call, but a price already on the line stays. If the price file
// has no entry, the price remains 0.
void settleUnit(File<Equivale>& equ, File<Precios>& pre, DetMov& line)
{
    line.EQUIVALENCIA = UnitEquivalence(equ).factor(line.ARTCOD, line.UNDCOD);
    if (line.PRECIO != 0)
        return;
    pre.clear();
    pre.rec.LINCOD = line.LINCOD;
    pre.rec.ARTCOD = line.ARTCOD;
    pre.rec.UNDCOD = line.UNDCOD;
    if (pre.get("KeyControl"))
        line.PRECIO = pre.rec.PRECIO;
}

SaleLineCheck checkSaleStock(
    warehouse::StockCheckFiles files, const CabMov& header, const DetMov& line, const std::optional<DetMov>& stored)
{
    if (!lineRulesFor(header.DOCCOD.str()).stockCheck)
        return {};
    const warehouse::StockCheck stock = warehouse::checkOutflow(files, header.ALMCOD, line, stored);
    if (stock.accepted)
        return {};
    if (stock.focus == warehouse::StockCheck::Focus::Article)
        return { false, SaleArticleNotInWarehouse, SaleLineCheck::Focus::Article };
    return { false, stock.message, SaleLineCheck::Focus::Quantity };
}

// Stock is tested before price, so a new line failing both reports the stock. A changed line may
// keep a price of 0.
SaleLineCheck checkSaleLine(warehouse::StockCheckFiles files, const CabMov& header, const DetMov& line,
    LineRequest request, const std::optional<DetMov>& stored)
{
    if (request == LineRequest::Delete)
        return {};
    if (SaleLineCheck stock = checkSaleStock(files, header, line, stored); !stock.accepted)
        return stock;
    if (request == LineRequest::Add && line.PRECIO == 0)
        return { false, MissingSalePrice, SaleLineCheck::Focus::Price };
    return {};
}

} // namespace vlm::sales
