/*
 * Sets the defaults of new salesmen and sales conditions, and reads a condition's credit terms.
 */
#include "sales/admin/sales_admin_rules.h"

#include <algorithm>

namespace vlm::sales {

void primeNewSalesman(Vendedor& salesman, StdDate day)
{
    salesman.FCHING = day;
    salesman.VENSEX = "M";
}

void primeNewCondition(TipoVtas& condition)
{
    condition.CTACTE = "NO";
}

StdDate dueDate(const TipoVtas& condition, StdDate documentDate)
{
    // With MAXDIA 30 the date moves 30 days on; with -5 it stays.
    return documentDate + std::max<Long>(condition.MAXDIA, 0);
}

bool opensReceivable(const TipoVtas& condition)
{
    return condition.CTACTE.view() == "SI";
}

} // namespace vlm::sales
