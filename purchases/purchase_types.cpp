/*
 * Turns a purchase condition's credit days and flag into a due date and a yes or no; a flag other
 * than SI, blank included, generates no payable.
 */
#include "purchases/purchase_types.h"

#include <algorithm>

namespace vlm::purchases {

void primeNewPurchaseType(TipoComp& type)
{
    type.CTACTE = "NO";
}

StdDate purchaseDueDate(const TipoComp& type, StdDate documentDate)
{
    return documentDate + std::max<Long>(type.MAXDIA, 0);
}

bool generatesPayable(const TipoComp& type)
{
    return type.CTACTE.view() == "SI";
}

} // namespace vlm::purchases
