/*
 * Selects contacts for one printed list, handing title and kind to the base and keeping the
 * left-out state.
 */
#include "masters/reports/contact_list_report.h"

namespace vlm::masters {

ContactListReport::ContactListReport(const ContactList& list)
    : ContactListJob(list.title, list.kind)
    , list_(list)
{
}

bool ContactListReport::selects(const Contacto& contact) const
{
    return listsKindLeavingOut(contact, list_.leftOutState);
}

} // namespace vlm::masters
