/*
 * Decides what the lines of each document type allow and words the refusals the sales forms show;
 * a type not listed gets the same answer as a factura, with each permission off.
 */
#include "sales/documents/sale_line_rules.h"

#include "dictionary/picture.h"
#include "warehouse/documents/movement_rules.h"

namespace vlm::sales {

SaleLineRules lineRulesFor(std::string_view doccod)
{
    if (doccod == "BV")
        return { .add = true, .remove = true, .changeGoods = true, .stockCheck = true, .lastSale = true };
    if (doccod == "FA")
        return {};
    if (doccod == "NC")
        return { .add = true, .remove = true, .changeGoods = true, .lineLimit = 9 };
    return {};
}

std::string lineLimitMessage(int limit)
{
    return "  NUMERO DE ITEMS PERMITIDO : " + Picture::parse("@N2")->format(limit) + " || ";
}

std::string inSaleTexts(const std::string& stockRefusal)
{
    // Only the printed text is swapped for the sales wording; another refusal passes through
    // unchanged.
    return stockRefusal == warehouse::PrintedMessage ? PrintedSaleMessage : stockRefusal;
}

std::optional<std::string> saleLockMessage(const CabMov& header)
{
    if (auto locked = warehouse::lockMessage(header))
        return inSaleTexts(*locked);
    return std::nullopt;
}

} // namespace vlm::sales
