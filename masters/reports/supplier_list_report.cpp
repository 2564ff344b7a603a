/*
 * Selects suppliers for one printed list: the kind is fixed to KindProvider, and the descriptor
 * gives title and left-out state.
 */
#include "masters/reports/supplier_list_report.h"

#include "masters/contact_rules.h"

namespace vlm::masters {

SupplierListReport::SupplierListReport(const SupplierList& list)
    : ContactListJob(list.title, KindProvider)
    , list_(list)
{
}

bool SupplierListReport::selects(const Contacto& contact) const
{
    return listsKindLeavingOut(contact, list_.leftOutState);
}

} // namespace vlm::masters
