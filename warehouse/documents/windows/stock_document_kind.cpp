/*
 * Decides which movement headers belong in a stock list and words the message for a full guide.
 */
#include "warehouse/documents/windows/stock_document_kind.h"

#include "dictionary/globals.h"

#include <array>

namespace vlm::warehouse {

bool ownWindowsDocument(std::string_view doccod)
{
    // Trailing blanks go first, so a padded "GR " still equals "GR", while "" and "G" match
    // nothing.
    while (!doccod.empty() && doccod.back() == ' ')
        doccod.remove_suffix(1);
    constexpr std::array<std::string_view, 3> own { "GR", "BV", "FA" };
    for (std::string_view code : own)
        if (doccod == code)
            return true;
    return false;
}

// Purchases have their own documents, and so do the stock-outs with windows of their own.
bool listedFrom(const StockDocumentKind& kind, const CabMov& header, Long from)
{
    // Date and direction rule a header out before its codes are looked at.
    if (header.FECHA < from || header.TIPMOV != kind.direction)
        return false;
    return kind.outflow ? !ownWindowsDocument(header.DOCCOD) : header.TRACOD != Gd_CFG_Compra;
}

std::string guideLimitMessage()
{
    return "   NUMERO DE ITEMS PERMITIDO : " + std::to_string(GuideLineLimit) + " ||";
}

} // namespace vlm::warehouse
