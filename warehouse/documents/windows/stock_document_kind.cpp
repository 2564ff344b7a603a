#include "warehouse/documents/windows/stock_document_kind.h"

#include <array>

namespace vlm::warehouse {

bool ownWindowsDocument(std::string_view doccod)
{
    while (!doccod.empty() && doccod.back() == ' ')
        doccod.remove_suffix(1);
    constexpr std::array<std::string_view, 3> own { "GR", "BV", "FA" };
    for (std::string_view code : own)
        if (doccod == code)
            return true;
    return false;
}

std::string guideLimitMessage()
{
    return "   NUMERO DE ITEMS PERMITIDO : " + std::to_string(GuideLineLimit) + " ||";
}

} // namespace vlm::warehouse
